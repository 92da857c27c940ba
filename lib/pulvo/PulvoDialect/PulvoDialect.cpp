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

//===----------------------------------------------------------------------===//
// Operation registration
//===----------------------------------------------------------------------===//

namespace {

/// MLIR's registration model of `ConcreteOp`, except that converting an
/// attribute into the operation's properties without an error emitter fails
/// quietly. MLIR converts without one when it creates an operation from an
/// `OperationState` that carries a properties attribute; its own model then
/// calls the missing emitter whenever the conversion fails, which for an
/// operation with empty properties is for every attribute.
template <typename ConcreteOp>
struct ModelOf {
  explicit ModelOf(Dialect *dialect) : model(dialect) {}
  RegisteredOperationName::Model<ConcreteOp> model;
};

template <typename ConcreteOp>
class QuietConversionModel final : private ModelOf<ConcreteOp>,
                                   public OperationName::Impl {
  using ModelOf<ConcreteOp>::model;

public:
  // MLIR's model is built first and hands over its name, identity and
  // interfaces; its own hooks do not use the interface map.
  explicit QuietConversionModel(Dialect *dialect)
      : ModelOf<ConcreteOp>(dialect),
        Impl(model.getName(), dialect, model.getTypeID(),
             std::move(model.getInterfaceMap())) {}

  LogicalResult
  setPropertiesFromAttr(OperationName name, OpaqueProperties properties,
                        Attribute attr,
                        function_ref<InFlightDiagnostic()> emitError) final {
    // An inactive diagnostic takes what is streamed into it and reports
    // nothing.
    auto quiet = [] { return InFlightDiagnostic(); };
    return model.setPropertiesFromAttr(
        name, properties, attr,
        emitError ? emitError : function_ref<InFlightDiagnostic()>(quiet));
  }

  // Everything else is MLIR's model.
  LogicalResult foldHook(Operation *op, ArrayRef<Attribute> operands,
                         SmallVectorImpl<OpFoldResult> &results) final {
    return model.foldHook(op, operands, results);
  }
  void getCanonicalizationPatterns(RewritePatternSet &patterns,
                                   MLIRContext *context) final {
    model.getCanonicalizationPatterns(patterns, context);
  }
  bool hasTrait(TypeID id) final { return model.hasTrait(id); }
  OperationName::ParseAssemblyFn getParseAssemblyFn() final {
    return model.getParseAssemblyFn();
  }
  void populateDefaultAttrs(const OperationName &name,
                            NamedAttrList &attrs) final {
    model.populateDefaultAttrs(name, attrs);
  }
  void printAssembly(Operation *op, OpAsmPrinter &printer,
                     StringRef name) final {
    model.printAssembly(op, printer, name);
  }
  LogicalResult verifyInvariants(Operation *op) final {
    return model.verifyInvariants(op);
  }
  LogicalResult verifyRegionInvariants(Operation *op) final {
    return model.verifyRegionInvariants(op);
  }
  std::optional<Attribute> getInherentAttr(Operation *op,
                                           StringRef name) final {
    return model.getInherentAttr(op, name);
  }
  void setInherentAttr(Operation *op, StringAttr name, Attribute value) final {
    model.setInherentAttr(op, name, value);
  }
  void populateInherentAttrs(Operation *op, NamedAttrList &attrs) final {
    model.populateInherentAttrs(op, attrs);
  }
  LogicalResult
  verifyInherentAttrs(OperationName name, NamedAttrList &attributes,
                      function_ref<InFlightDiagnostic()> emitError) final {
    return model.verifyInherentAttrs(name, attributes, emitError);
  }
  int getOpPropertyByteSize() final { return model.getOpPropertyByteSize(); }
  void initProperties(OperationName name, OpaqueProperties storage,
                      OpaqueProperties init) final {
    model.initProperties(name, storage, init);
  }
  void deleteProperties(OpaqueProperties properties) final {
    model.deleteProperties(properties);
  }
  void populateDefaultProperties(OperationName name,
                                 OpaqueProperties properties) final {
    model.populateDefaultProperties(name, properties);
  }
  Attribute getPropertiesAsAttr(Operation *op) final {
    return model.getPropertiesAsAttr(op);
  }
  void copyProperties(OpaqueProperties lhs, OpaqueProperties rhs) final {
    model.copyProperties(lhs, rhs);
  }
  bool compareProperties(OpaqueProperties lhs, OpaqueProperties rhs) final {
    return model.compareProperties(lhs, rhs);
  }
  llvm::hash_code hashProperties(OpaqueProperties properties) final {
    return model.hashProperties(properties);
  }
};

/// Registers the operations `Ops` with `dialect`, in this order.
template <typename... Ops> void registerOperations(Dialect *dialect) {
  (RegisteredOperationName::insert(
       std::make_unique<QuietConversionModel<Ops>>(dialect),
       Ops::getAttributeNames()),
   ...);
}

} // namespace

void PulvoDialect::initialize() {
  // The operation list is generated in the order of the registration table.
  registerOperations<
#define GET_OP_LIST
#include "pulvo/PulvoOps.cpp.inc"
      >(this);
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
