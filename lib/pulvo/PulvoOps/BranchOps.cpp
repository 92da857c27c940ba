//===- BranchOps.cpp - Branches and conditional branches ------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// BranchOp
//===----------------------------------------------------------------------===//

ParseResult BranchOp::parse(OpAsmParser &parser, OperationState &result) {
  // Taken before any operand is read, so diagnostics that use it point at the start of the operand
  // list.
  SMLoc loc = parser.getCurrentLocation();
  Type type;
  // Any operand count parses; the verifier insists on exactly one.
  if (parseOperandsOfType(parser, result, loc, type, /*exactlyOne=*/false))
    return failure();
  // The single parsed type serves both the operands and the result, so a branch cannot change the
  // type of what it forwards.
  result.addTypes(type);
  return success();
}

void BranchOp::print(OpAsmPrinter &p) { sostPrint(p, /*explicitSize=*/false); }

bool BranchOp::sostIsControl() {
  return isControlDataOperand(getOperation(), 0);
}

//===----------------------------------------------------------------------===//
// ConditionalBranchOp
//===----------------------------------------------------------------------===//

ParseResult ConditionalBranchOp::parse(OpAsmParser &parser,
                                       OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<OpAsmParser::UnresolvedOperand, 2> operands;
  Type dataType;
  if (parseOperandsAndType(parser, result, operands, dataType))
    return failure();

  // The type has been consumed by now, so this error is located after it, not at the operands.
  if (operands.size() != 2)
    return parser.emitError(parser.getCurrentLocation(),
                            "Expected exactly 2 operands");

  // Result 0 is the true output and result 1 the false one; with a written type of `i32`, both are
  // `i32` and the condition is still `i1`.
  result.addTypes({dataType, dataType});
  // The condition is always a 1-bit signless integer; its type is not written.
  Type conditionType = parser.getBuilder().getI1Type();
  // Types pair with operands by position, so the condition must be written first.
  return parser.resolveOperands(operands, {conditionType, dataType}, loc,
                                result.operands);
}

void ConditionalBranchOp::print(OpAsmPrinter &p) {
  Operation *op = getOperation();
  p << " " << op->getOperands();
  p.printOptionalAttrDict(op->getAttrs());
  // Only the data type is printed, because `parse` reads one type and supplies the condition's
  // itself; printing both would break the round trip.
  p << " : " << op->getOperand(1).getType();
}

bool ConditionalBranchOp::isControl() {
  // Only the data operand counts, never the condition.
  return isControlDataOperand(getOperation(), 1);
}

std::string ConditionalBranchOp::getOperandName(unsigned idx) {
  // There is no range check: any index other than 0 answers "data".
  return idx == 0 ? "cond" : "data";
}

std::string ConditionalBranchOp::getResultName(unsigned idx) {
  return idx == 1 ? "outFalse" : "outTrue";
}

void ConditionalBranchOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  Operation *op = getOperation();
  // The counts are tested so that an operation built with too few results can still be printed.
  if (op->getNumResults() > 0)
    setNameFn(op->getResult(0), "trueResult");
  if (op->getNumResults() > 1)
    setNameFn(op->getResult(1), "falseResult");
}
