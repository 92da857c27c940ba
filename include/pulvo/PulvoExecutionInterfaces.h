//===- PulvoExecutionInterfaces.h - Execution hooks -------------*- C++ -*-===//
//
// The interfaces with which a simulator fires operations. Tokens are
// `llvm::Any` values. The hooks make and read tokens holding an
// `llvm::APInt`, an `llvm::APFloat` (memory cells), a tuple
// (`std::vector<llvm::Any>`, one token per element) or an `unsigned` index
// into the simulator's memory store; a token of any other kind is passed on
// unseen.
//
//===----------------------------------------------------------------------===//
//
// The contract of the hooks, for a simulator:
//
// State. The simulator owns every structure and passes it by reference on
// each call; the hooks keep nothing between calls, and a call may be
// repeated any number of times on one operation.
//   valueMap      the token each value holds, at most one. A value is full
//                 when it has an entry, whatever the entry holds (an empty
//                 llvm::Any counts), and empty when it has none. Consuming a
//                 token copies it out and erases the entry.
//   timeMap       when each value's token became available. A time that a
//                 hook reads and the map lacks counts as 0.0 and is inserted
//                 as 0.0, by mux and cond_br also on a call that then does
//                 not fire. Entries are never erased.
//   memoryMap     a pulvo.memory's id to the index of its cells in `store`.
//   store         the cells of every memory, one vector per memory.
//   storeTimes    one time per entry of `store`, the simulator's to use.
//                 tryExecute is not given it: no firing reads or writes it.
//                 Only allocateMemory writes it, resizing it to the new
//                 length of `store` (entries past that length are dropped,
//                 missing ones get 0.0) and setting 0.0 for the new memory.
//   scheduleList  on return from a firing, the values that received tokens.
//
// What tryExecute returns and does to scheduleList:
//   fork, br, buffer, constant, join, sync, pack, unpack, store
//       fire by the generic rule: only when every operand is full and no
//       result is; true when they fired; scheduleList is replaced by all
//       results (emptied when there are none). The results' time is the
//       latest operand time, at least 0.0, plus the latency: 0.0 for br
//       and constant, `slots` for buffer, 1.0 else. A value named by two
//       operands is consumed by the first; the later one gets an empty
//       token.
//   merge, control_merge
//       always true, whether or not an operand was full. Every full operand
//       is consumed, the last one gives the result its token and time;
//       several full operands report "More than one valid input to Merge!"
//       ("CMerge") once for each after the first, none "No valid input to
//       Merge!" and leave the results as they were. merge appends its
//       result, control_merge replaces scheduleList by its two results.
//   sink
//       always true; consumes its operand if it is full; scheduleList and
//       timeMap unchanged.
//   mux, cond_br
//       true when they fired: mux when its select and the data operand it
//       selects are full, cond_br when its condition and data are full. The
//       result that received the token is appended; its time is the later
//       of the two operands' times.
//   load
//       true when it fired, in one of two phases per call: address and
//       control full (the address goes to the first address result, at the
//       later of their times), or else both empty and the data full (the
//       data goes to the data result, at its time). The produced result is
//       appended.
//   memory, extmemory
//       every ready port fires, store ports before load ports: a store port
//       when its data and address are full (its done result gets the later
//       of their times), a load port when its address is full (data and
//       done result at the address time). Each appends its results, done
//       for a store port, data then done for a load port. True only when
//       every port fired (a memory without ports: true); when only some
//       ports fired, the call returns false although tokens moved.
// The generic rule fires only into empty results; the other hooks replace a
// token still on a result they write. None but the generic rule adds a
// latency.
//
// The tokens that the rules write. No rule looks at a value's type: each
// writes the token below whatever the result's type, so a `none` result
// carries whatever its rule puts there, of any kind.
//   fork, br, buffer, sync, merge, mux, cond_br
//       a copy of the token they pass on (fork on every result, sync
//       operand i to result i); on a `none` result, whatever token they
//       were given.
//   join
//       its `none` result gets a copy of the first operand's token; the
//       others are dropped. `join %a, %b : i32, i8` thus puts %a's i32
//       APInt on the `none` result.
//   control_merge
//       the result gets the token taken; the index result (an integer or
//       index, never `none`) a 32-bit APInt holding the operand's position,
//       whatever its declared type.
//   constant
//       an APInt of its integer value, as wide as the value's type (64 bits
//       for `index`); the control token is dropped. Its result is never
//       `none`.
//   pack, unpack
//       pack a tuple of its operands' tokens; unpack element i on result i,
//       and an empty token on each result past the tuple's length.
//   store
//       the data result gets the data token, the first address result the
//       address token, further address results empty tokens; the control
//       token is dropped.
//   load
//       the address phase writes the first address result only and drops
//       the control token; the data phase writes the data result only.
//   memory, extmemory
//       every done result (`none` on a verified memory) gets a new 1-bit
//       zero APInt; a load port's data result a copy of the cell's token,
//       as allocated or as a store port last wrote it.
// The hooks look only inside select, condition, address, memref and tuple
// tokens; every other token is passed on or dropped unseen.
//
// What the simulator provides and decides itself:
//   - the order in which operations are tried, and the firing of
//     pulvo.source, which has no hook (nor have lazy_fork, never, func,
//     return, instance and xal_instance);
//   - the tokens that enter the circuit, `none` ones such as a start token
//     included, and the tokens of source firings, with their times: the
//     hooks take times only from timeMap, a missing one counting as 0.0;
//   - any queueing: a value holds at most one token, and the generic rule
//     fires only into an empty result, so a `buffer [N]` adds a latency of
//     N and does not queue N tokens. The other rules overwrite a full
//     result: a simulator that must not lose a token checks it first;
//   - a buffer's initial tokens: `initValues` plays no part in firing, and
//     at most one token can stand on the result;
//   - the widths of the tokens on `index` and other integer values. The
//     hooks pass tokens on at the width they have and accept an APInt of
//     any width where they read one: a memory takes the cell number from
//     the lowest 32 bits of an address, a mux its select value from the
//     lowest 64 bits (both as unsigned numbers; a 0-bit APInt reads 0),
//     and cond_br is true when any bit is set. They make control_merge
//     indices of 32 bits, `index` constants of 64 bits and integer memory
//     cells of the element's width;
//   - an extmemory's cells, appended to `store`, and on its memref operand
//     an `unsigned` token with their index, which firing reads and never
//     consumes. A `storeTimes` entry for them is up to the simulator: no
//     hook reads it, and a later allocateMemory gives a missing one 0.0;
//   - one allocateMemory call per pulvo.memory before it first fires.
//
// Anomalies. A hook that meets a run-time anomaly reports an error on the
// operation and refuses to fire (returns false) without consuming a token:
// a buffer without an integer `slots`, a constant whose value is no
// integer, a join without operands, an unpack of a non-tuple token, a
// select or condition token that is no APInt, a select value at or beyond
// the number of data operands, a load or store with other than one address
// operand or without an address result, a memory without an id, not
// allocated or with the id 0xFFFFFFFF or 0xFFFFFFFE (reserved by the memory
// map), an extmemory without a valid memref token (an `unsigned` below the
// length of `store`), a memory whose operands and results do not hold
// every port of its counts. A memory port whose address token is no APInt
// or names a cell beyond the memory is reported and does not fire; the
// other ports do. The merges report and still fire. All but those of
// unpack, mux, cond_br and the memory ports are reported on every call,
// whatever tokens are there; unpack reports only when it could otherwise
// fire, mux and cond_br only when the select or condition is full, a port
// only when it is ready.
// execute, called on its own, reports the same anomalies (but for a
// buffer's `slots`, which it does not read) and input tokens other in
// number than the operands, and then leaves `outs` as it was; when it
// succeeds, the elements it does not write (store's further address
// results, unpack's results past the tuple) keep what `outs` held.
// allocateMemory reports a memory without an id or memory type, the same
// reserved ids, and memories it cannot build (an element type that is
// neither integer nor floating-point, `index` included, a dynamic shape,
// more than 2^32 - 1 cells), and returns false; for an id already
// allocated it returns false without a report.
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
