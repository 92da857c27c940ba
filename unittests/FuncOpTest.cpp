//===- FuncOpTest.cpp - Functions and returns -----------------------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

// Builds functions and returns in a module and compares their accessors, interface answers and
// verifier messages with expected values. The fixture constructor fixes the location and switches
// on diagnostic capture. A test that expects an error runs the check first and then drains the
// messages with `take()`, so a later `take()` sees only new ones. Name arrays are read back
// through `names`, and `addBody` turns an external function into one with a body, which is what
// makes the verifier look at the names.
class FuncOpTest : public pulvo_test::PulvoTest {
protected:
  FuncOpTest() {
    loc = FileLineColLoc::get(&context, "func", 1, 1);
    keepDiagnostics();
  }

  /// The string values of the array attribute `name` of `func`.
  std::vector<std::string> names(FuncOp func, StringRef name) {
    std::vector<std::string> result;
    // The typed lookup gives null both for a missing attribute and for one of another kind, so
    // both end up as "<absent>". An empty array gives an empty vector instead, which keeps the two
    // states apart in comparisons.
    auto array = func->getAttrOfType<ArrayAttr>(name);
    if (!array)
      return {"<absent>"};
    for (Attribute attr : array)
      result.push_back(llvm::cast<StringAttr>(attr).str());
    return result;
  }

  /// Gives `func` an entry block with its inputs and a return of `results`
  /// (entry block arguments by index).
  void addBody(FuncOp func, ArrayRef<unsigned> results = {}) {
    Block *entry = func.addEntryBlock();
    // Restores the insertion point on return. Without it a function created after `addBody`, like
    // `user` in IsolatedFromAbove, would land inside this body behind the return.
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(entry);
    SmallVector<Value> values;
    // Each index must be below the number of inputs: {1} on a function with inputs (i32, i32)
    // returns the second argument.
    for (unsigned i : results)
      values.push_back(entry->getArgument(i));
    ReturnOp::create(builder, loc, values);
  }
};

//===----------------------------------------------------------------------===//
// Builder
//===----------------------------------------------------------------------===//

TEST_F(FuncOpTest, BuildsAnExternalFunction) {
  FunctionType type = builder.getFunctionType({i32, none}, {i32});
  // `tag` is no property of the operation, so it stays an ordinary attribute beside the empty name
  // arrays that the builder adds.
  auto func = FuncOp::create(builder, loc, "f", type,
                             {builder.getNamedAttr("tag", builder.getUnitAttr())});
  ASSERT_TRUE(func);
  EXPECT_EQ(func.getName(), "f");
  EXPECT_EQ(func.getFunctionType(), type);
  // The signature is stored as a property. It is therefore readable through getProperties() but
  // absent from the discardable attributes.
  EXPECT_EQ(func.getProperties().function_type, TypeAttr::get(type));
  EXPECT_FALSE(func->getDiscardableAttr("function_type"));
  EXPECT_TRUE(func->hasAttr("tag"));
  // Empty name arrays, whatever the signature; one region without a block.
  EXPECT_EQ(names(func, "argNames"), std::vector<std::string>{});
  EXPECT_EQ(names(func, "resNames"), std::vector<std::string>{});
  EXPECT_EQ(func->getNumRegions(), 1u);
  EXPECT_TRUE(func.getBody().empty());
  EXPECT_TRUE(func.isExternal());
  // Argument and result attributes are optional: an unset property reads as nullopt, not as an
  // empty array.
  EXPECT_EQ(func.getArgAttrs(), std::nullopt);
  EXPECT_EQ(func.getResAttrs(), std::nullopt);

  // As long as it has no body it verifies.
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(take().empty());
}

