//===- PulvoPackOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_PACK_OPS_TD
#define PULVO_PACK_OPS_TD

include "PulvoOpBase.td"

#endif
