//===- PulvoMergeOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_MERGE_OPS_TD
#define PULVO_MERGE_OPS_TD

include "PulvoOpBase.td"

#endif
