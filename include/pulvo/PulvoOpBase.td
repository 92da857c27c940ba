//===- PulvoOpBase.td - Common definitions for operations --*- tablegen -*-===//

#ifndef PULVO_OP_BASE_TD
#define PULVO_OP_BASE_TD

include "PulvoDialect.td"
include "PulvoAttrs.td"
include "PulvoInterfaces.td"
include "PulvoExecutionInterfaces.td"
include "PulvoTypes.td"

include "mlir/IR/BuiltinAttributeInterfaces.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/CallInterfaces.td"
include "mlir/Interfaces/FunctionInterfaces.td"
include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

// The generic builders of an operation with a property record. They convert
// the attribute list without an error emitter and end with "Property
// conversion failed." when the conversion fails. An operation using them sets
// `skipDefaultBuilders = 1` and lists them among its builders.
defvar Pulvo_PropertyBuilders = [
  OpBuilder<(ins "::mlir::TypeRange":$resultTypes,
                 "::mlir::ValueRange":$operands,
                 CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$attributes), [{
    ::korvu::pulvo::detail::buildFromAttributeList(
        $_state, resultTypes, operands, attributes,
        [&](::mlir::Attribute dict,
            ::llvm::function_ref<::mlir::InFlightDiagnostic()> emitError) {
          return setPropertiesFromAttr(
              $_state.getOrAddProperties<Properties>(), dict, emitError);
        });
  }]>,
  OpBuilder<(ins "::mlir::TypeRange":$resultTypes,
                 "::mlir::ValueRange":$operands,
                 "const Properties &":$properties,
                 CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$discardableAttributes), [{
    $_state.addOperands(operands);
    $_state.useProperties(const_cast<Properties &>(properties));
    $_state.addAttributes(discardableAttributes);
    $_state.addTypes(resultTypes);
  }]>
];

// The same for operations that also infer their result types.
defvar Pulvo_InferringPropertyBuilders = [
  OpBuilder<(ins "::mlir::ValueRange":$operands,
                 CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$attributes), [{
    ::korvu::pulvo::detail::buildFromAttributeList(
        $_state, {}, operands, attributes,
        [&](::mlir::Attribute dict,
            ::llvm::function_ref<::mlir::InFlightDiagnostic()> emitError) {
          return setPropertiesFromAttr(
              $_state.getOrAddProperties<Properties>(), dict, emitError);
        });
    ::llvm::SmallVector<::mlir::Type, 2> inferredReturnTypes;
    if (::mlir::succeeded(inferReturnTypes(
            $_state.getContext(), $_state.location, operands,
            $_state.attributes.getDictionary($_state.getContext()),
            $_state.getRawProperties(), $_state.regions, inferredReturnTypes)))
      $_state.addTypes(inferredReturnTypes);
    else
      ::llvm::report_fatal_error("Failed to infer result type(s).");
  }]>,
  OpBuilder<(ins "::mlir::ValueRange":$operands,
                 "const Properties &":$properties,
                 CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$discardableAttributes), [{
    $_state.addOperands(operands);
    $_state.useProperties(const_cast<Properties &>(properties));
    $_state.addAttributes(discardableAttributes);
    ::llvm::SmallVector<::mlir::Type, 2> inferredReturnTypes;
    if (::mlir::succeeded(inferReturnTypes(
            $_state.getContext(), $_state.location, operands,
            $_state.attributes.getDictionary($_state.getContext()),
            $_state.getRawProperties(), $_state.regions, inferredReturnTypes)))
      $_state.addTypes(inferredReturnTypes);
    else
      ::llvm::report_fatal_error("Failed to infer result type(s).");
  }]>
];

#endif // PULVO_OP_BASE_TD
