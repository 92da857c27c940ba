//===- PulvoConstantOps.td ----------------------------------------*- tablegen -*-===//

#ifndef PULVO_CONSTANT_OPS_TD
#define PULVO_CONSTANT_OPS_TD

include "PulvoOpBase.td"

#endif
