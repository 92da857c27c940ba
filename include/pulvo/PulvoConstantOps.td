//===- PulvoConstantOps.td - Constants ---------------------*- tablegen -*-===//

#ifndef PULVO_CONSTANT_OPS_TD
#define PULVO_CONSTANT_OPS_TD

include "PulvoOpBase.td"

def ConstantOp : Pulvo_Op<"constant", [
    HasDataflowParent, Pure,
    DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    DeclareOpInterfaceMethods<NamedIOInterface, ["getOperandName"]>,
    ControlInterface]> {
  let summary = "A constant value, released once per control token";
  let description = [{
    Every token that arrives on the none-typed control input `ctrl` releases
    one token on the result carrying `value`. The type of `value` is the
    result type.

    ```mlir
    %c = constant %ctrl {value = 42 : i32} : i32
    ```
  }];

  let arguments = (ins TypedAttrInterface:$value, NoneType:$ctrl);
  let results = (outs AnyNonTokenType:$result);

  let skipDefaultBuilders = 1;
  let builders = !listconcat([
    OpBuilder<(ins "::mlir::Type":$resultType, "::mlir::TypedAttr":$value,
                   "::mlir::Value":$ctrl), [{
      $_state.addOperands(ctrl);
      $_state.getOrAddProperties<Properties>().value = value;
      $_state.addTypes(resultType);
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes,
                   "::mlir::TypedAttr":$value, "::mlir::Value":$ctrl), [{
      $_state.addOperands(ctrl);
      $_state.getOrAddProperties<Properties>().value = value;
      $_state.addTypes(resultTypes);
    }]>], Pulvo_PropertyBuilders);

  let assemblyFormat = "$ctrl attr-dict `:` type($result)";
  let hasVerifier = 1;
  let hasCanonicalizer = 1;
}

#endif // PULVO_CONSTANT_OPS_TD
