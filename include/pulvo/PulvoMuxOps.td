//===- PulvoMuxOps.td - Multiplexers -----------------------*- tablegen -*-===//

#ifndef PULVO_MUX_OPS_TD
#define PULVO_MUX_OPS_TD

include "PulvoOpBase.td"

def MuxOp : Pulvo_Op<"mux", [
    HasDataflowParent, Pure, MergeLikeOpInterface,
    DeclareOpInterfaceMethods<InferTypeOpInterface>,
    DeclareOpInterfaceMethods<ControlInterface, ["isControl"]>,
    DeclareOpInterfaceMethods<ExecutableOpInterface>,
    DeclareOpInterfaceMethods<NamedIOInterface, ["getOperandName"]>]> {
  let summary = "Multiplexer";
  let description = [{
    The token on the select input picks the data input whose token passes to
    the output. All data inputs and the output carry one type; the select
    must be wide enough to index every data input.

    ```mlir
    %r = mux %s [%a, %b, %c] : index, i32
    ```
  }];

  let arguments = (ins AnyNonTokenType:$selectOperand,
                       Variadic<AnyNonTokenType>:$dataOperands);
  let results = (outs AnyNonTokenType:$result);

  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let hasCanonicalizer = 1;
}

#endif // PULVO_MUX_OPS_TD
