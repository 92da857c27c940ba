//===- PulvoExecutionInterfaces.td - Execution hooks -------*- tablegen -*-===//
//
// The hooks with which a simulator fires operations on concrete tokens. The
// simulator owns every piece of state and passes it in on each call:
//
//   valueMap      the token (an llvm::Any) each value currently holds; a
//                 value is full when it has an entry
//   memoryMap     memory id to the index of its contents in `store`
//   timeMap       the time at which each value's token became available
//   store         the cells of every allocated memory
//   storeTimes    one time per allocated memory, parallel to `store`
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
    times. A token is an `llvm::Any` holding an `llvm::APInt` (data,
    conditions, select values, addresses, completion tokens), an
    `llvm::APFloat` (floating-point memory cells), a `std::vector<llvm::Any>`
    (a tuple, one token per element) or an `unsigned` (the memref token of a
    `pulvo.extmemory`). A value is full when `valueMap` has an entry for it,
    whatever the entry holds (an empty `llvm::Any` counts). Consuming a token
    copies it out and erases the entry; producing one stores a copy. A time
    that a rule reads and `timeMap` lacks counts as 0.0 and is inserted as
    0.0 (`mux` and `cond_br` may do so on a call that then does not fire);
    the hooks never erase times.

    What `tryExecute` answers, and what it leaves in `scheduleList`:

    | operation | fires when | returns true | `scheduleList` after firing | time of the results |
    | :-- | :-- | :-- | :-- | :-- |
    | `fork`, `br`, `buffer`, `constant`, `join`, `sync`, `pack`, `unpack`, `store` | every operand is full and no result is | when it fired | replaced by all results | latest operand time + latency: 0.0 for `br` and `constant`, `slots` for `buffer`, 1.0 for the others |
    | `merge` | always; takes every full operand | always, fired or not | result appended | that of the last operand taken |
    | `control_merge` | always; takes every full operand | always, fired or not | replaced by both results | that of the last operand taken |
    | `mux` | the select and the selected data operand are full | when it fired | result appended | the later of the two |
    | `cond_br` | the condition and the data are full | when it fired | the chosen result appended | the later of the two |
    | `sink` | always; consumes its operand if it is full | always | unchanged | none |
    | `load` | address and control full (address phase); neither of them, and the data full (data phase) | when it fired | the produced result appended | address phase: the later of address and control; data phase: that of the data |
    | `memory`, `extmemory` | each port on its own, store ports first, then load ports | when every port fired (a memory without ports: true); false when a port did not, even if others moved tokens | each fired port's results appended | store port: the later of data and address; load port: that of the address |

    The generic rule (the first row) fires only into empty results; the
    other rules do not look, and replace a token still on a result they
    write. A `merge` or `control_merge` with several full operands consumes
    all of them and reports "More than one valid input to Merge!" (or
    "CMerge"); with none it reports "No valid input to Merge!", leaves its
    results as they were and still lists them. The index result of a
    `control_merge` gets a 32-bit `llvm::APInt` holding the position of the
    operand taken, whatever its declared type. A `load` or `store` sends its
    address operand to its first address result; further address results
    of a store get empty tokens, those of a load are left alone.

    What the simulator provides itself:
    - a firing for `pulvo.source`, which has no hook (nor have `lazy_fork`,
      `never`, `func`, `return`, `instance` and `xal_instance`);
    - the tokens of `none` values that enter the circuit, such as a start
      token: the hooks pass such tokens on or drop them (a constant's or a
      load's control token) and never look inside; the only tokens they
      make for `none` results are the memories' completion tokens, 1-bit
      zero `llvm::APInt`s;
    - the initial tokens of a buffer: its `initValues` play no part in its
      firing;
    - for each `pulvo.extmemory`, its cells as an entry of `store` (and of
      `storeTimes`) and, on its memref operand, an `unsigned` token holding
      that entry's index, which the firing reads and never consumes;
    - one `MemoryOpInterface::allocateMemory` call for each `pulvo.memory`
      before the memory first fires.

    A run-time anomaly is reported as an error on the operation, and the
    hook then refuses to fire (returns false) without consuming a token: a
    buffer without an integer `slots`, a constant whose `value` is no
    integer, a join without operands, an unpack of a token that is no tuple,
    a select or condition token that is no `llvm::APInt`, a select value
    without a data operand, a load or store with other than one address
    operand or without an address result, a memory that is not allocated or
    whose `id` is 0xFFFFFFFF or 0xFFFFFFFE (-1 and -2 as `i32`, keys that
    the memory map reserves), an extmemory without a valid memref token, a
    memory whose operands and results do not fit its counts. A memory port
    whose address token is no `llvm::APInt`, or names a cell beyond the
    memory, is reported and does not fire; the other ports do. The merges
    report and still fire.
  }];
  let methods = [
    InterfaceMethod<[{
        Fires the operation if it can. Returns whether it fired; `merge`,
        `control_merge` and `sink` always return true, and a memory returns
        true only when every one of its ports fired.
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
        result an empty token. With input tokens that it cannot use (a count
        other than the operation's operands, or an anomaly that
        `tryExecute` refuses) it reports an error and leaves `outs` as it
        was.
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
        the memory's id. Returns false when the id is already allocated.

        Call it once for each memory before the memory first fires. The new
        entry of `store` has one cell per element of the memory's type: an
        integer type of width w gives `llvm::APInt` zeros of width w, a
        floating-point type gives IEEE double 0.0 tokens, whatever its
        width. `storeTimes` is brought to the length of `store`, with 0.0
        for the new memory. When the id is already in `memoryMap` nothing
        changes (a second memory with that id then fires on the cells of the
        first). A memory without an id or a memory type, with an element
        type that is neither integer nor floating-point, a dynamic shape,
        more than 2^32 - 1 cells, or the id 0xFFFFFFFF or 0xFFFFFFFE (which
        the memory map reserves) is reported as an error on the operation;
        the call returns false and changes nothing.
      }], "bool", "allocateMemory",
      (ins "::llvm::DenseMap<unsigned, unsigned> &":$memoryMap,
           "std::vector<std::vector<::llvm::Any>> &":$store,
           "std::vector<double> &":$storeTimes)>
  ];
}

#endif // PULVO_EXECUTION_INTERFACES_TD
