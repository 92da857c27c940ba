//===- MuxOps.cpp - Multiplexers ------------------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

ParseResult MuxOp::parse(OpAsmParser &parser, OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  OpAsmParser::UnresolvedOperand selectOperand;
  SmallVector<OpAsmParser::UnresolvedOperand, 4> operands;
  Type selectType, dataType;
  if (parser.parseOperand(selectOperand) || parser.parseLSquare() ||
      parser.parseOperandList(operands) || parser.parseRSquare() ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(selectType) || parser.parseComma() ||
      parser.parseType(dataType))
    return failure();

  result.addTypes(dataType);
  // The select goes first, with its own type; every data operand has the
  // data type.
  operands.insert(operands.begin(), selectOperand);
  SmallVector<Type, 4> types(operands.size(), dataType);
  types.front() = selectType;
  return parser.resolveOperands(operands, types, loc, result.operands);
}

void MuxOp::print(OpAsmPrinter &p) {
  Operation *op = getOperation();
  Value select = op->getOperand(0);
  p << " " << select << " [" << op->getOperands().drop_front() << "]";
  p.printOptionalAttrDict(op->getAttrs());
  p << " : " << select.getType() << ", " << op->getResult(0).getType();
}

LogicalResult MuxOp::verify() {
  Operation *op = getOperation();
  // The operand count trait rejects a mux without a select before this runs;
  // a direct call must not read a missing operand either.
  if (op->getNumOperands() == 0)
    return emitOpError("expected a select operand");
  return verifyIndexWideEnough(op, op->getOperand(0), op->getNumOperands() - 1);
}

LogicalResult
MuxOp::inferReturnTypes(MLIRContext *context, std::optional<Location> location,
                        ValueRange operands, DictionaryAttr attributes,
                        OpaqueProperties properties, RegionRange regions,
                        SmallVectorImpl<Type> &inferredReturnTypes) {
  // The result carries the data: the type of the first data operand.
  if (operands.size() < 2)
    return failure();
  inferredReturnTypes.push_back(operands[1].getType());
  return success();
}

bool MuxOp::isControl() {
  Operation *op = getOperation();
  return op->getNumResults() != 0 &&
         llvm::isa<NoneType>(op->getResult(0).getType());
}

std::string MuxOp::getOperandName(unsigned idx) {
  return idx == 0 ? "select" : "in" + std::to_string(idx - 1);
}
