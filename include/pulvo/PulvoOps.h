//===- PulvoOps.h - Operations of the pulvo dialect -------------*- C++ -*-===//

#ifndef PULVO_PULVOOPS_H
#define PULVO_PULVOOPS_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/CallInterfaces.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "pulvo/PulvoAttrs.h"
#include "pulvo/PulvoDataflowSupport.h"
#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoExecutionInterfaces.h"
#include "pulvo/PulvoInterfaces.h"
#include "pulvo/PulvoMemoryPorts.h"

#include <optional>

namespace korvu {
namespace pulvo {
namespace detail {

/// Fills `state` like a generic attribute-list builder: operands, attributes
/// and result types, and the property record converted from the attribute
/// list by `convert` when the list is not empty. The conversion reports
/// nothing; a failed conversion ends the process with "Property conversion
/// failed.".
void buildFromAttributeList(
    mlir::OperationState &state, mlir::TypeRange resultTypes,
    mlir::ValueRange operands, llvm::ArrayRef<mlir::NamedAttribute> attributes,
    llvm::function_ref<mlir::LogicalResult(
        mlir::Attribute, llvm::function_ref<mlir::InFlightDiagnostic()>)>
        convert);

/// The key of a memory in a simulator's memory map: the low 32 bits of its
/// `id`. The map reserves two keys for itself (the ids -1 and -2) and can
/// neither hold nor look them up; for those the error is reported on
/// `memory` and there is no key.
std::optional<unsigned> getMemoryMapKey(mlir::Operation *memory,
                                        mlir::IntegerAttr id);

} // namespace detail
} // namespace pulvo
} // namespace korvu

#define GET_OP_CLASSES
#include "pulvo/PulvoOps.h.inc"

#endif // PULVO_PULVOOPS_H
