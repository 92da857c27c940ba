//===- StructureOps.cpp - Functions, returns and instances ----------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/Interfaces/CallInterfaces.h"
#include "mlir/Interfaces/FunctionImplementation.h"
#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// FuncOp
//===----------------------------------------------------------------------===//

/// Returns `count` names: `prefix` followed by 0, 1, ..., count - 1.
static SmallVector<Attribute> getFuncOpNames(Builder &builder, unsigned count,
                                             StringRef prefix) {
  // With the prefix "in" and a count of 2 this gives "in0" and "in1"; a count of 0 gives an empty
  // list. Entry i always carries the number i, which resolveArgAndResNames relies on when it takes
  // only the tail.
  SmallVector<Attribute> names;
  names.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    names.push_back(builder.getStringAttr(prefix + Twine(i)));
  return names;
}

// Builds a function whose region has no block yet, so it counts as external until the caller adds
// one. Name arrays that `attrs` lacks start out empty. verify wants one name per input and result
// once there is a body, so a function with a non-empty signature needs names from `attrs` or a
// call of resolveArgAndResNames by then.
void FuncOp::build(OpBuilder &builder, OperationState &state, StringRef name,
                   FunctionType type, ArrayRef<NamedAttribute> attrs) {
  state.addAttribute(SymbolTable::getSymbolAttrName(),
                     builder.getStringAttr(name));
  state.addAttribute(getFunctionTypeAttrName(state.name), TypeAttr::get(type));
  state.attributes.append(attrs.begin(), attrs.end());

  // Names given by the caller win: the empty defaults are added only for a key that `attrs` does
  // not hold, which keeps each key from being added twice.
  auto hasAttr = [&](StringRef attrName) {
    return llvm::any_of(attrs, [&](const NamedAttribute &attr) {
      return attr.getName() == attrName;
    });
  };
  if (!hasAttr("argNames"))
    state.addAttribute("argNames", builder.getArrayAttr({}));
  if (!hasAttr("resNames"))
    state.addAttribute("resNames", builder.getArrayAttr({}));
  state.addRegion();
}

