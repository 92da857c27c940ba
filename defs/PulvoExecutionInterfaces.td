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
//===----------------------------------------------------------------------===//

#ifndef PULVO_EXECUTION_INTERFACES_TD
#define PULVO_EXECUTION_INTERFACES_TD

include "mlir/IR/OpBase.td"

def ExecutableOpInterface : OpInterface<"ExecutableOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    An operation that a simulator can fire: it decides itself whether it can
    fire, moves tokens and times, and lists the values that received tokens.
  }];
  let methods = [
    InterfaceMethod<[{
        Fires the operation if it can. Returns whether it fired (for some
        operations: whether every part of it fired).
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
    An operation whose output tokens follow from its input tokens alone.
  }];
  let methods = [
    InterfaceMethod<[{
        Computes one output token per result, in result order, from one input
        token per operand, in operand order.
      }], "void", "execute",
      (ins "std::vector<::llvm::Any> &":$ins,
           "std::vector<::llvm::Any> &":$outs)>
  ];
}

def MemoryOpInterface : OpInterface<"MemoryOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    A memory whose simulated contents the simulator sets up before firing it.
  }];
  let methods = [
    InterfaceMethod<[{
        Appends the memory's cells to `store` and records their index under
        the memory's id. Returns false when the id is already allocated.
      }], "bool", "allocateMemory",
      (ins "::llvm::DenseMap<unsigned, unsigned> &":$memoryMap,
           "std::vector<std::vector<::llvm::Any>> &":$store,
           "std::vector<double> &":$storeTimes)>
  ];
}

#endif // PULVO_EXECUTION_INTERFACES_TD
