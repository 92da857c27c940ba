//===- DataflowSupport.cpp - Helpers of the dataflow operations -----------===//
//
// The checks, control rules and parser pieces that several families of
// dataflow operations share.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// Index widths
//===----------------------------------------------------------------------===//

LogicalResult korvu::pulvo::verifyIndexWideEnough(Operation *op, Value indexVal,
                                                  uint64_t numOperands) {
  Type indexType = indexVal.getType();
  if (auto intType = llvm::dyn_cast<IntegerType>(indexType)) {
    unsigned width = intType.getWidth();
    // Shifting a 64-bit number by 64 or more is undefined in C++, so wide types must return before
    // the shift.
    if (width >= 64)
      return success();
    // A width of w bits tells 2^w operands apart: i2 gives 4, so 4 operands pass and 5 fail, while
    // i0 still serves a single operand.
    uint64_t maxOperands = uint64_t(1) << width;
    if (maxOperands >= numOperands)
      return success();
    return op->emitError("bitwidth of indexing value is ")
           << width << ", which can index into " << maxOperands
           << " operands, but found " << numOperands << " operands";
  }
  if (llvm::isa<IndexType>(indexType))
    return success();
  return op->emitError("unsupported type for indexing value: ") << indexType;
}

//===----------------------------------------------------------------------===//
// Control rules
//===----------------------------------------------------------------------===//

bool korvu::pulvo::isControlMergeDataResult(Value value) {
  // A null value and a block argument both end up as a null `result`, so both answer false. The
  // index result of a control merge is turned down too.
  auto result = llvm::dyn_cast_or_null<OpResult>(value);
  return result && result.getResultNumber() == 0 &&
         llvm::isa<ControlMergeOp>(result.getOwner());
}

bool korvu::pulvo::isControlDataValue(Value value) {
  // Null has to be ruled out before getType() is called.
  if (!value)
    return false;
  return llvm::isa<NoneType>(value.getType()) ||
         isControlMergeDataResult(value);
}

bool korvu::pulvo::isControlDataOperand(Operation *op, unsigned index) {
  // The bound is tested before getOperand(), so an operand that is not there answers false instead
  // of being read out of range.
  return op->getNumOperands() > index &&
         isControlDataValue(op->getOperand(index));
}

//===----------------------------------------------------------------------===//
// Parser pieces
//===----------------------------------------------------------------------===//

ParseResult korvu::pulvo::parseOperandsAndType(
    OpAsmParser &parser, OperationState &result,
    SmallVectorImpl<OpAsmParser::UnresolvedOperand> &operands, Type &type) {
  // A ParseResult converts to true on failure, so the chain stops at the first piece that does not
  // parse. The operands stay unresolved because their type comes last.
  return failure(parser.parseOperandList(operands) ||
                 parser.parseOptionalAttrDict(result.attributes) ||
                 parser.parseColonType(type));
}

ParseResult korvu::pulvo::parseOperandsOfType(OpAsmParser &parser,
                                              OperationState &result,
                                              SMLoc loc, Type &type,
                                              bool exactlyOne) {
  SmallVector<OpAsmParser::UnresolvedOperand, 4> operands;
  if (parseOperandsAndType(parser, result, operands, type))
    return failure();
  // A one-element type list makes resolveOperands compare counts, so two operands are an error
  // reported at `loc`. The single-type overload below gives the type to however many operands were
  // read, even none.
  if (exactlyOne)
    return parser.resolveOperands(operands, ArrayRef<Type>(type), loc,
                                  result.operands);
  return parser.resolveOperands(operands, type, loc, result.operands);
}

ParseResult
korvu::pulvo::parseTypeListAllowEmpty(OpAsmParser &parser,
                                      SmallVectorImpl<Type> &types) {
  Type type;
  // There are three outcomes: no type, which is a valid empty list; a malformed type; or a parsed
  // one.
  OptionalParseResult first = parser.parseOptionalType(type);
  if (!first.has_value())
    return success();
  if (failed(*first))
    return failure();
  types.push_back(type);
  while (succeeded(parser.parseOptionalComma())) {
    // A comma commits to another type, so `i1,` fails.
    if (parser.parseType(type))
      return failure();
    types.push_back(type);
  }
  return success();
}

void korvu::pulvo::printTypeListAllowEmpty(OpAsmPrinter &printer, Operation *,
                                           TypeRange types) {
  llvm::interleaveComma(types, printer);
}
