//===- PulvoBranchOps.td - Branches and conditional branches -*- tablegen -*-===//

#ifndef PULVO_BRANCH_OPS_TD
#define PULVO_BRANCH_OPS_TD

include "PulvoOpBase.td"

def BranchOp : Pulvo_Op<"br", [
    HasDataflowParent, Pure,
    AllTypesMatch<["dataOperand", "dataResult"]>,
    SameOperandsAndResultType,
    DeclareOpInterfaceMethods<SOSTInterface, ["sostIsControl"]>,
    DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    NamedIOInterface, ControlInterface,
    InferTypeOpInterface]> {
  let summary = "Unconditional branch";
  let description = [{
    Passes the token of its input channel on to its output channel of the
    same type: a plain wire in the elastic circuit. It is control when its
    data is of type `none` or is the data result of a `pulvo.control_merge`.

    ```mlir
    %y = br %x : i32
    ```
  }];

  let arguments = (ins AnyNonTokenType:$dataOperand);
  let results = (outs AnyNonTokenType:$dataResult);

  let hasCustomAssemblyFormat = 1;
  let hasCanonicalizer = 1;
}

def ConditionalBranchOp : Pulvo_Op<"cond_br", [
    HasDataflowParent, Pure,
    TypesMatchWith<"data operand type matches true branch result type",
                   "dataOperand", "trueResult", "$_self">,
    TypesMatchWith<"data operand type matches false branch result type",
                   "dataOperand", "falseResult", "$_self">,
    DeclareOpInterfaceMethods<ExecutableOpInterface>,
    DeclareOpInterfaceMethods<InferTypeOpInterface>,
    DeclareOpInterfaceMethods<ControlInterface, ["isControl"]>,
    DeclareOpInterfaceMethods<NamedIOInterface,
                              ["getOperandName", "getResultName"]>,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "Conditional branch";
  let description = [{
    Steers the token of its data input to `trueResult` when its 1-bit
    condition token is true and to `falseResult` otherwise. Only the data
    type is written; the condition is always `i1`.

    ```mlir
    %t, %f = cond_br %c, %x : i32
    ```
  }];

  let arguments = (ins I1:$conditionOperand, AnyNonTokenType:$dataOperand);
  let results = (outs AnyNonTokenType:$trueResult,
                      AnyNonTokenType:$falseResult);

  let hasCustomAssemblyFormat = 1;
}

#endif // PULVO_BRANCH_OPS_TD
