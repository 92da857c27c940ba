//===- PulvoExecutionInterfaces.h - Execution hooks -------------*- C++ -*-===//
//
// The interfaces with which a simulator fires operations. Tokens are
// `llvm::Any` values holding an `llvm::APInt`, an `llvm::APFloat`, a tuple
// (`std::vector<llvm::Any>`, one token per element) or an `unsigned` index
// into the simulator's memory store.
//
//===----------------------------------------------------------------------===//
//
// The contract of the hooks, for a simulator:
//
// State. The simulator owns every structure and passes it by reference on
// each call; the hooks keep nothing between calls, and a call may be
// repeated any number of times on one operation.
//   valueMap      the token each value holds. A value is full when it has an
//                 entry, whatever the entry holds (an empty llvm::Any
//                 counts), and empty when it has none. Consuming a token
//                 copies it out and erases the entry.
//   timeMap       when each value's token became available. A time that a
//                 hook reads and the map lacks counts as 0.0 and is inserted
//                 as 0.0, by mux and cond_br also on a call that then does
//                 not fire. Entries are never erased.
//   memoryMap     a pulvo.memory's id to the index of its cells in `store`.
//   store         the cells of every memory, one vector per memory.
//   storeTimes    one time per memory, parallel to `store`.
//   scheduleList  on return from a firing, the values that received tokens.
//
// What tryExecute returns and does to scheduleList:
//   fork, br, buffer, constant, join, sync, pack, unpack, store
//       fire by the generic rule: only when every operand is full and no
//       result is; true when they fired; scheduleList is replaced by all
//       results. The results' time is the latest operand time plus the
//       latency: 0.0 for br and constant, `slots` for buffer, 1.0 else.
//   merge, control_merge
//       always true, whether or not an operand was full. Every full operand
//       is consumed, the last one gives the result; several full operands
//       report "More than one valid input to Merge!" ("CMerge"), none
//       "No valid input to Merge!". merge appends its result, control_merge
//       replaces scheduleList by its two results.
//   sink
//       always true; consumes its operand if it is full; scheduleList
//       unchanged.
//   mux, cond_br
//       true when they fired: mux when its select and the data operand it
//       selects are full, cond_br when its condition and data are full. The
//       result that received the token is appended.
//   load
//       true when it fired, in one of two phases per call: address and
//       control full (the address goes to the first address result), or
//       else both empty and the data full (the data goes to the data
//       result). The produced result is appended.
//   memory, extmemory
//       every ready port fires, store ports before load ports, and appends
//       its results; true only when every port fired. When only some
//       ports fired, the call returns false although tokens moved.
// The generic rule fires only into empty results; the other hooks replace a
// token still on a result they write. None but the generic rule adds a
// latency. A store's address results after the first get empty tokens.
//
// What the simulator provides itself:
//   - the firing of pulvo.source, which has no hook (nor have lazy_fork,
//     never, func, return, instance and xal_instance);
//   - the tokens of none values entering the circuit (the hooks never look
//     inside a token of a none value; they make only the memories' 1-bit
//     zero completion tokens);
//   - a buffer's initial tokens: `initValues` plays no part in firing;
//   - an extmemory's cells, appended to `store` and `storeTimes`, and on its
//     memref operand an `unsigned` token with their index, which firing
//     reads and never consumes;
//   - one allocateMemory call per pulvo.memory before it first fires.
//
// Anomalies. A hook that meets a run-time anomaly reports an error on the
// operation and refuses to fire (returns false) without consuming a token:
// a buffer without an integer `slots`, a constant whose value is no
// integer, a join without operands, an unpack of a non-tuple token, a
// select or condition token that is no APInt, a select value beyond the
// data operands, a load or store with other than one address operand or
// without an address result, a memory that is not allocated or has the id
// 0xFFFFFFFF or 0xFFFFFFFE (reserved by the memory map), an extmemory
// without a valid memref token, a memory whose operands and results do not
// fit its counts. A memory port whose address token is no APInt or names a
// cell beyond the memory is reported and does not fire; the other ports do.
// allocateMemory reports the same reserved ids, and memories it cannot
// build, and returns false; for an id already allocated it returns false
// without a report.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVOEXECUTIONINTERFACES_H
#define PULVO_PULVOEXECUTIONINTERFACES_H

#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Value.h"
#include "llvm/ADT/Any.h"
#include "llvm/ADT/DenseMap.h"

#include <vector>

#include "pulvo/PulvoExecutionInterfaces.h.inc"

#endif // PULVO_PULVOEXECUTIONINTERFACES_H
