//===- PulvoBranchOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_BRANCH_OPS_TD
#define PULVO_BRANCH_OPS_TD

include "PulvoOpBase.td"

#endif
