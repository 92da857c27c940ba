//===- RyvDialect.cpp - The ryv core hardware dialect ---------------------===//

#include "ryv/RyvDialect.h"
#include "ryv/RyvPorts.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace korvu::ryv;

#include "ryv/RyvDialect.cpp.inc"

#define GET_TYPEDEF_CLASSES
#include "ryv/RyvTypes.cpp.inc"

// Registers the dialect's generated types, gives the struct type its textual form, and builds a
// module's port list. The struct parser and printer work as a pair: a change to one side of the
// syntax needs the same change in the other. The port list joins inputs and outputs into one
// sequence and moves the inout property from a port's type to its direction.
void RyvDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "ryv/RyvTypes.cpp.inc"
      >();
}

//===----------------------------------------------------------------------===//
// StructType
//===----------------------------------------------------------------------===//

// `<` (name `:` type (`,` name `:` type)*)? `>`
Type StructType::parse(AsmParser &parser) {
  llvm::SmallVector<detail::FieldInfo> fields;
  if (parser.parseLess())
    return {};
  // The empty struct `<>` is settled here, because the list parser below demands at least one
  // element.
  if (succeeded(parser.parseOptionalGreater()))
    return get(parser.getContext(), fields);
  auto parseField = [&]() -> ParseResult {
    std::string name;
    Type type;
    // A ParseResult converts to true on failure, so the chain stops at the first part that does
    // not parse.
    if (parser.parseKeywordOrString(&name) || parser.parseColon() ||
        parser.parseType(type))
      return failure();
    fields.push_back({StringAttr::get(parser.getContext(), name), type});
    return success();
  };
  if (parser.parseCommaSeparatedList(parseField) || parser.parseGreater())
    return {};
  return get(parser.getContext(), fields);
}

void StructType::print(AsmPrinter &printer) const {
  printer << '<';
  llvm::interleaveComma(getElements(), printer,
                        [&](const detail::FieldInfo &field) {
                          // A name that is no bare keyword, such as one with a blank, is quoted,
                          // and the parser accepts both forms.
                          printer.printKeywordOrString(field.name.getValue());
                          printer << ": " << field.type;
                        });
  printer << '>';
}

//===----------------------------------------------------------------------===//
// ModulePortList
//===----------------------------------------------------------------------===//

ModulePortList::ModulePortList(llvm::ArrayRef<PortInfo> inputs,
                               llvm::ArrayRef<PortInfo> outputs) {
  ports.reserve(inputs.size() + outputs.size());
  ports.append(inputs.begin(), inputs.end());
  ports.append(outputs.begin(), outputs.end());
  for (PortInfo &port : ports) {
    // A null type is passed over. A port of inout type around i8 becomes an i8 port with direction
    // InOut, whichever array it came from.
    if (auto inout = llvm::dyn_cast_or_null<InOutType>(port.type)) {
      port.type = inout.getElementType();
      port.dir = PortDirection::InOut;
    }
  }
}
