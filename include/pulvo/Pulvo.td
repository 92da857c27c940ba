//===- Pulvo.td - The pulvo dialect ------------------------*- tablegen -*-===//
//
// Entry file of the pulvo dialect: elastic (latency-insensitive) dataflow
// circuits. Every operation, attribute and interface of the dialect is
// reached from here, so that the generated file-local constraint checks are
// shared between all operations.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_TD
#define PULVO_TD

include "PulvoDialect.td"
include "PulvoAttrs.td"
include "PulvoInterfaces.td"
include "PulvoTypes.td"

include "PulvoStructureOps.td"
include "PulvoForkOps.td"
include "PulvoBufferOps.td"
include "PulvoSourceSinkOps.td"
include "PulvoBranchOps.td"
include "PulvoMergeOps.td"
include "PulvoMuxOps.td"
include "PulvoConstantOps.td"
include "PulvoJoinOps.td"
include "PulvoPackOps.td"
include "PulvoMemoryOps.td"

#endif // PULVO_TD
