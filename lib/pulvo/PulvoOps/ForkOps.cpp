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

  Type type;
  if (parseOperandsOfType(parser, result, loc, type, /*exactlyOne=*/true))
    return failure();
  result.addTypes(SmallVector<Type, 4>(size, type));
  return success();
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

bool LazyForkOp::sostIsControl() {
  // The data result of a control merge carries the control token of the
  // branch taken, whatever its type.
  return isControlDataOperand(getOperation(), 0);
}