// Reads visibility, symbol name, signature, attributes and body in that order. The later steps
// need the earlier ones: the signature supplies the function type, the default names and the entry
// block's arguments.
ParseResult FuncOp::parse(OpAsmParser &parser, OperationState &result) {
  SmallVector<OpAsmParser::Argument> args;
  SmallVector<Type> resultTypes;
  SmallVector<DictionaryAttr> resultAttrs;
  auto &builder = parser.getBuilder();

  // Visibility and symbol name.
  (void)impl::parseOptionalVisibilityKeyword(parser, result.attributes);
  StringAttr nameAttr;
  if (parser.parseSymbolName(nameAttr, SymbolTable::getSymbolAttrName(),
                             result.attributes))
    return failure();

  // The signature. A variadic marker is accepted and ignored.
  bool isVariadic = false;
  if (function_interface_impl::parseFunctionSignatureWithArguments(
          parser, /*allowVariadic=*/true, args, isVariadic, resultTypes,
          resultAttrs))
    return failure();

  // Stores the attribute dictionaries written on single arguments and results. They are separate
  // from the argNames and resNames arrays filled below.
  call_interface_impl::addArgAndResultAttrs(
      builder, result, args, resultAttrs,
      getArgAttrsAttrName(result.name), getResAttrsAttrName(result.name));

  SmallVector<Type> argTypes;
  argTypes.reserve(args.size());
  for (auto &arg : args)
    argTypes.push_back(arg.type);
  result.addAttribute(getFunctionTypeAttrName(result.name),
                      TypeAttr::get(builder.getFunctionType(argTypes,
                                                            resultTypes)));

  // Argument names: the SSA names without '%', unless some argument has none.
  SmallVector<Attribute> argNames;
  // A declaration may list types only, and its arguments then have empty SSA names. For `(i32,
  // i32)` the names become "in0" and "in1"; for `(%a: i32, %b: i32)` they become "a" and "b".
  // Without arguments the test holds and the list stays empty.
  bool allNamed = llvm::all_of(
      args, [](const OpAsmParser::Argument &arg) { return !arg.ssaName.name.empty(); });
  if (!allNamed) {
    argNames = getFuncOpNames(builder, args.size(), "in");
  } else {
    for (auto &arg : args)
      argNames.push_back(builder.getStringAttr(arg.ssaName.name.drop_front()));
  }

  // Must come before the defaults are added: an argNames or resNames array written in the
  // dictionary takes precedence over the derived names.
  if (parser.parseOptionalAttrDictWithKeyword(result.attributes))
    return failure();

  if (!result.attributes.get("argNames"))
    result.addAttribute("argNames", builder.getArrayAttr(argNames));
  // Results have no SSA names in a signature, so their defaults are always numbered: "out0",
  // "out1" and so on.
  if (!result.attributes.get("resNames"))
    result.addAttribute(
        "resNames",
        builder.getArrayAttr(getFuncOpNames(builder, resultTypes.size(), "out")));

  // The body, if any.
  Region *body = result.addRegion();
  SMLoc loc = parser.getCurrentLocation();
  // The outcome has three cases: no value means that no region was written, which makes this a
  // declaration; otherwise the value tells whether the region parsed. The region was added
  // beforehand, so a declaration owns an empty one, just as after build.
  OptionalParseResult parseResult =
      parser.parseOptionalRegion(*body, args, /*enableNameShadowing=*/false);
  if (!parseResult.has_value())
    return success();
  if (failed(*parseResult))
    return failure();
  // An empty region is how a declaration is represented, so a written body without blocks would be
  // taken for one. It is rejected here, at the location where the body begins.
  if (body->empty())
    return parser.emitError(loc, "expected non-empty function body");
  return success();
}

void FuncOp::print(OpAsmPrinter &p) {
  // Every signature is printed with the variadic marker, which the parser
  // accepts and drops: it carries no meaning.
  function_interface_impl::printFunctionOp(
      p, *this, /*isVariadic=*/true, getFunctionTypeAttrName(),
      getArgAttrsAttrName(), getResAttrsAttrName());
}

// A type attribute can wrap any type, so being present is not enough: one that wraps i32 is
// rejected here. The other checks read inputs and results from this type.
LogicalResult FuncOp::verifyType() {
  // The property holds the storage class only; its content is tested here.
  auto typeAttr = getProperties().function_type;
  if (!typeAttr || !llvm::isa<FunctionType>(typeAttr.getValue()))
    return emitOpError("requires '")
           << getFunctionTypeAttrName().getValue()
           << "' attribute of function type";
  return success();
}

/// Checks that the name array `name` exists, has `expected` entries and holds
/// only strings.
static LogicalResult verifyNameArray(FuncOp op, StringRef name,
                                     unsigned expected) {
  // The lookup also gives null for an attribute of another kind, so a string under this name is
  // reported like a missing array.
  auto names = op->getAttrOfType<ArrayAttr>(name);
  if (!names)
    return op.emitOpError() << "expected attribute '" << name << "'.";
  if (names.size() != expected)
    return op.emitOpError()
           << "attribute '" << name << "' has " << names.size()
           << " entries but is expected to have " << expected << ".";
  if (!llvm::all_of(names, [](Attribute attr) {
        return llvm::isa<StringAttr>(attr);
      }))
    return op.emitOpError()
           << "expected all entries in attribute '" << name
           << "' to be strings.";
  return success();
}