TEST_F(FuncOpTest, BuilderKeepsGivenNames) {
  FunctionType type = builder.getFunctionType({i32, i32}, {i32});
  // The counts are wrong on purpose: one name for two inputs and two names for one result. The
  // builder neither pads nor trims what it is given.
  auto func = FuncOp::create(
      builder, loc, "f", type,
      {builder.getNamedAttr("argNames",
                            builder.getArrayAttr({builder.getStringAttr("x")})),
       builder.getNamedAttr("resNames", builder.getStrArrayAttr({"a", "b"}))});
  EXPECT_EQ(names(func, "argNames"), std::vector<std::string>{"x"});
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(names(func, "resNames"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FuncOpTest, CreateWithImplicitLocation) {
  ImplicitLocOpBuilder implicit(FileLineColLoc::get(&context, "implicit", 4, 2),
                                builder);
  auto func = FuncOp::create(implicit, "g", builder.getFunctionType({}, {}));
  ASSERT_TRUE(func);
  EXPECT_EQ(func.getLoc(), implicit.getLoc());
  EXPECT_EQ(func->getName().getStringRef(), "pulvo.func");
  EXPECT_EQ(func->getBlock(), module->getBody());
}

TEST_F(FuncOpTest, NamesAreCheckedOnceThereIsABody) {
  auto func = FuncOp::create(builder, loc, "f",
                             builder.getFunctionType({i32, i32}, {i32}));
  // Returns argument 1, whose type i32 matches the result, so the return itself gives no error and
  // only the names can fail.
  addBody(func, {1});
  EXPECT_TRUE(failed(verify(*module)));
  // `resNames` is short too, with 0 entries for 1 result, yet the one message expected is that for
  // `argNames`.
  EXPECT_EQ(take(),
            std::vector<std::string>{"'pulvo.func' op attribute 'argNames' has "
                                     "0 entries but is expected to have 2."});

  // Fills the arrays in place, after which the same function verifies without being rebuilt.
  func.resolveArgAndResNames();
  EXPECT_EQ(names(func, "argNames"), (std::vector<std::string>{"in0", "in1"}));
  EXPECT_EQ(names(func, "resNames"), std::vector<std::string>{"out0"});
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(take().empty());
}

//===----------------------------------------------------------------------===//
// resolveArgAndResNames
//===----------------------------------------------------------------------===//

TEST_F(FuncOpTest, ResolveArgAndResNames) {
  // One row gives the signature's sizes, the names set beforehand and the names expected
  // afterwards. Generated names use the position in the signature, not a count of the added ones:
  // 3 inputs with {"a"} give "a", "in1", "in2", and no "in0" appears.
  struct Case {
    unsigned inputs, results;
    std::vector<std::string> argNames, resNames;
    std::vector<std::string> expectedArgs, expectedResults;
  } cases[] = {
      {3, 1, {"a"}, {}, {"a", "in1", "in2"}, {"out0"}},
      {2, 2, {}, {"r"}, {"in0", "in1"}, {"r", "out1"}},
      // Complete or longer arrays stay unchanged.
      {1, 1, {"a", "b"}, {"r"}, {"a", "b"}, {"r"}},
      {0, 0, {}, {}, {}, {}},
  };
  for (const Case &c : cases) {
    // The parenthesised constructor makes `c.inputs` copies of i32. The results are none-typed, so
    // the names are seen not to depend on the type.
    FunctionType type = builder.getFunctionType(
        SmallVector<Type>(c.inputs, i32), SmallVector<Type>(c.results, none));
    // These references point into the strings of `c`, which outlive the call that builds the
    // attributes.
    std::vector<StringRef> argNames(c.argNames.begin(), c.argNames.end());
    std::vector<StringRef> resNames(c.resNames.begin(), c.resNames.end());
    auto func = FuncOp::create(
        builder, loc, "f", type,
        {builder.getNamedAttr("argNames", builder.getStrArrayAttr(argNames)),
         builder.getNamedAttr("resNames", builder.getStrArrayAttr(resNames))});
    func.resolveArgAndResNames();
    EXPECT_EQ(names(func, "argNames"), c.expectedArgs);
    EXPECT_EQ(names(func, "resNames"), c.expectedResults);
    // Each round uses the symbol name "f" again, so the function goes before the next one is
    // built.
    func.erase();
  }
}

TEST_F(FuncOpTest, ResolveFillsMissingArrays) {
  auto func = FuncOp::create(builder, loc, "f",
                             builder.getFunctionType({i32}, {i32, i32}));
  // Two ways of having no usable array: `argNames` is gone, and `resNames` holds a string instead
  // of an array. The string "x" is not kept as a name; the result names start afresh at "out0".
  func->removeDiscardableAttr("argNames");
  func->setDiscardableAttr("resNames", builder.getStringAttr("x"));
  func.resolveArgAndResNames();
  EXPECT_EQ(names(func, "argNames"), std::vector<std::string>{"in0"});
  EXPECT_EQ(names(func, "resNames"),
            (std::vector<std::string>{"out0", "out1"}));
}

//===----------------------------------------------------------------------===//
// Accessors and interfaces
//===----------------------------------------------------------------------===//

TEST_F(FuncOpTest, Properties) {
  auto func = FuncOp::create(builder, loc, "f",
                             builder.getFunctionType({i32}, {}));
  FunctionType other = builder.getFunctionType({}, {i32});
  func.setFunctionType(other);
  EXPECT_EQ(func.getFunctionTypeAttr(), TypeAttr::get(other));

  // One empty dictionary, so one entry. The signature has no inputs by now, but the setters are
  // only asked to store the attribute and nothing is verified here.
  auto argAttrs = builder.getArrayAttr({builder.getDictionaryAttr({})});
  auto argIface = llvm::cast<ArgAndResultAttrsOpInterface>(func.getOperation());
  argIface.setArgAttrsAttr(argAttrs);
  EXPECT_EQ(func.getArgAttrs(), std::optional<ArrayAttr>(argAttrs));
  EXPECT_EQ(func.getProperties().arg_attrs, argAttrs);
  // The same attribute serves for the results, which shows that both setters write to separate
  // properties: removing the argument attributes below leaves this one in place.
  argIface.setResAttrsAttr(argAttrs);
  EXPECT_EQ(argIface.getResAttrsAttr(), argAttrs);
  // Removal hands back the old attribute and leaves the property null, which the accessor then
  // turns into nullopt.
  EXPECT_EQ(argIface.removeArgAttrsAttr(), argAttrs);
  EXPECT_EQ(func.getArgAttrs(), std::nullopt);
  EXPECT_EQ(argIface.removeResAttrsAttr(), argAttrs);
  EXPECT_FALSE(func.getProperties().res_attrs);
}

TEST_F(FuncOpTest, CallableAndFunctionInterfaces) {
  FunctionType type = builder.getFunctionType({i32, none}, {none});
  auto func = FuncOp::create(builder, loc, "f", type);

  auto callable = llvm::cast<CallableOpInterface>(func.getOperation());
  // The function has no body, yet the callable region is the address of its empty region and not
  // null.
  EXPECT_EQ(callable.getCallableRegion(), &func.getBody());
  EXPECT_EQ(callable.getArgumentTypes(), type.getInputs());
  EXPECT_EQ(callable.getResultTypes(), type.getResults());

  auto function = llvm::cast<FunctionOpInterface>(func.getOperation());
  EXPECT_EQ(function.getFunctionType(), type);
  // Only computes a type from the given inputs and results. Types are uniqued in the context, so
  // an equal signature compares equal.
  EXPECT_EQ(function.cloneTypeWith({none}, {i32, i32}),
            builder.getFunctionType({none}, {i32, i32}));
  FunctionType other = builder.getFunctionType({}, {});
  // Writes through the interface and reads through the operation, so both must use the same
  // property.
  function.setFunctionTypeAttr(TypeAttr::get(other));
  EXPECT_EQ(func.getFunctionType(), other);

  auto symbol = llvm::cast<SymbolOpInterface>(func.getOperation());
  EXPECT_EQ(symbol.getName(), "f");
  EXPECT_FALSE(symbol.isOptionalSymbol());
  // Having no body does not make the function a declaration for the symbol interface. Code that
  // needs that distinction has to ask isExternal().
  EXPECT_FALSE(symbol.isDeclaration());
  // No visibility attribute was set, and a symbol without one counts as public.
  EXPECT_TRUE(symbol.isPublic());

  auto regionKind = llvm::cast<RegionKindInterface>(func.getOperation());
  // In a graph region an operation may use a value that is defined later in the block, hence no
  // SSA dominance.
  EXPECT_EQ(regionKind.getRegionKind(0), RegionKind::Graph);
  EXPECT_FALSE(regionKind.hasSSADominance(0));

  EXPECT_EQ(llvm::cast<OpAsmOpInterface>(func.getOperation()).getDefaultDialect(), "pulvo");
  EXPECT_TRUE(func->hasTrait<OpTrait::IsIsolatedFromAbove>());
}

TEST_F(FuncOpTest, IsolatedFromAbove) {
  // Both functions get complete name arrays, so that a name mismatch cannot be reported ahead of
  // the isolation error.
  auto source = FuncOp::create(builder, loc, "source",
                               builder.getFunctionType({i32}, {}),
                               {builder.getNamedAttr(
                                   "argNames", builder.getStrArrayAttr({"a"}))});
  addBody(source);
  auto user = FuncOp::create(builder, loc, "user",
                             builder.getFunctionType({}, {i32}),
                             {builder.getNamedAttr(
                                 "resNames", builder.getStrArrayAttr({"r"}))});
  Block *entry = user.addEntryBlock();
  builder.setInsertionPointToEnd(entry);
  // The value has the result type i32 that `user` declares; its only fault is that it belongs to
  // another function.
  ReturnOp::create(builder, loc, source.getArgument(0));
  EXPECT_TRUE(failed(verify(*module)));
  std::vector<std::string> reported = take();
  // Must be fatal, since the next check reads element 0. Only that first message is compared,
  // whatever follows it.
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported[0], "'pulvo.return' op using value defined outside the "
                         "region");
}

//===----------------------------------------------------------------------===//
// ReturnOp
//===----------------------------------------------------------------------===//

TEST_F(FuncOpTest, ReturnOutsideAFunction) {
  // No block at all: the parent check and the operation's own check fail.
  OwningOpRef<ReturnOp> ret = ReturnOp::create(builder, loc, ValueRange());
  // Unlinks the return from the module without destroying it. The owning reference is then its
  // sole owner; if it stayed linked, the module would destroy it as well.
  ret->getOperation()->remove();
  // Calls only the operation's own check. The full verifier below runs the trait checks before it,
  // so there the interface message appears instead.
  EXPECT_TRUE(failed(ret->verify()));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.return' op must have a pulvo.func parent"});
  EXPECT_TRUE(failed(verify(*ret)));
  EXPECT_EQ(take(),
            std::vector<std::string>{
                "'pulvo.return' op expects parent op to be of the interface "
                "parent type required by the given op type"});
}

TEST_F(FuncOpTest, ReturnBuilders) {
  auto func = FuncOp::create(
      builder, loc, "f", builder.getFunctionType({i32, i32}, {i32, i32}),
      {builder.getNamedAttr("argNames", builder.getStrArrayAttr({"a", "b"})),
       builder.getNamedAttr("resNames", builder.getStrArrayAttr({"x", "y"}))});
  Block *entry = func.addEntryBlock();
  builder.setInsertionPointToEnd(entry);
  ValueRange args = entry->getArguments();

  // The generic forms add the result types they are given; verification
  // then rejects them.
  auto withResult = ReturnOp::create(
      builder, loc, TypeRange{i32}, args,
      {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(withResult->getNumResults(), 1u);
  EXPECT_TRUE(withResult->hasAttr("tag"));
  EXPECT_EQ(withResult.getOpOperands().size(), 2u);
  EXPECT_TRUE(failed(verify(*module)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.return' op requires zero results"});
  // Leaves the block empty again, so that the next return is its only terminator.
  withResult.erase();

  ImplicitLocOpBuilder implicit(loc, builder);
  auto generic = ReturnOp::create(implicit, TypeRange(), args,
                                  ReturnOp::Properties(),
                                  {builder.getNamedAttr("t", builder.getUnitAttr())});
  EXPECT_EQ(generic.getOpOperands().size(), 2u);
  EXPECT_TRUE(generic->hasAttr("t"));
  // The operands form a single variadic group that starts at 0 and has length 2.
  EXPECT_EQ(generic.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>(0, 2)));
  EXPECT_TRUE(succeeded(verify(*module)));

  // The mutable range covers all operands.
  generic.getOpOperandsMutable().assign(args[0]);
  EXPECT_EQ(generic->getNumOperands(), 1u);
  EXPECT_TRUE(failed(verify(*module)));
  EXPECT_EQ(take(),
            std::vector<std::string>{"'pulvo.return' op has 1 operands, but "
                                     "enclosing function returns 2"});
}

} // namespace
