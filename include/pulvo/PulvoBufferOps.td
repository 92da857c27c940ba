//===- PulvoBufferOps.td - Buffers -------------------------*- tablegen -*-===//

#ifndef PULVO_BUFFER_OPS_TD
#define PULVO_BUFFER_OPS_TD

include "PulvoOpBase.td"

// The stage count of a buffer. The getter reads the low 32 bits of the value
// and answers 0 when the property is missing, so that it can be called on a
// buffer that has not been verified.
def Pulvo_BufferSlotsAttr : ConfinedAttr<I32Attr, [IntMinValue<1>]> {
  let convertFromStorage = [{($_self ? static_cast<uint32_t>(
      $_self.getValue().zextOrTrunc(32).getZExtValue()) : 0u)}];
}

// The kind of a buffer, checked and stored as `BufferTypeEnumAttr`. The getter
// answers `seq` when the property is missing. The summary is the text that a
// failed check reports ("... failed to satisfy constraint: BufferOp seq or
// fifo"); the attribute's own summary describes the attribute in the docs.
def Pulvo_BufferKindAttr
    : Attr<BufferTypeEnumAttr.predicate, "BufferOp seq or fifo"> {
  let storageType = "::korvu::pulvo::BufferTypeEnumAttr";
  let returnType = "::BufferTypeEnum";
  let convertFromStorage = "($_self ? $_self.getValue() : ::BufferTypeEnum::seq)";
  let constBuilderCall =
      "::korvu::pulvo::BufferTypeEnumAttr::get($_builder.getContext(), $0)";
}

def BufferOp : Pulvo_Op<"buffer", [
    HasDataflowParent, Pure, HasClock, SameOperandsAndResultType,
    DeclareOpInterfaceMethods<SOSTInterface, ["getSize"]>,
    DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    NamedIOInterface, ControlInterface,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "A chain of storage stages on a channel";
  let description = [{
    Holds up to `slots` tokens of its input channel and hands them on in
    order. The kind is `seq` or `fifo`; a `seq` buffer may start with one
    initial value per stage (`initValues`). The simulation hooks model it
    more simply: one token at a time, delayed by `slots`, and without the
    initial values.

    ```mlir
    %b = buffer [2] seq %x {initValues = [0, 1]} : i32
    ```
  }];

  let arguments = (ins AnyNonTokenType:$operand,
                       Pulvo_BufferSlotsAttr:$slots,
                       Pulvo_BufferKindAttr:$bufferType,
                       OptionalAttr<I64ArrayAttr>:$initValues);
  let results = (outs AnyNonTokenType:$result);

  let skipDefaultBuilders = 1;
  let builders = !listconcat([
    OpBuilder<(ins "::mlir::Value":$operand, "int":$slots,
                   "::BufferTypeEnum":$bufferType), [{
      $_state.addOperands(operand);
      $_state.addAttribute("slots", $_builder.getI32IntegerAttr(slots));
      $_state.addAttribute(
          "bufferType",
          ::korvu::pulvo::BufferTypeEnumAttr::get($_builder.getContext(),
                                                  bufferType));
      $_state.addTypes(operand.getType());
    }]>,
    OpBuilder<(ins "::mlir::Type":$result, "::mlir::Value":$operand,
                   "::mlir::IntegerAttr":$slots,
                   "::korvu::pulvo::BufferTypeEnumAttr":$bufferType,
                   "::mlir::ArrayAttr":$initValues), [{
      build($_builder, $_state, ::mlir::TypeRange(result), operand, slots,
            bufferType, initValues);
    }]>,
    OpBuilder<(ins "::mlir::Value":$operand, "::mlir::IntegerAttr":$slots,
                   "::korvu::pulvo::BufferTypeEnumAttr":$bufferType,
                   "::mlir::ArrayAttr":$initValues), [{
      $_state.addOperands(operand);
      Properties &props = $_state.getOrAddProperties<Properties>();
      props.slots = slots;
      props.bufferType = bufferType;
      if (initValues)
        props.initValues = initValues;
      ::llvm::SmallVector<::mlir::Type, 1> inferredReturnTypes;
      if (::mlir::succeeded(inferReturnTypes(
              $_state.getContext(), $_state.location, $_state.operands,
              $_state.attributes.getDictionary($_state.getContext()),
              $_state.getRawProperties(), $_state.regions,
              inferredReturnTypes)))
        $_state.addTypes(inferredReturnTypes);
      else
        ::mlir::detail::reportFatalInferReturnTypesError($_state);
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes, "::mlir::Value":$operand,
                   "::mlir::IntegerAttr":$slots,
                   "::korvu::pulvo::BufferTypeEnumAttr":$bufferType,
                   "::mlir::ArrayAttr":$initValues), [{
      $_state.addOperands(operand);
      Properties &props = $_state.getOrAddProperties<Properties>();
      props.slots = slots;
      props.bufferType = bufferType;
      if (initValues)
        props.initValues = initValues;
      $_state.addTypes(resultTypes);
    }]>,
    OpBuilder<(ins "::mlir::Type":$result, "::mlir::Value":$operand,
                   "unsigned":$slots, "::BufferTypeEnum":$bufferType,
                   "::mlir::ArrayAttr":$initValues), [{
      build($_builder, $_state, result, operand,
            $_builder.getI32IntegerAttr(slots),
            ::korvu::pulvo::BufferTypeEnumAttr::get($_builder.getContext(),
                                                    bufferType),
            initValues);
    }]>,
    OpBuilder<(ins "::mlir::Value":$operand, "unsigned":$slots,
                   "::BufferTypeEnum":$bufferType,
                   "::mlir::ArrayAttr":$initValues), [{
      build($_builder, $_state, operand, $_builder.getI32IntegerAttr(slots),
            ::korvu::pulvo::BufferTypeEnumAttr::get($_builder.getContext(),
                                                    bufferType),
            initValues);
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes, "::mlir::Value":$operand,
                   "unsigned":$slots, "::BufferTypeEnum":$bufferType,
                   "::mlir::ArrayAttr":$initValues), [{
      build($_builder, $_state, resultTypes, operand,
            $_builder.getI32IntegerAttr(slots),
            ::korvu::pulvo::BufferTypeEnumAttr::get($_builder.getContext(),
                                                    bufferType),
            initValues);
    }]>], Pulvo_PropertyBuilders, Pulvo_InferringPropertyBuilders);

  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let hasCanonicalizer = 1;
}

#endif // PULVO_BUFFER_OPS_TD
