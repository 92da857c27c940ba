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

  auto bufferType = llvm::dyn_cast_if_present<BufferTypeEnumAttr>(
      BufferTypeEnumAttr::parse(parser, Type()));
  if (!bufferType)
    return failure();

  // The two bracketed properties go straight into the property record. Zero
  // and negative counts are kept: verification rejects them.
  Properties &props = result.getOrAddProperties<Properties>();
  props.slots = parser.getBuilder().getI32IntegerAttr(slots);
  props.bufferType = bufferType;

  SmallVector<OpAsmParser::UnresolvedOperand, 1> operands;
  if (parser.parseOperandList(operands))
    return failure();

  // `initValues` is given in the dictionary. One of the wrong kind would be
  // dropped silently when the operation is created, so it is rejected here;
  // its other constraints are checked by the verifier. `slots` and
  // `bufferType` written there are duplicates, whatever their kind (below).
  SMLoc attrLoc = parser.getCurrentLocation();
  if (parser.parseOptionalAttrDict(result.attributes))
    return failure();
  if (std::optional<NamedAttribute> initValues =
          result.attributes.getNamed(getInitValuesAttrName(result.name));
      initValues && !llvm::isa<ArrayAttr>(initValues->getValue())) {
    NamedAttrList wrongKind(ArrayRef<NamedAttribute>{*initValues});
    if (failed(verifyInherentAttrs(result.name, wrongKind, [&] {
          return parser.emitError(attrLoc)
                 << "'" << result.name.getStringRef() << "' op ";
        })))
      return failure();
  }

  Type type;
  if (parser.parseColonType(type))
    return failure();

  result.addTypes(type);
  if (parser.resolveOperands(operands, ArrayRef<Type>(type), loc,
                             result.operands))
    return failure();

  // The bracketed properties may not be given again in the dictionary.
  for (StringRef name : {"bufferType", "slots"})
    if (result.attributes.get(name))
      return parser.emitError(parser.getNameLoc())
             << "attribute '" << name
             << "' occurs more than once in the attribute list";
  return success();
}

void BufferOp::print(OpAsmPrinter &p) {
  Properties &props = getProperties();
  p << " [" << static_cast<int32_t>(getSlots()) << "] ";
  if (props.bufferType)
    p << stringifyBufferTypeEnum(props.bufferType.getValue());
  p << " " << getOperation()->getOperands();

  // The dictionary holds the discardable attributes and, in its sorted place,
  // `initValues`.
  ArrayRef<NamedAttribute> discardable =
      (*this)->getDiscardableAttrDictionary().getValue();
  StringRef elided[] = {"slots", "bufferType"};
  if (!props.initValues) {
    p.printOptionalAttrDict(discardable, elided);
  } else {
    SmallVector<NamedAttribute, 4> attrs;
    attrs.reserve(discardable.size() + 1);
    StringAttr initName = getInitValuesAttrName();
    auto *pos = llvm::lower_bound(discardable, initName,
                                  [](NamedAttribute attr, StringAttr name) {
                                    return attr.getName().strref() <
                                           name.strref();
                                  });
    attrs.append(discardable.begin(), pos);
    attrs.emplace_back(initName, props.initValues);
    attrs.append(pos, discardable.end());
    p.printOptionalAttrDict(attrs, elided);
  }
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
  // The property record is where the operation keeps `slots`; a buffer without
  // it answers 0.
  return getSlots();
}
