//===- PulvoMuxOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_MUX_OPS_TD
#define PULVO_MUX_OPS_TD

include "PulvoOpBase.td"

#endif
