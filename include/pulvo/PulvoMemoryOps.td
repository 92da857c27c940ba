//===- PulvoMemoryOps.td - Memories, loads and stores ------*- tablegen -*-===//
//
// Internal and external memories with numbered load and store ports, and the
// load and store operations that access them. The port layout shared by the
// two memories is described in pulvo/PulvoMemoryPorts.h.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_MEMORY_OPS_TD
#define PULVO_MEMORY_OPS_TD

include "PulvoOpBase.td"

// The memref operand of an external memory. Its C++ type is any type so that
// the textual form reads a type of any kind and an operand of the wrong kind
// is reported by verification.
def Pulvo_ExtMemRefOperand
    : Type<Pulvo_NonTokenMemRef.predicate, Pulvo_NonTokenMemRef.summary>;

// Members shared by the two memory operations.
defvar Pulvo_MemoryPortMembers = [{
    /// The load ports, in ascending port order; empty when the operation's
    /// operands and results do not fit its counts.
    ::llvm::SmallVector<::korvu::pulvo::MemLoadInterface, 1u> getLoadPorts();
    /// The store ports, in ascending port order; empty when the operation's
    /// operands and results do not fit its counts.
    ::llvm::SmallVector<::korvu::pulvo::MemStoreInterface, 1u> getStorePorts();
}];

def ExternalMemoryOp : Pulvo_Op<"extmemory", [
    HasDataflowParent, DeclareOpInterfaceMethods<ExecutableOpInterface>,
    DeclareOpInterfaceMethods<NamedIOInterface,
                              ["getOperandName", "getResultName"]>,
    ControlInterface]> {
  let summary = "The ports of a memory outside the function";
  let description = [{
    Stands for the memory passed to the function as the memref operand. The
    other operands and the results are the memory's `stCount` store ports and
    `ldCount` load ports: store data and address pairs, then the load
    addresses; the load data, then the store done tokens, then the load done
    tokens. Verification does not compare the counts with the operands and
    results.

    ```mlir
    %r:3 = extmemory[ld = 1, st = 1] (%mem : memref<16xi32>) (%d, %a, %l)
        {id = 0 : i32} : (i32, index, index) -> (i32, none, none)
    ```
  }];

  let arguments = (ins Pulvo_ExtMemRefOperand:$memref,
                       Variadic<AnyNonTokenType>:$inputs,
                       I32Attr:$ldCount, I32Attr:$stCount, I32Attr:$id);
  let results = (outs Variadic<AnyNonTokenType>);

  let skipDefaultBuilders = 1;
  // The declared builder is the only one: no generic forms.
  let builders = [
    OpBuilder<(ins "::mlir::Value":$memref, "::mlir::ValueRange":$inputs,
                   "int":$ldCount, "int":$stCount, "int":$id)>
  ];

  let extraClassDeclaration = Pulvo_MemoryPortMembers;

  let assemblyFormat = [{
    `[` `ld` `=` $ldCount `,` `st` `=` $stCount `]`
    `(` $memref `:` type($memref) `)` `(` $inputs `)` attr-dict `:`
    functional-type($inputs, results)
  }];
}

def LoadOp : Pulvo_Op<"load", [
    HasDataflowParent, DeclareOpInterfaceMethods<ExecutableOpInterface>,
    DeclareOpInterfaceMethods<NamedIOInterface,
                              ["getOperandName", "getResultName"]>,
    ControlInterface,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "Loads data from a memory port";
  let description = [{
    Passes the addresses on to a memory's load port once the control token is
    present, and the data that comes back from the memory on to its
    successors.

    ```mlir
    %dataResult, %addressResults = load [%a] %d, %c : index, i32
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$addresses,
                       AnyNonTokenType:$data, NoneType:$control);
  let results = (outs AnyNonTokenType:$dataResult,
                      Variadic<AnyNonTokenType>:$addressResults);

  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::mlir::Value":$memref, "::mlir::ValueRange":$indices)>
  ];

  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def MemoryOp : Pulvo_Op<"memory", [
    HasDataflowParent, DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<MemoryOpInterface>,
    HasClock,
    DeclareOpInterfaceMethods<NamedIOInterface,
                              ["getOperandName", "getResultName"]>,
    ControlInterface]> {
  let summary = "A memory inside the function";
  let description = [{
    A one-dimensional memory of type `memRefType` with `stCount` store ports
    and `ldCount` load ports, identified by `id`. The operands are the store
    data and address pairs, then the load addresses; the results are the load
    data, then the store done tokens, then the load done tokens.

    ```mlir
    %r:3 = memory[ld = 1, st = 1] (%d, %a, %l) {id = 0 : i32, lsq = false}
        : memref<16xi32>, (i32, index, index) -> (i32, none, none)
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$inputs,
                       I32Attr:$ldCount, I32Attr:$stCount, I32Attr:$id,
                       MemRefTypeAttr:$memRefType, I1Attr:$lsq);
  let results = (outs Variadic<AnyNonTokenType>);

  let skipDefaultBuilders = 1;
  // The declared builder is the only one: no generic forms.
  let builders = [
    OpBuilder<(ins "::mlir::ValueRange":$operands, "int":$outputs,
                   "int":$control_outputs, "bool":$lsq, "int":$id,
                   "::mlir::Value":$memref)>
  ];

  let extraClassDeclaration = Pulvo_MemoryPortMembers;

  let assemblyFormat = [{
    `[` `ld` `=` $ldCount `,` `st` `=` $stCount `]` `(` $inputs `)` attr-dict
    `:` $memRefType `,` functional-type($inputs, results)
  }];
  let hasVerifier = 1;
}

def StoreOp : Pulvo_Op<"store", [
    HasDataflowParent, DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    DeclareOpInterfaceMethods<NamedIOInterface,
                              ["getOperandName", "getResultName"]>,
    ControlInterface,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "Stores data through a memory port";
  let description = [{
    Passes the data and the addresses on to a memory's store port once the
    control token is present.

    ```mlir
    %dataResult, %addressResult = store [%a] %v, %c : index, i32
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$addresses,
                       AnyNonTokenType:$data, NoneType:$control);
  let results = (outs AnyNonTokenType:$dataResult,
                      Variadic<AnyNonTokenType>:$addressResult);

  let builders = [
    OpBuilder<(ins "::mlir::Value":$value, "::mlir::ValueRange":$indices)>
  ];

  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

#endif // PULVO_MEMORY_OPS_TD
