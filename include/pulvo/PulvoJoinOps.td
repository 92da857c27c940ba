//===- PulvoJoinOps.td - Joins and syncs -------------------*- tablegen -*-===//

#ifndef PULVO_JOIN_OPS_TD
#define PULVO_JOIN_OPS_TD

include "PulvoOpBase.td"

def JoinOp : Pulvo_Op<"join", [
    HasDataflowParent, DeclareOpInterfaceMethods<InferTypeOpInterface>,
    DeclareOpInterfaceMethods<ExecutableOpInterface>,
    DeclareOpInterfaceMethods<ControlInterface, ["isControl"]>,
    DeclareOpInterfaceMethods<GeneralOpInterface>, NamedIOInterface]> {
  let summary = "Turns the arrival of a set of tokens into one control token";
  let description = [{
    Waits until every data input holds a token, consumes them all and emits
    one token of type `none`. A join always counts as a control operation.
    The printer leaves out an attribute named `control`.

    ```mlir
    %j = join %a, %b : i32, none
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$data);
  let results = (outs NoneType:$result);

  let hasCustomAssemblyFormat = 1;
}

def SyncOp : Pulvo_Op<"sync", [
    HasDataflowParent, AllTypesMatch<["operands", "results"]>, HasClock,
    DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Passes on a set of tokens at once";
  let description = [{
    Waits until every input holds a token and then passes all of them on,
    one result per input and of the same type.

    ```mlir
    %s:2 = sync %a, %b : i32, i1
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$operands);
  let results = (outs Variadic<AnyNonTokenType>:$results);

  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::mlir::ValueRange":$operands), [{
      $_state.addOperands(operands);
      $_state.addTypes(operands.getTypes());
    }]>
  ];

  // The type list may be empty, so that a sync without operands reads back.
  let assemblyFormat = [{
    $operands attr-dict `:` custom<TypeListAllowEmpty>(type($operands))
  }];
}

#endif // PULVO_JOIN_OPS_TD
