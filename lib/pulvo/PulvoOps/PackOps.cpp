//===- PackOps.cpp - Packs and unpacks ------------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

/// Reads ": tuple<...>", reporting another kind of type where it begins.
static ParseResult parseColonTupleType(OpAsmParser &parser, TupleType &type) {
  // A failed parse converts to true, so a missing colon ends the chain before a type is read.
  return failure(parser.parseColon() || parser.parseType(type));
}

//===----------------------------------------------------------------------===//
// PackOp
//===----------------------------------------------------------------------===//

ParseResult PackOp::parse(OpAsmParser &parser, OperationState &result) {
  // Taken before the operands are read, so that a mismatch between their number and the tuple's
  // elements is reported at the operand list.
  SMLoc operandsLoc = parser.getCurrentLocation();
  SmallVector<OpAsmParser::UnresolvedOperand, 4> operands;
  TupleType tupleType;
  // The operands stay unresolved until the tuple type at the end of the text is known. In `%a, %b
  // : tuple<i32, i64>`, `%a` is resolved as i32 and `%b` as i64.
  if (parser.parseOperandList(operands) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parseColonTupleType(parser, tupleType) ||
      parser.resolveOperands(operands, tupleType.getTypes(), operandsLoc,
                             result.operands))
    return failure();
  result.addTypes(tupleType);
  return success();
}

// Prints the tuple type alone; parse takes each operand's type from its elements.
void PackOp::print(OpAsmPrinter &p) {
  p << ' ' << getInputs();
  p.printOptionalAttrDict((*this)->getAttrs());
  p << " : " << getTuple().getType();
}

//===----------------------------------------------------------------------===//
// UnpackOp
//===----------------------------------------------------------------------===//

ParseResult UnpackOp::parse(OpAsmParser &parser, OperationState &result) {
  OpAsmParser::UnresolvedOperand operand;
  TupleType tupleType;
  if (parser.parseOperand(operand) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parseColonTupleType(parser, tupleType) ||
      parser.resolveOperand(operand, tupleType, result.operands))
    return failure();
  // One result per element, in order: `tuple<i32, i64>` gives two results, an empty tuple none.
  result.addTypes(tupleType.getTypes());
  return success();
}

// The operand's tuple type is enough for parse to rebuild the result types.
void UnpackOp::print(OpAsmPrinter &p) {
  p << ' ' << getTuple();
  p.printOptionalAttrDict((*this)->getAttrs());
  p << " : " << getTuple().getType();
}
