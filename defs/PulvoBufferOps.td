//===- PulvoBufferOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_BUFFER_OPS_TD
#define PULVO_BUFFER_OPS_TD

include "PulvoOpBase.td"

#endif
