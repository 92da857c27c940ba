//===- PulvoExecutionInterfaces.td - Execution hooks -------*- tablegen -*-===//
//
// The hooks with which a simulator fires operations on concrete tokens. The
// simulator owns every piece of state and passes it in on each call:
//
//   valueMap      the token (an llvm::Any) each value currently holds, at
//                 most one; a value is full when it has an entry
//   memoryMap     memory id to the index of its contents in `store`
//   timeMap       the time at which each value's token became available
//   store         the cells of every memory
//   storeTimes    one time per entry of `store`, for the simulator; only
//                 allocateMemory writes it, no firing reads it
//   scheduleList  the values that received tokens in the last firing
//
// The descriptions below are the hooks' contract as a host reads it in the
// generated documentation; pulvo/PulvoExecutionInterfaces.h repeats it for
// readers of the header.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_EXECUTION_INTERFACES_TD
#define PULVO_EXECUTION_INTERFACES_TD

include "mlir/IR/OpBase.td"

def ExecutableOpInterface : OpInterface<"ExecutableOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    An operation that a simulator can fire: it decides itself whether it can
    fire, moves tokens and times, and lists the values that received tokens.

    The simulator owns all state and passes it in on every call; the hooks
    keep nothing between calls, and a call may be repeated any number of
    times. A token is an `llvm::Any`. The hooks make and read tokens holding
    an `llvm::APInt` (data, conditions, select values, addresses, completion
    tokens), an `llvm::APFloat` (floating-point memory cells), a
    `std::vector<llvm::Any>` (a tuple, one token per element) or an
    `unsigned` (the memref token of a `pulvo.extmemory`); a token of any
    other kind is passed on unseen. A value holds at most one token: it is
    full when `valueMap` has an entry for it, whatever the entry holds (an
    empty `llvm::Any` counts). Consuming a token copies it out and erases
    the entry; producing one stores a copy. A time that a rule reads and
    `timeMap` lacks counts as 0.0 and is inserted as 0.0 (`mux` and
    `cond_br` may do so on a call that then does not fire); the hooks never
    erase times. `storeTimes` is not passed to `tryExecute`: no firing reads
    or writes it.

    What `tryExecute` answers, and what it leaves in `scheduleList`:

    | operation | fires when | returns true | `scheduleList` after firing | time of the results |
    | :-- | :-- | :-- | :-- | :-- |
    | `fork`, `br`, `buffer`, `constant`, `join`, `sync`, `pack`, `unpack`, `store` | every operand is full and no result is | when it fired | replaced by all results (emptied when there are none) | latest operand time, at least 0.0, + latency: 0.0 for `br` and `constant`, `slots` for `buffer`, 1.0 for the others |
    | `merge` | always; takes every full operand | always, fired or not | result appended | that of the last operand taken |
    | `control_merge` | always; takes every full operand | always, fired or not | replaced by both results | that of the last operand taken |
    | `mux` | the select and the selected data operand are full | when it fired | result appended | the later of the two |
    | `cond_br` | the condition and the data are full | when it fired | the chosen result appended | the later of the two |
    | `sink` | always; consumes its operand if it is full | always | unchanged | none |
    | `load` | address and control full (address phase); neither of them, and the data full (data phase) | when it fired | the produced result appended | address phase: the later of address and control; data phase: that of the data |
    | `memory`, `extmemory` | each port on its own, store ports first (data and address full), then load ports (address full) | when every port fired (a memory without ports: true); false when a port did not, even if others moved tokens | each fired port's results appended: a store port's done, a load port's data then done | store port: the later of data and address; load port: that of the address |

    The generic rule (the first row) fires only into empty results; the
    other rules do not look, and replace a token still on a result they
    write. A value named by two operands of a generic operation is consumed
    by the first; the later one gets an empty token. A `merge` or
    `control_merge` with several full operands consumes all of them, the
    last one giving the result its token, and reports "More than one valid
    input to Merge!" (or "CMerge") for each after the first; with none it
    reports "No valid input to Merge!", leaves its results as they were and
    still lists them.

    The tokens that the rules write. No rule looks at a value's type: each
    writes the token below whatever the result's type, so a `none` result
    carries whatever its rule puts there, of any kind.

    | operation | what its results get |
    | :-- | :-- |
    | `fork`, `br`, `buffer`, `sync`, `merge`, `mux`, `cond_br` | a copy of the token they pass on (`fork` on every result, `sync` operand i to result i); on a `none` result, whatever token they were given |
    | `join` | its `none` result: a copy of the first operand's token; the others are dropped, so `join %a, %b : i32, i8` puts the `i32` `llvm::APInt` of `%a` on the `none` result |
    | `control_merge` | the result: the token taken; the index result (an integer or `index`, never `none`): a 32-bit `llvm::APInt` holding the operand's position, whatever its declared type |
    | `constant` | an `llvm::APInt` of its integer value, as wide as the value's type (64 bits for `index`); the control token is dropped. Its result is never `none` |
    | `pack`, `unpack` | `pack`: a tuple of its operands' tokens; `unpack`: element i on result i, an empty token on each result past the tuple's length |
    | `store` | the data result: the data token; the first address result: the address token; further address results: empty tokens; the control token is dropped |
    | `load` | address phase: the first address result alone gets the address token, the control token is dropped; data phase: the data result alone gets the data token |
    | `memory`, `extmemory` | every done result (`none` on a verified memory): a new 1-bit zero `llvm::APInt`; a load port's data result: a copy of the cell's token, as allocated or as a store port last wrote it |

    The hooks look only inside select, condition, address, memref and tuple
    tokens; every other token is passed on or dropped unseen.

    What the simulator provides and decides itself:
    - the order in which operations are tried, and a firing for
      `pulvo.source`, which has no hook (nor have `lazy_fork`, `never`,
      `func`, `return`, `instance` and `xal_instance`);
    - the tokens that enter the circuit, `none` ones such as a start token
      included, and the tokens of source firings, with their times: the
      hooks take times only from `timeMap`, a missing one counting as 0.0;
    - any queueing: a value holds at most one token, and the generic rule
      fires only into an empty result, so a `buffer [N]` adds a latency of
      N and does not queue N tokens. The other rules overwrite a full
      result: a simulator that must not lose a token checks it first;
    - the initial tokens of a buffer: its `initValues` play no part in its
      firing, and at most one token can stand on its result;
    - the widths of the tokens on `index` and other integer values. The
      hooks pass tokens on at the width they have and accept an
      `llvm::APInt` of any width where they read one: a memory takes the
      cell number from the lowest 32 bits of an address, a `mux` its select
      value from the lowest 64 bits (both as unsigned numbers; a 0-bit
      `llvm::APInt` reads 0), and a `cond_br` is true when any bit of its
      condition is set. They make `control_merge` indices of 32 bits,
      `index` constants of 64 bits and integer memory cells of the
      element's width;
    - for each `pulvo.extmemory`, its cells as an entry of `store` and, on
      its memref operand, an `unsigned` token holding that entry's index,
      which the firing reads and never consumes. A `storeTimes` entry for
      it is up to the simulator: no hook reads it, and a later
      `allocateMemory` gives a missing one 0.0;
    - one `MemoryOpInterface::allocateMemory` call for each `pulvo.memory`
      before the memory first fires.

    A run-time anomaly is reported as an error on the operation, and the
    hook then refuses to fire (returns false) without consuming a token: a
    buffer without an integer `slots`, a constant whose `value` is no
    integer, a join without operands, an unpack of a token that is no tuple,
    a select or condition token that is no `llvm::APInt`, a select value at
    or beyond the number of data operands, a load or store with other than
    one address operand or without an address result, a memory without an
    `id`, not allocated or whose `id` is 0xFFFFFFFF or 0xFFFFFFFE (-1 and -2
    as `i32`, keys that the memory map reserves), an extmemory without a
    valid memref token (an `unsigned` below the length of `store`), a
    memory whose operands and results do not hold every port of its counts.
    A memory port whose address token is no `llvm::APInt`, or names a cell
    beyond the memory, is reported and does not fire; the other ports do.
    The merges report and still fire. All but the anomalies of `unpack`,
    `mux`, `cond_br` and the memory ports are reported on every call,
    whatever tokens are there; `unpack` reports only when it could
    otherwise fire, `mux` and `cond_br` only when the select or condition
    is full, a port only when it is ready.
  }];
  let methods = [
    InterfaceMethod<[{
        Fires the operation if it can. Returns whether it fired; `merge`,
        `control_merge` and `sink` always return true, and a memory returns
        true only when every one of its ports fired (false when some fired
        and others did not).
      }], "bool", "tryExecute",
      (ins "::llvm::DenseMap<::mlir::Value, ::llvm::Any> &":$valueMap,
           "::llvm::DenseMap<unsigned, unsigned> &":$memoryMap,
           "::llvm::DenseMap<::mlir::Value, double> &":$timeMap,
           "std::vector<std::vector<::llvm::Any>> &":$store,
           "std::vector<::mlir::Value> &":$scheduleList)>
  ];
}

