//===- JoinOps.cpp - Joins and syncs --------------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// JoinOp
//===----------------------------------------------------------------------===//

ParseResult JoinOp::parse(OpAsmParser &parser, OperationState &result) {
  // Taken before the operands are read, so that a mismatch between operand and type counts is
  // reported at their start.
  SMLoc operandsLoc = parser.getCurrentLocation();
  SmallVector<OpAsmParser::UnresolvedOperand, 4> operands;
  SmallVector<Type, 4> types;
  // Each operand has its own type in the list, and resolveOperands rejects unequal counts. The
  // colon is required even when both lists are empty.
  if (parser.parseOperandList(operands) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColon() || parseTypeListAllowEmpty(parser, types) ||
      parser.resolveOperands(operands, types, operandsLoc, result.operands))
    return failure();
  // The result type is fixed, so it never appears in the text.
  result.addTypes(parser.getBuilder().getNoneType());
  return success();
}

void JoinOp::print(OpAsmPrinter &p) {
  p << ' ' << getData();
  // `control` is left out of the printed dictionary; isControl() answers true without reading it.
  p.printOptionalAttrDict((*this)->getAttrs(), /*elidedAttrs=*/{"control"});
  p << " : " << getData().getTypes();
}

bool JoinOp::isControl() { return true; }
