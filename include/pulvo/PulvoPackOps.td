//===- PulvoPackOps.td - Packs and unpacks -----------------*- tablegen -*-===//

#ifndef PULVO_PACK_OPS_TD
#define PULVO_PACK_OPS_TD

include "PulvoOpBase.td"

def PackOp : Pulvo_Op<"pack", [
    HasDataflowParent,
    PredOpTrait<"input types match element types of 'tuple'",
                CPred<"::llvm::equal(::llvm::cast<::mlir::TupleType>("
                      "$tuple.getType()).getTypes(), $inputs.getTypes())">>,
    DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Combines one token per input into a tuple token";
  let description = [{
    Waits for one token on each input and combines them into one token of a
    tuple type whose element types are the input types, in input order.

    ```mlir
    %t = pack %a, %b : tuple<i32, i1>
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$inputs);
  let results = (outs Pulvo_TupleType:$tuple);

  let builders = [
    OpBuilder<(ins "::mlir::ValueRange":$inputs), [{
      $_state.addOperands(inputs);
      $_state.addTypes(::mlir::TupleType::get($_builder.getContext(),
                                              inputs.getTypes()));
    }]>
  ];

  let hasCustomAssemblyFormat = 1;
}

def UnpackOp : Pulvo_Op<"unpack", [
    HasDataflowParent,
    PredOpTrait<"result types match element types of 'tuple'",
                CPred<"::llvm::equal(::llvm::cast<::mlir::TupleType>("
                      "$tuple.getType()).getTypes(), $results.getTypes())">>,
    HasClock, DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Splits a tuple token into one token per element";
  let description = [{
    Splits one tuple token into one token per tuple element, on results of
    the element types.

    ```mlir
    %x:2 = unpack %t : tuple<i32, i1>
    ```
  }];

  let arguments = (ins Pulvo_TupleType:$tuple);
  let results = (outs Variadic<AnyNonTokenType>:$results);

  let builders = [
    // A non-tuple operand gets no results; verification then rejects it.
    OpBuilder<(ins "::mlir::Value":$tuple), [{
      $_state.addOperands(tuple);
      if (auto tupleType =
              ::llvm::dyn_cast<::mlir::TupleType>(tuple.getType()))
        $_state.addTypes(tupleType.getTypes());
    }]>
  ];

  let hasCustomAssemblyFormat = 1;
}

#endif // PULVO_PACK_OPS_TD
