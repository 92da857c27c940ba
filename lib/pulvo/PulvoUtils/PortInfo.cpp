//===- PortInfo.cpp - Legal types, channels and module port lists ---------===//

#include "pulvo/PulvoUtils.h"

#include "murn/MurnDialect.h"

#include "llvm/ADT/STLExtras.h"

#include <string>

using namespace mlir;

namespace korvu {
namespace pulvo {

//===----------------------------------------------------------------------===//
// Types
//===----------------------------------------------------------------------===//

/// The struct of `fields` in `context`. The ryv dialect is not among the
/// dialects that pulvo loads, so it is loaded here when it is missing.
static ryv::StructType
getStruct(MLIRContext *context, ArrayRef<ryv::detail::FieldInfo> fields) {
  context->getOrLoadDialect<ryv::RyvDialect>();
  return ryv::StructType::get(context, fields);
}

/// The struct with the fields "field0", "field1", ... of the elements of
/// `tuple`; nested tuples become nested structs.
static ryv::StructType tupleToStruct(TupleType tuple) {
  MLIRContext *context = tuple.getContext();
  SmallVector<ryv::detail::FieldInfo> fields;
  for (auto [i, element] : llvm::enumerate(tuple.getTypes())) {
    Type type = element;
    if (auto nested = llvm::dyn_cast<TupleType>(element))
      type = tupleToStruct(nested);
    fields.push_back(
        {StringAttr::get(context, "field" + std::to_string(i)), type});
  }
  return getStruct(context, fields);
}

Type toValidType(Type type) {
  MLIRContext *context = type.getContext();
  if (llvm::isa<IndexType>(type))
    return IntegerType::get(context, 64);
  if (llvm::isa<NoneType>(type))
    return IntegerType::get(context, 0);
  if (auto tuple = llvm::dyn_cast<TupleType>(type)) {
    SmallVector<Type> elements;
    for (Type element : tuple.getTypes())
      elements.push_back(toValidType(element));
    return tupleToStruct(TupleType::get(context, elements));
  }
  if (auto structType = llvm::dyn_cast<ryv::StructType>(type)) {
    SmallVector<ryv::detail::FieldInfo> fields;
    for (const ryv::detail::FieldInfo &field : structType.getElements())
      fields.push_back({field.name, toValidType(field.type)});
    return getStruct(context, fields);
  }
  return type;
}

xal::ChannelType xalWrapper(Type type) {
  while (!llvm::isa<xal::ChannelType>(type)) {
    auto tuple = llvm::dyn_cast<TupleType>(type);
    if (!tuple)
      break;
    type = tupleToStruct(tuple);
  }
  if (auto channel = llvm::dyn_cast<xal::ChannelType>(type))
    return channel;
  if (llvm::isa<NoneType>(type))
    return xalWrapper(IntegerType::get(type.getContext(), 0));
  return xal::ChannelType::get(type.getContext(), toValidType(type));
}

//===----------------------------------------------------------------------===//
// Port names
//===----------------------------------------------------------------------===//

namespace {

/// The names of the input and output ports of an operation's module.
class PulvoPortNameGenerator {
public:
  explicit PulvoPortNameGenerator(Operation *op) : builder(op->getContext()) {
    if (auto named = llvm::dyn_cast<NamedIOInterface>(op))
      inferFromNamedOpInterface(named);
    else if (auto func = llvm::dyn_cast<FuncOp>(op))
      inferFromFuncOp(func);
    else
      inferDefault(op);
  }

  /// The name of input `idx`, or null when there is none.
  StringAttr inputName(unsigned idx) const {
    return idx < inputs.size() ? inputs[idx] : StringAttr();
  }
  /// The name of output `idx`, or null when there is none.
  StringAttr outputName(unsigned idx) const {
    return idx < outputs.size() ? outputs[idx] : StringAttr();
  }

private:
  /// Calls `inputName` for every operand index of `op` in order, then
  /// `outputName` for every result index, and keeps the names they give.
  void infer(Operation *op, llvm::function_ref<std::string(unsigned)> inputName,
             llvm::function_ref<std::string(unsigned)> outputName) {
    for (unsigned i = 0, e = op->getNumOperands(); i < e; ++i)
      inputs.push_back(builder.getStringAttr(inputName(i)));
    for (unsigned j = 0, e = op->getNumResults(); j < e; ++j)
      outputs.push_back(builder.getStringAttr(outputName(j)));
  }

  void inferFromNamedOpInterface(NamedIOInterface op) {
    infer(
        op, [&](unsigned idx) { return op.getOperandName(idx); },
        [&](unsigned idx) { return op.getResultName(idx); });
  }

  void inferDefault(Operation *op) {
    infer(
        op, [](unsigned idx) { return "in" + std::to_string(idx); },
        [](unsigned idx) { return "out" + std::to_string(idx); });
  }

  /// Takes the names from `argNames` and `resNames`, one per signature input
  /// and result. Names that are missing or no strings are left out, so that
  /// the list ends before them.
  void inferFromFuncOp(FuncOp func) {
    auto collect = [&](StringRef attrName, unsigned count,
                       SmallVectorImpl<StringAttr> &names) {
      auto array = func->getAttrOfType<ArrayAttr>(attrName);
      if (!array)
        return;
      for (unsigned i = 0; i < count && i < array.size(); ++i) {
        auto name = llvm::dyn_cast<StringAttr>(array[i]);
        if (!name)
          return;
        names.push_back(builder.getStringAttr(name.getValue()));
      }
    };
    FunctionType type = func.getFunctionType();
    collect("argNames", type.getNumInputs(), inputs);
    collect("resNames", type.getNumResults(), outputs);
  }

  Builder builder;
  SmallVector<StringAttr> inputs;
  SmallVector<StringAttr> outputs;
};

} // namespace

//===----------------------------------------------------------------------===//
// Port lists
//===----------------------------------------------------------------------===//

ryv::ModulePortList getPortInfoForOpTypes(Operation *op, TypeRange inputs,
                                          TypeRange outputs) {
  PulvoPortNameGenerator names(op);

  SmallVector<ryv::PortInfo> inputPorts, outputPorts;
  for (auto [i, type] : llvm::enumerate(inputs)) {
    StringAttr name = names.inputName(i);
    if (!name) {
      op->emitOpError() << "has no port name for input " << i;
      return {};
    }
    inputPorts.push_back(
        {name, xalWrapper(type), ryv::PortDirection::Input, i, {}, {}});
  }
  for (auto [j, type] : llvm::enumerate(outputs)) {
    StringAttr name = names.outputName(j);
    if (!name) {
      op->emitOpError() << "has no port name for output " << j;
      return {};
    }
    outputPorts.push_back(
        {name, xalWrapper(type), ryv::PortDirection::Output, j, {}, {}});
  }

  if (op->getName().hasTrait<OpTrait::HasClock>()) {
    Builder builder(op->getContext());
    uint64_t count = inputs.size();
    inputPorts.push_back({builder.getStringAttr("clock"),
                          builder.getType<murn::ClockType>(),
                          ryv::PortDirection::Input, count, {}, {}});
    inputPorts.push_back({builder.getStringAttr("reset"),
                          builder.getI1Type(), ryv::PortDirection::Input,
                          count + 1, {}, {}});
  }
  return ryv::ModulePortList(inputPorts, outputPorts);
}

} // namespace pulvo
} // namespace korvu