// Compares the entry block with the signature, then the name arrays, then the use of memref
// arguments, and stops at the first mismatch.
LogicalResult FuncOp::verify() {
  // A declaration has no entry block to read. Its name arrays are not checked either, so they may
  // still be empty.
  if (isExternal())
    return success();

  FunctionType type = getFunctionType();
  Block &entry = front();
  for (auto [i, arg] : llvm::enumerate(entry.getArguments())) {
    // Keeps getInput in range if the block has more arguments than the signature has inputs. This
    // loop compares types, not the two counts.
    if (i >= type.getNumInputs())
      break;
    if (arg.getType() != type.getInput(i))
      return emitOpError("type of entry block argument #")
             << i << '(' << arg.getType()
             << ") must match the type of the corresponding argument in "
             << "function signature(" << type.getInput(i) << ')';
  }

  if (failed(verifyNameArray(*this, "argNames", type.getNumInputs())) ||
      failed(verifyNameArray(*this, "resNames", type.getNumResults())))
    return failure();

  // A memref argument is reached through an external memory.
  for (BlockArgument arg : entry.getArguments()) {
    if (!llvm::isa<MemRefType>(arg.getType()))
      continue;
    // The test for no uses must come first, because the next one reads the owner of the first use.
    if (arg.use_empty() ||
        !llvm::isa<ExternalMemoryOp>(arg.getUses().begin()->getOwner()))
      return emitOpError("expected that block argument #")
             << arg.getArgNumber() << " is used by an 'extmemory' operation";
  }
  return success();
}

// Fills both name arrays up to the size of the signature. With argNames holding only "a" and three
// arguments, the result is "a", "in1", "in2": a default name carries the position it stands at,
// not a count of the names added.
void FuncOp::resolveArgAndResNames() {
  Builder builder(getContext());
  auto complete = [&](StringRef name, unsigned count, StringRef prefix) {
    // Names present stay; a missing array (or one of another kind) counts
    // as an empty one.
    auto present = (*this)->getAttrOfType<ArrayAttr>(name);
    // An array that is long enough is left untouched, even if it has more entries than needed.
    // Past this point fewer than `count` names are present, which keeps the start of the slice
    // below inside `fallback`.
    if (present && present.size() >= count)
      return;
    SmallVector<Attribute> names;
    if (present)
      names.assign(present.begin(), present.end());
    SmallVector<Attribute> fallback = getFuncOpNames(builder, count, prefix);
    names.append(fallback.begin() + names.size(), fallback.end());
    (*this)->setAttr(name, builder.getArrayAttr(names));
  };
  complete("argNames", getNumArguments(), "in");
  complete("resNames", getNumResults(), "out");
}

// In a graph region an operation may use a value that is defined further down, so the body can
// contain cycles and its textual order carries no dominance.
RegionKind FuncOp::getRegionKind(unsigned) { return RegionKind::Graph; }

// Lets operations of this dialect appear in the body without their dialect prefix.
StringRef FuncOp::getDefaultDialect() { return "pulvo"; }

//===----------------------------------------------------------------------===//
// ReturnOp
//===----------------------------------------------------------------------===//

LogicalResult ReturnOp::verify() {
  // An operation that is not in a block, or whose block has no parent operation, ends up with a
  // null function and gets the error below instead of a null access.
  Block *block = (*this)->getBlock();
  auto func = block ? llvm::dyn_cast_or_null<FuncOp>(block->getParentOp())
                    : FuncOp();
  if (!func)
    return emitOpError("must have a pulvo.func parent");

  ArrayRef<Type> results = func.getFunctionType().getResults();
  // Comparing the counts first keeps `results[i]` in range in the loop that follows.
  if (getNumOperands() != results.size())
    return emitOpError("has ")
           << getNumOperands() << " operands, but enclosing function returns "
           << results.size();

  for (auto [i, operand] : llvm::enumerate(getOperands()))
    if (operand.getType() != results[i])
      return mlir::emitError(getLoc())
             << "type of return operand " << i << " (" << operand.getType()
             << ") doesn't match function result type (" << results[i] << ")";
  return success();
}

//===----------------------------------------------------------------------===//
// InstanceOp
//===----------------------------------------------------------------------===//

