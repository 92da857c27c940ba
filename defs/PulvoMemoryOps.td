//===- PulvoMemoryOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_MEMORY_OPS_TD
#define PULVO_MEMORY_OPS_TD

include "PulvoOpBase.td"

#endif
