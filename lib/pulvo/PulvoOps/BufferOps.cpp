//===- BufferOps.cpp - Buffers --------------------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace korvu::pulvo;

ParseResult BufferOp::parse(OpAsmParser &parser, OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  int32_t slots = 0;
  if (parser.parseLSquare() || parser.parseInteger(slots) ||
      parser.parseRSquare())
    return failure();

  Attribute bufferType = BufferTypeEnumAttr::parse(parser, Type());
  if (!bufferType)
    return failure();

  // Zero and negative counts are kept: verification rejects them.
  result.addAttribute(getSlotsAttrName(result.name),
                      parser.getBuilder().getI32IntegerAttr(slots));
  result.addAttribute(getBufferTypeAttrName(result.name), bufferType);

  SmallVector<OpAsmParser::UnresolvedOperand, 1> operands;
  if (parser.parseOperandList(operands))
    return failure();

  // `initValues` is given in the dictionary. An inherent attribute of the
  // wrong kind would be dropped silently when the operation is created, so
  // the entries of the dictionary are checked here.
  SMLoc attrLoc = parser.getCurrentLocation();
  NamedAttrList attrs;
  if (parser.parseOptionalAttrDict(attrs))
    return failure();
  if (failed(verifyInherentAttrs(result.name, attrs, [&] {
        return parser.emitError(attrLoc)
               << "'" << result.name.getStringRef() << "' op ";
      })))
    return failure();
  result.addAttributes(attrs);

  Type type;
  if (parser.parseColonType(type))
    return failure();

  result.addTypes(type);
  return parser.resolveOperands(operands, ArrayRef<Type>(type), loc,
                                result.operands);
}

void BufferOp::print(OpAsmPrinter &p) {
  p << " [" << static_cast<int32_t>(getSize()) << "] ";
  if (BufferTypeEnumAttr bufferType = getProperties().bufferType)
    p << stringifyBufferTypeEnum(bufferType.getValue());
  p << " " << getOperation()->getOperands();
  p.printOptionalAttrDict((*this)->getAttrs(),
                          {getSlotsAttrName(), getBufferTypeAttrName()});
  p << " : " << getDataType();
}

LogicalResult BufferOp::verify() {
  std::optional<ArrayAttr> initValues = getInitValues();
  if (!initValues)
    return success();
  if (getBufferType() != BufferTypeEnum::seq)
    return emitOpError(
        "only bufferType buffers are allowed to have initial values.");

  unsigned slots = getSize();
  if (initValues->size() != slots)
    return emitOpError() << "expected " << slots << " init values but got "
                         << initValues->size() << ".";
  return success();
}

unsigned BufferOp::getSize() {
  // Read by name, so that a buffer without the property answers 0.
  auto slots = (*this)->getAttrOfType<IntegerAttr>("slots");
  if (!slots)
    return 0;
  return static_cast<unsigned>(slots.getValue().zextOrTrunc(32).getZExtValue());
}
