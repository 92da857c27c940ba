//===- SourceSinkOps.cpp - Sources, sinks and never -----------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// SinkOp
//===----------------------------------------------------------------------===//

ParseResult SinkOp::parse(OpAsmParser &parser, OperationState &result) {
  // The type stays a local: nothing here turns it into a result type.
  SMLoc loc = parser.getCurrentLocation();
  Type type;
  return parseOperandsOfType(parser, result, loc, type, /*exactlyOne=*/true);
}

void SinkOp::print(OpAsmPrinter &p) { sostPrint(p, /*explicitSize=*/false); }

//===----------------------------------------------------------------------===//
// SourceOp
//===----------------------------------------------------------------------===//

ParseResult SourceOp::parse(OpAsmParser &parser, OperationState &result) {
  if (parser.parseOptionalAttrDict(result.attributes))
    return failure();
  // The text holds no type, because the result is always of type none. An optional attribute
  // dictionary is all there is to read, and print writes nothing else.
  result.addTypes(NoneType::get(parser.getContext()));
  return success();
}

void SourceOp::print(OpAsmPrinter &p) {
  p.printOptionalAttrDict((*this)->getAttrs());
}

// Gives a null type for an operation without results instead of reading a missing one, so callers
// must be ready for null.
Type SourceOp::getDataType() {
  Operation *op = getOperation();
  return op->getNumResults() ? op->getResult(0).getType() : Type();
}

// Fixed at one, whatever the operation holds.
unsigned SourceOp::getSize() { return 1; }
