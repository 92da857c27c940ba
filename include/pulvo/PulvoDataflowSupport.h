//===- PulvoDataflowSupport.h - Helpers of the dataflow operations -*- C++ -*-===//
//
// Declarations that the dataflow operations share; included by PulvoOps.h
// before the operation classes.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVODATAFLOWSUPPORT_H
#define PULVO_PULVODATAFLOWSUPPORT_H

#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/Operation.h"

#include <cstdint>

namespace korvu {
namespace pulvo {

/// Checks that `indexVal` can select among `numOperands` operands: an integer
/// type of width W indexes up to 2^W operands (any width of 64 or more and the
/// `index` type index any number). Any other type is unsupported. Reports at
/// most one error on `op`, without the operation-name prefix.
mlir::LogicalResult verifyIndexWideEnough(mlir::Operation *op,
                                          mlir::Value indexVal,
                                          uint64_t numOperands);

/// Whether `value` is the data result (result 0) of a `pulvo.control_merge`.
bool isControlMergeDataResult(mlir::Value value);

/// The control rule of the operations that pass on a control merge's data:
/// `value` has the `none` type or is the data result of a
/// `pulvo.control_merge`. False for a null value.
bool isControlDataValue(mlir::Value value);

/// Whether operand `index` of `op` exists and follows `isControlDataValue`.
bool isControlDataOperand(mlir::Operation *op, unsigned index);

/// Parses `operands attr-dict : type`, the body of the forms whose operands
/// share one written type: the operands without delimiters (any count) into
/// `operands`, the attribute dictionary into `result`, the type into `type`.
mlir::ParseResult parseOperandsAndType(
    mlir::OpAsmParser &parser, mlir::OperationState &result,
    llvm::SmallVectorImpl<mlir::OpAsmParser::UnresolvedOperand> &operands,
    mlir::Type &type);

/// Parses what `parseOperandsAndType` reads and resolves every operand with
/// `type` into `result`. With `exactlyOne` set, a count other than one fails
/// with MLIR's count mismatch, reported at `loc` (where the form began).
mlir::ParseResult parseOperandsOfType(mlir::OpAsmParser &parser,
                                      mlir::OperationState &result,
                                      llvm::SMLoc loc, mlir::Type &type,
                                      bool exactlyOne);

/// Parses a type list that may be empty: the types of an operand list that may
/// have no operands, written after a colon.
mlir::ParseResult
parseTypeListAllowEmpty(mlir::OpAsmParser &parser,
                        llvm::SmallVectorImpl<mlir::Type> &types);

/// Prints the types of `parseTypeListAllowEmpty`, separated by ", ".
void printTypeListAllowEmpty(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                             mlir::TypeRange types);

} // namespace pulvo
} // namespace korvu

#endif // PULVO_PULVODATAFLOWSUPPORT_H
