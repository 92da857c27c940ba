//===- PulvoSourceSinkOps.td - Sources, sinks and never ----*- tablegen -*-===//

#ifndef PULVO_SOURCESINK_OPS_TD
#define PULVO_SOURCESINK_OPS_TD

include "PulvoOpBase.td"

def NeverOp : Pulvo_Op<"never", [
    HasDataflowParent, Pure, NamedIOInterface, ControlInterface]> {
  let summary = "A channel that never carries a token";
  let description = [{
    Produces a channel of the given type on which no token ever arrives.

    ```mlir
    %n = never : i32
    ```
  }];

  let results = (outs AnyNonTokenType:$result);
  let assemblyFormat = "attr-dict `:` type($result)";
}

def SinkOp : Pulvo_Op<"sink", [
    HasDataflowParent, SOSTInterface, DeclareOpInterfaceMethods<ExecutableOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Consumes every token of a channel";
  let description = [{
    Takes one channel and discards every token it receives.

    ```mlir
    sink %x : i32
    ```
  }];

  let arguments = (ins AnyNonTokenType:$operand);
  let hasCustomAssemblyFormat = 1;
}

def SourceOp : Pulvo_Op<"source", [
    HasDataflowParent, Pure,
    DeclareOpInterfaceMethods<SOSTInterface, ["getDataType", "getSize"]>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Produces tokens without any input";
  let description = [{
    A channel fed without any input. The textual form carries no type: a
    parsed source always has the type `none`.

    ```mlir
    %s = source
    ```
  }];

  let results = (outs AnyNonTokenType:$result);
  let hasCustomAssemblyFormat = 1;
}

#endif // PULVO_SOURCESINK_OPS_TD