def GeneralOpInterface : OpInterface<"GeneralOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    An operation whose output tokens follow from its input tokens alone. The
    operations that fire by the generic rule (`fork`, `br`, `buffer`,
    `constant`, `join`, `sync`, `pack`, `unpack`, `store`) implement it: the
    rule consumes every operand, calls `execute` and puts the output tokens
    on the results.
  }];
  let methods = [
    InterfaceMethod<[{
        Computes one output token per result, in result order, from one input
        token per operand, in operand order. The generic rule passes `outs`
        with one empty token per result; an element left empty gives its
        result an empty token. Called on its own, `execute` reports input
        tokens other in number than the operation's operands, and the
        anomalies that `tryExecute` refuses for its operation but a
        buffer's missing `slots`, which it does not read; it then leaves
        `outs` as it was. When it succeeds, the elements it does not write
        (a store's further address results, an unpack's results past the
        tuple) keep what `outs` held.
      }], "void", "execute",
      (ins "std::vector<::llvm::Any> &":$ins,
           "std::vector<::llvm::Any> &":$outs)>
  ];
}

def MemoryOpInterface : OpInterface<"MemoryOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    A memory whose simulated contents the simulator sets up before firing it:
    `pulvo.memory`. A `pulvo.extmemory` has no allocation; the simulator
    provides its cells.
  }];
  let methods = [
    InterfaceMethod<[{
        Appends the memory's cells to `store` and records their index under
        the memory's id. Returns true when it did; false when the id is
        already allocated or on one of the errors below.

        Call it once for each memory before the memory first fires. The new
        entry of `store` has one cell per element of the memory's type: an
        integer type of width w gives `llvm::APInt` zeros of width w, a
        floating-point type gives IEEE double 0.0 tokens, whatever its
        width. `storeTimes` is resized to the new length of `store`: its
        earlier entries are kept, any past that length dropped, missing
        ones get 0.0, and the new memory's entry is 0.0. This is the only hook
        that writes `storeTimes`, and none reads it. When the id is already
        in `memoryMap` nothing changes and nothing is reported (a second
        memory with that id then fires on the cells of the first). A memory
        without an id or a memory type, with an element type that is
        neither integer nor floating-point (`index` included), a dynamic
        shape, more than 2^32 - 1 cells, or the id 0xFFFFFFFF or 0xFFFFFFFE
        (which the memory map reserves) is reported as an error on the
        operation; the call returns false and changes nothing.
      }], "bool", "allocateMemory",
      (ins "::llvm::DenseMap<unsigned, unsigned> &":$memoryMap,
           "std::vector<std::vector<::llvm::Any>> &":$store,
           "std::vector<double> &":$storeTimes)>
  ];
}

#endif // PULVO_EXECUTION_INTERFACES_TD
