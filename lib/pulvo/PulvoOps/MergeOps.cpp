//===- MergeOps.cpp - Merges and control merges ---------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "llvm/Support/ErrorHandling.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// MergeOp
//===----------------------------------------------------------------------===//

/// The result of a merge takes the type of its first operand.
static void buildMergeResult(OperationState &state, ValueRange operands) {
  // The check comes first because front() is not valid on an empty range; unlike an assert,
  // report_fatal_error also ends the process in release builds.
  if (operands.empty())
    llvm::report_fatal_error(
        "pulvo.merge needs at least one operand to take its result type from");
  state.addTypes(operands.front().getType());
}

void MergeOp::build(OpBuilder &builder, OperationState &state,
                    ValueRange operands, ArrayRef<NamedAttribute> attributes) {
  state.addOperands(operands);
  state.addAttributes(attributes);
  buildMergeResult(state, operands);
}

void MergeOp::build(OpBuilder &builder, OperationState &state,
                    ValueRange operands, const Properties &properties,
                    ArrayRef<NamedAttribute> discardableAttributes) {
  state.addOperands(operands);
  // useProperties takes a mutable reference, hence the cast. This overload receives only
  // discardable attributes separately, while the one above takes a single attribute list.
  state.useProperties(const_cast<Properties &>(properties));
  state.addAttributes(discardableAttributes);
  buildMergeResult(state, operands);
}

ParseResult MergeOp::parse(OpAsmParser &parser, OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  Type dataType;
  // One written type serves all operands and the result. An empty operand list still parses, since
  // the result type is read from the text and not from the first operand as in the builders.
  if (parseOperandsOfType(parser, result, loc, dataType,
                          /*exactlyOne=*/false))
    return failure();
  result.addTypes(dataType);
  return success();
}

void MergeOp::print(OpAsmPrinter &p) { sostPrint(p, /*explicitSize=*/false); }

//===----------------------------------------------------------------------===//
// ControlMergeOp
//===----------------------------------------------------------------------===//

void ControlMergeOp::build(OpBuilder &builder, OperationState &state,
                           ValueRange dataOperands, Type indexType) {
  if (dataOperands.empty())
    llvm::report_fatal_error("pulvo.control_merge needs at least one operand "
                             "to take its result type from");
  state.addOperands(dataOperands);
  state.addTypes(dataOperands.front().getType());
  // A null `indexType` selects the builtin index type, which verifyIndexWideEnough accepts for any
  // operand count.
  state.addTypes(indexType ? indexType : builder.getIndexType());
}

ParseResult ControlMergeOp::parse(OpAsmParser &parser, OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<OpAsmParser::UnresolvedOperand, 4> operands;
  Type dataType, indexType;
  // Two types follow the colon, as in `%a, %b : i32, index`: the first is shared by all data
  // operands, the second belongs to the index result alone.
  if (parseOperandsAndType(parser, result, operands, dataType) ||
      parser.parseComma() || parser.parseType(indexType))
    return failure();
  // The order matters: isControlMergeDataResult takes result 0 for the data.
  result.addTypes({dataType, indexType});
  return parser.resolveOperands(operands, dataType, loc, result.operands);
}

void ControlMergeOp::print(OpAsmPrinter &p) {
  sostPrint(p, /*explicitSize=*/false);
  // The index type goes last, behind the comma that parse() requires.
  p << ", " << getIndex().getType();
}

LogicalResult ControlMergeOp::verify() {
  // The first two checks repeat what the merge-like verifier requires, so
  // that this verifier is also safe on its own.
  if (getNumOperands() == 0)
    return emitOpError("operation must have at least one operand");
  if (getOperand(0).getType() != getResult().getType())
    return emitOpError("type of first result should match type of operands");
  // With three operands an i1 index fails, since it reaches only 2, while i2 reaches 4 and passes.
  return verifyIndexWideEnough(*this, getIndex(), getNumOperands());
}

std::string ControlMergeOp::getResultName(unsigned idx) {
  return idx == 0 ? "dataOut" : "index";
}

void ControlMergeOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  Operation *op = getOperation();
  // These names are hints for the printed SSA values, separate from the port names of
  // getResultName. The count tests keep getResult() in range on an operation with fewer results.
  if (op->getNumResults() > 0)
    setNameFn(op->getResult(0), "result");
  if (op->getNumResults() > 1)
    setNameFn(op->getResult(1), "index");
}
