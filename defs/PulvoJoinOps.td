//===- PulvoJoinOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_JOIN_OPS_TD
#define PULVO_JOIN_OPS_TD

include "PulvoOpBase.td"

#endif
