//===- PulvoSourceSinkOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_SOURCESINK_OPS_TD
#define PULVO_SOURCESINK_OPS_TD

include "PulvoOpBase.td"

#endif