FunctionType InstanceOp::getModuleType() {
  // Derived from the instance's own operands and results, without looking up the symbol. It equals
  // the signature of the function only once verifySymbolUses has succeeded.
  return FunctionType::get(getContext(), getOperandTypes(), getResultTypes());
}

/// Checks one side of an instance's signature: `provided`, the types of its
/// operands or results (`kind` names which), against `expected`, the input or
/// result types of the instantiated function. With `inChannels` set, each
/// provided type must be a channel carrying the expected type.
static LogicalResult verifyInstanceTypes(Operation *op, StringRef kind,
                                         TypeRange provided,
                                         TypeRange expected, bool inChannels) {
  // Equal counts are needed before the loop, which indexes both ranges with the same number.
  if (provided.size() != expected.size())
    return op->emitOpError("incorrect number of ")
           << kind << "s for the referenced pulvo function";
  for (unsigned i = 0, e = expected.size(); i != e; ++i) {
    Type type = provided[i];
    Type carried = type;
    // With channels, an expected i32 is matched by a channel whose inner type is i32; a bare i32
    // is an error of its own. Without them the provided type is compared as it is.
    if (inChannels) {
      auto channel = llvm::dyn_cast<korvu::xal::ChannelType>(type);
      if (!channel)
        return op->emitOpError()
               << kind << " type mismatch: expected channel type, but provided "
               << type << " for " << kind << " number " << i;
      carried = channel.getInner();
    }
    // The types must be identical, no conversion is tried. The message shows the provided type as
    // a whole, including its channel, rather than the carried one.
    if (carried != expected[i])
      return op->emitOpError()
             << kind << " type mismatch: expected " << kind << " type "
             << expected[i] << ", but provided " << type << " for " << kind
             << " number " << i;
  }
  return success();
}

/// Checks an instance of the `pulvo.func` named by `module`: that the function
/// exists and has a signature, and that `operandTypes` and `resultTypes`
/// match it (see `verifyInstanceTypes`).
static LogicalResult verifyInstanceOf(Operation *op, FlatSymbolRefAttr module,
                                      SymbolTableCollection &symbolTable,
                                      TypeRange operandTypes,
                                      TypeRange resultTypes, bool inChannels) {
  if (!module)
    return op->emitOpError("requires attribute 'module'");
  // Gives null both when no such symbol is found and when it names an operation other than a pulvo
  // function. Together with a missing signature these cases share one error below.
  auto func = symbolTable.lookupNearestSymbolFrom<FuncOp>(op, module);
  // A function without a signature (one that failed its own verification)
  // cannot be instantiated either.
  TypeAttr typeAttr = func ? func.getProperties().function_type : TypeAttr();
  auto type = typeAttr ? llvm::dyn_cast<FunctionType>(typeAttr.getValue())
                       : FunctionType();
  if (!type)
    return op->emitOpError() << "'" << module.getValue()
                             << "' does not reference a valid pulvo function";

  // Operands are checked before results, so an instance wrong on both sides reports its operands
  // only.
  if (failed(verifyInstanceTypes(op, "operand", operandTypes,
                                 type.getInputs(), inChannels)))
    return failure();
  return verifyInstanceTypes(op, "result", resultTypes, type.getResults(),
                             inChannels);
}

LogicalResult
InstanceOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  // Here the values have the types of the signature themselves, so they are compared without
  // unwrapping channels.
  return verifyInstanceOf(*this, getModuleAttr(), symbolTable,
                          getOperandTypes(), getResultTypes(),
                          /*inChannels=*/false);
}

//===----------------------------------------------------------------------===//
// XALInstanceOp
//===----------------------------------------------------------------------===//

LogicalResult
XALInstanceOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  // The clock and the reset are no part of the function's signature.
  return verifyInstanceOf(*this, getModuleAttr(), symbolTable,
                          getOpOperands().getTypes(), getResultTypes(),
                          /*inChannels=*/true);
}
