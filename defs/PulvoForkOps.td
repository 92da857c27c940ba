//===- PulvoForkOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_FORK_OPS_TD
#define PULVO_FORK_OPS_TD

include "PulvoOpBase.td"

#endif
