//===- PulvoDialect.cpp - The pulvo dialect -------------------------------===//

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoAttrs.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace korvu::pulvo;

#include "pulvo/PulvoDialect.cpp.inc"
#include "pulvo/PulvoEnums.cpp.inc"

// The generated printer dispatch writes the mnemonic and the attribute's own
// text without a blank between them; the dialect prints its attribute itself.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define GET_ATTRDEF_CLASSES
#include "pulvo/PulvoAttrs.cpp.inc"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

void PulvoDialect::initialize() {
  // The operation list is generated in the order of the registration table.
  addOperations<
#define GET_OP_LIST
#include "pulvo/PulvoOps.cpp.inc"
      >();
  registerAttributes();
}

void PulvoDialect::registerAttributes() {
  addAttributes<
#define GET_ATTRDEF_LIST
#include "pulvo/PulvoAttrs.cpp.inc"
      >();
}

//===----------------------------------------------------------------------===//
// Attribute syntax
//===----------------------------------------------------------------------===//

Attribute PulvoDialect::parseAttribute(DialectAsmParser &parser,
                                       Type type) const {
  SMLoc loc = parser.getCurrentLocation();
  StringRef mnemonic;
  Attribute attr;
  // A body without a keyword yields a null attribute; the parser of the
  // attribute reports its own errors.
  OptionalParseResult result =
      generatedAttributeParser(parser, &mnemonic, type, attr);
  if (result.has_value())
    return attr;
  parser.emitError(loc) << "unknown attribute `" << mnemonic
                        << "` in dialect `" << getNamespace() << "`";
  return {};
}

void PulvoDialect::printAttribute(Attribute attr,
                                  DialectAsmPrinter &printer) const {
  if (auto bufferType = llvm::dyn_cast<BufferTypeEnumAttr>(attr)) {
    printer << BufferTypeEnumAttr::getMnemonic() << ' ';
    bufferType.print(printer);
  }
}

Attribute BufferTypeEnumAttr::parse(AsmParser &parser, Type) {
  SMLoc wordLoc = parser.getCurrentLocation();
  std::string keyword;
  std::optional<BufferTypeEnum> value;
  if (succeeded(parser.parseKeywordOrString(&keyword))) {
    value = symbolizeBufferTypeEnum(keyword);
    if (!value)
      parser.emitError(wordLoc)
          << "expected " << "::BufferTypeEnum" << " to be one of: " << "seq"
          << ", " << "fifo";
  }
  if (!value) {
    parser.emitError(parser.getCurrentLocation(),
                     "failed to parse BufferTypeEnumAttr parameter 'value' "
                     "which is to be a `::BufferTypeEnum`");
    return {};
  }
  return BufferTypeEnumAttr::get(parser.getContext(), *value);
}

void BufferTypeEnumAttr::print(AsmPrinter &printer) const {
  printer << stringifyBufferTypeEnum(getValue());
}
