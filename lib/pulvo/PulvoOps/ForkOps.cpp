//===- ForkOps.cpp - Forks and lazy forks ---------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

/// Parses the form shared by the fork and the lazy fork:
///   `[` size `]` operand attr-dict `:` type
/// and adds `size` results of the type.
static ParseResult parseForkLikeOp(OpAsmParser &parser,
                                   OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseLSquare())
    return failure();

  SMLoc sizeLoc = parser.getCurrentLocation();
  int32_t size = 0;
  if (parser.parseInteger(size))
    return failure();
  if (size < 0)
    return parser.emitError(sizeLoc, "expected a non-negative number of "
                                     "results, but got ")
           << size;
  if (parser.parseRSquare())
    return failure();

  SmallVector<OpAsmParser::UnresolvedOperand, 1> operands;
  Type type;
  if (parser.parseOperandList(operands) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(type))
    return failure();

  result.addTypes(SmallVector<Type, 4>(size, type));
  return parser.resolveOperands(operands, ArrayRef<Type>(type), loc,
                                result.operands);
}

//===----------------------------------------------------------------------===//
// ForkOp
//===----------------------------------------------------------------------===//

ParseResult ForkOp::parse(OpAsmParser &parser, OperationState &result) {
  return parseForkLikeOp(parser, result);
}

void ForkOp::print(OpAsmPrinter &p) { sostPrint(p, /*explicitSize=*/true); }

unsigned ForkOp::getSize() { return getOperation()->getNumResults(); }

//===----------------------------------------------------------------------===//
// LazyForkOp
//===----------------------------------------------------------------------===//

ParseResult LazyForkOp::parse(OpAsmParser &parser, OperationState &result) {
  return parseForkLikeOp(parser, result);
}

void LazyForkOp::print(OpAsmPrinter &p) {
  sostPrint(p, /*explicitSize=*/true);
}

unsigned LazyForkOp::getSize() { return getOperation()->getNumResults(); }

/// Whether `op` is a control merge. There is one operation class per name, so
/// the registered name identifies the class.
static bool isControlMerge(Operation *op) {
  return op->getName().getStringRef() == "pulvo.control_merge";
}

bool LazyForkOp::sostIsControl() {
  Operation *op = getOperation();
  if (op->getNumOperands() == 0)
    return false;
  Value operand = op->getOperand(0);
  if (llvm::isa<NoneType>(operand.getType()))
    return true;

  // The data result of a control merge carries the control token of the
  // branch taken, whatever its type.
  auto result = llvm::dyn_cast<OpResult>(operand);
  return result && result.getResultNumber() == 0 &&
         isControlMerge(result.getOwner());
}
