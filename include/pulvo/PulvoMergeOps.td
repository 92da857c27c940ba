//===- PulvoMergeOps.td - Merges and control merges -------*- tablegen -*-===//

#ifndef PULVO_MERGE_OPS_TD
#define PULVO_MERGE_OPS_TD

include "PulvoOpBase.td"

def ControlMergeOp : Pulvo_Op<"control_merge", [
    HasDataflowParent, Pure, MergeLikeOpInterface, HasClock, SOSTInterface,
    DeclareOpInterfaceMethods<ExecutableOpInterface>,
    DeclareOpInterfaceMethods<NamedIOInterface, ["getResultName"]>,
    ControlInterface,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "Merge that reports which input it took";
  let description = [{
    Forwards a token from any of its data inputs, which all carry one type,
    to `result`, and reports on `index` the position of the input whose
    token it passed. `index` must be wide enough to select among all inputs.
    Its data result counts as control for the branches and lazy forks that
    it feeds.

    ```mlir
    %result, %index = control_merge %a, %b : none, index
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$dataOperands);
  let results = (outs AnyNonTokenType:$result, AnyNonTokenType:$index);

  let builders = [
    OpBuilder<(ins "::mlir::ValueRange":$dataOperands,
                   "::mlir::Type":$indexType)>
  ];

  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let hasCanonicalizer = 1;
}

def MergeOp : Pulvo_Op<"merge", [
    HasDataflowParent, Pure, MergeLikeOpInterface, SOSTInterface,
    SameOperandsAndResultType, DeclareOpInterfaceMethods<ExecutableOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Merge of channels of one type";
  let description = [{
    Forwards a token from any of its data inputs, which all carry one type,
    to its one output.

    ```mlir
    %m = merge %a, %b : i32
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$dataOperands);
  let results = (outs AnyNonTokenType:$result);

  // The result takes the type of the first operand; these replace the
  // generated forms, which index the operand list unguarded.
  let builders = [
    OpBuilder<(ins "::mlir::ValueRange":$operands,
                   CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$attributes)>,
    OpBuilder<(ins "::mlir::ValueRange":$operands,
                   "const Properties &":$properties,
                   CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$discardableAttributes)>
  ];

  let hasCustomAssemblyFormat = 1;
  let hasCanonicalizer = 1;
}

#endif // PULVO_MERGE_OPS_TD
