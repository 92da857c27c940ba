//===- InstanceOpTest.cpp - Instances and channel instances ---------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/IR/SymbolTable.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace korvu;
using namespace korvu::pulvo;

namespace {

// Tests the two operations that instantiate a function: their builders, call interface and symbol
// checks. The helpers put callees at module level and restore the builder, so a test moves it into
// a function body itself before it builds an instance. Symbol checks look the callee up by name,
// so the function must be in the module by then. `symbolUses` runs that check alone and returns
// its messages, which allows instances that the full verifier would reject for other reasons. The
// XAL fixture adds a function whose arguments supply clock, reset and channel values.
class InstanceTestBase : public pulvo_test::PulvoTest {
protected:
  InstanceTestBase() {
    loc = FileLineColLoc::get(&context, "inst", 1, 1);
    keepDiagnostics();
  }

  /// An external function.
  FuncOp declare(StringRef name, TypeRange inputs, TypeRange results) {
    // The builder often stands inside a function body when this is called. The guard lets the new
    // function go to the end of the module while the caller goes on where it was.
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(module->getBody());
    // The name arrays stay empty, which the verifier accepts as long as the function has no body.
    return FuncOp::create(builder, loc, name,
                          builder.getFunctionType(inputs, results));
  }

  /// A function with a body whose arguments have the given types and that
  /// holds only a return; the builder stays where it was.
  FuncOp define(StringRef name, TypeRange inputs, TypeRange results) {
    OpBuilder::InsertionGuard guard(builder);
    // Leaves the builder inside the new body, which is where the return goes; the guard then
    // undoes the move.
    FuncOp func = makeFunc(inputs, results, name);
    // Has no operands, so the function verifies only with an empty `results`, as the callers here
    // pass.
    ReturnOp::create(builder, loc, ValueRange());
    return func;
  }

  /// Verifies the symbol uses of `op` directly.
  std::vector<std::string> symbolUses(SymbolUserOpInterface op) {
    // A new collection for each call, so no cached symbol table can miss functions that were added
    // or changed since the last one.
    SymbolTableCollection symbolTable;
    LogicalResult result = op.verifySymbolUses(symbolTable);
    std::vector<std::string> reported = take();
    // Failure and message must come together: a silent failure or a message with success fails the
    // test here.
    EXPECT_EQ(failed(result), !reported.empty());
    return reported;
  }
};

//===----------------------------------------------------------------------===//
// InstanceOp
//===----------------------------------------------------------------------===//

using InstanceOpTest = InstanceTestBase;

TEST_F(InstanceOpTest, BuildFromFunction) {
  FuncOp callee = declare("adder", {i32, i32}, {i32, none});
  FuncOp top = define("top", {i32, i32}, {});
  // The body already ends in its return, so the instance has to go in front of it.
  builder.setInsertionPointToStart(&top.front());
  auto inst = InstanceOp::create(builder, loc, callee, top.getArguments());
  EXPECT_EQ(inst.getModule(), "adder");
  EXPECT_EQ(inst.getModuleAttr(), FlatSymbolRefAttr::get(&context, "adder"));
  // Built from a function, the instance takes the result types as they are. The callee already
  // ends in none, and no second one is added.
  EXPECT_EQ(inst->getResultTypes(), callee.getFunctionType().getResults());
  EXPECT_EQ(inst.getOpOperands(), top.getArguments());
  EXPECT_EQ(inst.getModuleType(), callee.getFunctionType());
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(take().empty());
}

TEST_F(InstanceOpTest, BuildFromReferenceAddsANoneResult) {
  // Two callees that differ only in the trailing none result, so the same result list {i32} fits
  // one and not the other once the builder has extended it.
  declare("both", {i32}, {i32, none});
  declare("one", {i32}, {i32});
  FuncOp top = define("top", {i32}, {});
  builder.setInsertionPointToStart(&top.front());

  auto inst = InstanceOp::create(builder, loc,
                                 FlatSymbolRefAttr::get(&context, "both"),
                                 TypeRange{i32}, top.getArguments());
  // The caller passed {i32} and the builder appended none, which agrees with `both`.
  EXPECT_EQ(inst->getResultTypes(), (SmallVector<Type>{i32, none}));
  EXPECT_EQ(inst.getModuleType(), builder.getFunctionType({i32}, {i32, none}));
  EXPECT_TRUE(symbolUses(inst).empty());

  // The name form builds the same.
  ImplicitLocOpBuilder implicit(loc, builder);
  auto named = InstanceOp::create(implicit, "one", TypeRange{i32},
                                  top.getArguments());
  EXPECT_EQ(named.getModuleAttr(), FlatSymbolRefAttr::get(&context, "one"));
  EXPECT_EQ(named->getResultTypes(), (SmallVector<Type>{i32, none}));
  // `one` has 1 result but the instance has 2 (i32 and none). The builder never looks at the
  // callee, so the mismatch shows up only in the symbol check.
  EXPECT_EQ(symbolUses(named),
            std::vector<std::string>{"'pulvo.instance' op incorrect number of "
                                     "results for the referenced pulvo "
                                     "function"});
}

TEST_F(InstanceOpTest, NestedReferenceIsNotStored) {
  FuncOp top = define("top", {}, {});
  builder.setInsertionPointToStart(&top.front());
  auto nested = SymbolRefAttr::get(&context, "a",
                                   {FlatSymbolRefAttr::get(&context, "b")});
  auto inst = InstanceOp::create(builder, loc, nested, TypeRange(),
                                 ValueRange());
  // The property holds flat references only. The nested @a::@b is dropped and leaves it null, so
  // the call interface has no callee to offer either.
  EXPECT_FALSE(inst.getProperties().module);
  EXPECT_FALSE(llvm::cast<CallOpInterface>(inst.getOperation())
                   .getCallableForCallee());
  EXPECT_TRUE(failed(verify(*module)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.instance' op requires attribute 'module'"});
  // Asked directly, the symbol check reports the same instead of failing
  // on the missing reference.
  EXPECT_EQ(symbolUses(inst), std::vector<std::string>{
                                  "'pulvo.instance' op requires attribute "
                                  "'module'"});
}

TEST_F(InstanceOpTest, CallInterface) {
  FuncOp callee = define("callee", {i32, i32}, {});
  declare("other", {i32, i32}, {});
  FuncOp top = define("top", {i32, i32}, {});
  builder.setInsertionPointToStart(&top.front());
  auto inst = InstanceOp::create(builder, loc, callee, top.getArguments());
  auto call = llvm::cast<CallOpInterface>(inst.getOperation());

  // The callee is a union of symbol and value, so the symbol has to be picked out before it can be
  // compared.
  EXPECT_EQ(llvm::dyn_cast_if_present<SymbolRefAttr>(
                call.getCallableForCallee()),
            FlatSymbolRefAttr::get(&context, "callee"));
  EXPECT_EQ(call.getArgOperands(), top.getArguments());
  EXPECT_EQ(call.getArgOperandsMutable().size(), 2u);
  // Resolving goes through the symbol name to the function itself, with and without a table
  // collection passed in.
  EXPECT_EQ(call.resolveCallable(), callee.getOperation());
  SymbolTableCollection symbolTable;
  EXPECT_EQ(call.resolveCallableInTable(&symbolTable), callee.getOperation());

  call.setCalleeFromCallable(FlatSymbolRefAttr::get(&context, "other"));
  EXPECT_EQ(inst.getModule(), "other");
  // A value is no callee: nothing changes.
  call.setCalleeFromCallable(top.getArgument(0));
  EXPECT_EQ(inst.getModule(), "other");
  // Takes a plain string and must store a reference that resolves again.
  inst.setModule("callee");
  EXPECT_EQ(call.resolveCallable(), callee.getOperation());

  // No argument or result attributes are kept.
  EXPECT_FALSE(call.getArgAttrsAttr());
  EXPECT_FALSE(call.getResAttrsAttr());
  // The setter is accepted but has no effect, so the getter still gives null and the removal has
  // nothing to return.
  call.setArgAttrsAttr(builder.getArrayAttr({builder.getDictionaryAttr({})}));
  EXPECT_FALSE(call.getArgAttrsAttr());
  EXPECT_FALSE(call.removeArgAttrsAttr());
  EXPECT_FALSE(call.removeResAttrsAttr());

  // The mutable range covers all operands.
  inst.getOpOperandsMutable().erase(0);
  EXPECT_EQ(inst->getNumOperands(), 1u);
  EXPECT_EQ(inst.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>(0, 1)));
  EXPECT_EQ(inst.getODSResultIndexAndLength(0),
            (std::pair<unsigned, unsigned>(0, 0)));
}

TEST_F(InstanceOpTest, SymbolUses) {
  declare("f", {i32, i32}, {i32});
  FuncOp bad = declare("bad", {}, {});
  // Replaces the signature by a type attribute that holds i32. The symbol is still found, but it
  // has no function type to compare with.
  bad.getProperties().function_type = TypeAttr::get(i32);
  FuncOp top = define("top", {i32, i16}, {});
  builder.setInsertionPointToStart(&top.front());
  // One i32 and one i16 value, so a row can break the type of operand 1 alone.
  Value a = top.getArgument(0), b = top.getArgument(1);

  // An empty message means that the check succeeds. Counts are tested apart from types: `f` with
  // {a} has 1 operand instead of 2, while {a, b} has the right count but i16 at index 1. The row
  // for `top` refers to the function that contains the instance, which the symbol check accepts.
  struct Case {
    StringRef module;
    SmallVector<Value> operands;
    SmallVector<Type> results;
    std::string message;
  } cases[] = {
      {"f", {a, a}, {i32}, ""},
      {"nope", {a, a}, {i32},
       "'pulvo.instance' op 'nope' does not reference a valid pulvo function"},
      {"top", {a, b}, {}, ""},
      // A function without a signature is no valid target either.
      {"bad", {}, {},
       "'pulvo.instance' op 'bad' does not reference a valid pulvo function"},
      {"f", {a}, {i32},
       "'pulvo.instance' op incorrect number of operands for the referenced "
       "pulvo function"},
      {"f", {a, b}, {i32},
       "'pulvo.instance' op operand type mismatch: expected operand type "
       "'i32', but provided 'i16' for operand number 1"},
      {"f", {a, a}, {},
       "'pulvo.instance' op incorrect number of results for the referenced "
       "pulvo function"},
      {"f", {a, a}, {none},
       "'pulvo.instance' op result type mismatch: expected result type "
       "'i32', but provided 'none' for result number 0"},
  };
  for (const Case &c : cases) {
    // Built from a raw state because the builders that take a reference append a none result. Here
    // the result list must be exactly the one in the row.
    OperationState state(loc, InstanceOp::getOperationName());
    state.addOperands(c.operands);
    state.addTypes(c.results);
    // Sets the property directly, so no attribute conversion is involved.
    state.getOrAddProperties<InstanceOp::Properties>().module =
        FlatSymbolRefAttr::get(&context, c.module);
    auto inst = llvm::cast<InstanceOp>(builder.create(state));
    std::vector<std::string> expected;
    if (!c.message.empty())
      expected.push_back(c.message);
    EXPECT_EQ(symbolUses(inst), expected) << c.message;
    inst.erase();
  }
}

//===----------------------------------------------------------------------===//
// XALInstanceOp
//===----------------------------------------------------------------------===//

class XALInstanceOpTest : public InstanceTestBase {
protected:
  XALInstanceOpTest() {
    // The base constructor has already set the location and started capturing diagnostics.
    clock = builder.getType<murn::ClockType>();
    chan32 = xal::ChannelType::get(&context, i32);
    chan16 = xal::ChannelType::get(&context, i16);
    // A function whose arguments serve as the values of the tests.
    values = define("values", {clock, i1, chan32, chan32, chan16, i32}, {});
    // In front of the return, so instances built by the tests keep the block well formed.
    builder.setInsertionPointToStart(&values.front());
  }

  Value arg(unsigned i) { return values.getArgument(i); }

  Type clock, chan32, chan16;
  FuncOp values;
};

TEST_F(XALInstanceOpTest, Builders) {
  // The callee works on plain i32 while the instance passes channels of i32. The check compares
  // the element type of a channel with the type in the signature.
  FuncOp adder = declare("adder", {i32, i32}, {i32});
  auto inst = XALInstanceOp::create(
      builder, loc, TypeRange{chan32}, FlatSymbolRefAttr::get(&context, "adder"),
      builder.getStringAttr("adder0"), arg(0), arg(1),
      ValueRange{arg(2), arg(3)});
  EXPECT_EQ(inst.getModule(), "adder");
  EXPECT_EQ(inst.getInstName(), "adder0");
  EXPECT_EQ(inst.getClk(), arg(0));
  EXPECT_EQ(inst.getRst(), arg(1));
  EXPECT_EQ(inst->getNumOperands(), 4u);
  EXPECT_EQ(inst->getResultTypes(), TypeRange{chan32});
  EXPECT_TRUE(succeeded(verify(*module)));

  // Groups: clock, reset, channels.
  EXPECT_EQ(inst.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>(0, 1)));
  EXPECT_EQ(inst.getODSOperandIndexAndLength(1),
            (std::pair<unsigned, unsigned>(1, 1)));
  EXPECT_EQ(inst.getODSOperandIndexAndLength(2),
            (std::pair<unsigned, unsigned>(2, 2)));
  EXPECT_EQ(inst.getODSResultIndexAndLength(0),
            (std::pair<unsigned, unsigned>(0, 1)));
  // The adaptor has to compute the same groups without going through the operation's own
  // accessors.
  XALInstanceOpAdaptor adaptor(inst);
  EXPECT_EQ(adaptor.getODSOperandIndexAndLength(2),
            (std::pair<unsigned, unsigned>(2, 2)));

  // The call operands are the channels alone.
  auto call = llvm::cast<CallOpInterface>(inst.getOperation());
  EXPECT_EQ(call.getArgOperands(), (ValueRange{arg(2), arg(3)}));
  // Two of the four operands: clock and reset belong to the instance and not to the call.
  EXPECT_EQ(call.getArgOperandsMutable().size(), 2u);
  EXPECT_EQ(inst.getOpOperandsMutable().size(), 2u);
  EXPECT_EQ(llvm::dyn_cast_if_present<SymbolRefAttr>(
                call.getCallableForCallee()),
            FlatSymbolRefAttr::get(&context, "adder"));
  EXPECT_EQ(call.resolveCallable(), adder.getOperation());
  EXPECT_FALSE(call.getArgAttrsAttr());
  EXPECT_FALSE(call.getResAttrsAttr());

  ImplicitLocOpBuilder implicit(loc, builder);
  // No function named `sink` is declared. Building does not look the symbol up, and the module is
  // not verified after this point.
  auto named = XALInstanceOp::create(implicit, TypeRange(), "sink", "s0",
                                     arg(0), arg(1), ValueRange());
  EXPECT_EQ(named.getModuleAttr(), FlatSymbolRefAttr::get(&context, "sink"));
  EXPECT_EQ(named.getInstNameAttr(), builder.getStringAttr("s0"));
  named.setModule("adder");
  named.setInstName("a1");
  EXPECT_EQ(named.getModuleAttr(), FlatSymbolRefAttr::get(&context, "adder"));
  EXPECT_EQ(named.getInstName(), "a1");
}

TEST_F(XALInstanceOpTest, GenericBuilders) {
  declare("adder", {i32}, {i32});
  // This form gets a flat operand list in group order: clock, reset, then channels. `module` and
  // `instName` move from the attribute list into the properties, while `tag` stays discardable.
  auto inst = XALInstanceOp::create(
      builder, loc, TypeRange{chan32}, ValueRange{arg(0), arg(1), arg(2)},
      {builder.getNamedAttr("module", FlatSymbolRefAttr::get(&context, "adder")),
       builder.getNamedAttr("instName", builder.getStringAttr("i")),
       builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(inst.getModule(), "adder");
  EXPECT_EQ(inst.getInstName(), "i");
  EXPECT_TRUE(inst->hasAttr("tag"));
  // Makes sure the reference was moved and not stored twice.
  EXPECT_FALSE(inst->getDiscardableAttr("module"));
  EXPECT_TRUE(succeeded(verify(*module)));

  // Without attributes nothing is converted: the properties stay empty.
  auto bare = XALInstanceOp::create(builder, loc, TypeRange(),
                                    ValueRange{arg(0), arg(1)});
  EXPECT_FALSE(bare.getProperties().module);
  EXPECT_FALSE(bare.getProperties().instName);
  // It lacks its required properties and would make the verification at the end of the test fail.
  bare.erase();

  XALInstanceOp::Properties props;
  props.module = FlatSymbolRefAttr::get(&context, "adder");
  props.instName = builder.getStringAttr("j");
  // The properties come as a ready object, so the attribute list carries only what is discardable.
  auto withProps = XALInstanceOp::create(
      builder, loc, TypeRange{chan32}, ValueRange{arg(0), arg(1), arg(3)},
      props, {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(withProps.getProperties(), props);
  EXPECT_TRUE(withProps->hasAttr("tag"));
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(take().empty());
}

using XALInstanceOpDeathTest = XALInstanceOpTest;

// Each statement runs in a child process, so the abort does not end the test run and this module
// stays unchanged. A string is no symbol reference and an integer no string, so both conversions
// fail. googletest runs suites whose names end in DeathTest before the others.
TEST_F(XALInstanceOpDeathTest, WrongKindInAttributeListIsFatal) {
  EXPECT_DEATH(
      XALInstanceOp::create(
          builder, loc, TypeRange(), ValueRange{arg(0), arg(1)},
          {builder.getNamedAttr("module", builder.getStringAttr("adder"))}),
      "Property conversion failed\\.");
  EXPECT_DEATH(
      XALInstanceOp::create(
          builder, loc, TypeRange(), ValueRange{arg(0), arg(1)},
          {builder.getNamedAttr("instName", builder.getI32IntegerAttr(0))}),
      "Property conversion failed\\.");
}

TEST_F(XALInstanceOpTest, SymbolUses) {
  declare("f", {i32, i32}, {i32});
  // Mixed widths, so that a row can be right at index 0 and wrong at index 1.
  declare("g", {i32, i16}, {i32, i16});
  Type chanNone = xal::ChannelType::get(&context, none);
  // A type is checked in two steps, first that it is a channel and then its element type, and each
  // step has its own message. Operand numbers count channels only: in the `g` row with {arg(2),
  // arg(3)} the wrong one is number 1, although it is operand 3 of the operation.
  struct Case {
    StringRef module;
    SmallVector<Value> channels;
    SmallVector<Type> results;
    std::string message;
  } cases[] = {
      {"f", {arg(2), arg(3)}, {chan32}, ""},
      {"g", {arg(2), arg(4)}, {chan32, chan16}, ""},
      {"nope", {}, {},
       "'pulvo.xal_instance' op 'nope' does not reference a valid pulvo "
       "function"},
      {"f", {arg(2)}, {chan32},
       "'pulvo.xal_instance' op incorrect number of operands for the "
       "referenced pulvo function"},
      // Operands that are no channels, as a caller may hand over before
      // verification.
      {"f", {arg(5), arg(3)}, {chan32},
       "'pulvo.xal_instance' op operand type mismatch: expected channel "
       "type, but provided 'i32' for operand number 0"},
      {"g", {arg(2), arg(3)}, {chan32, chan16},
       "'pulvo.xal_instance' op operand type mismatch: expected operand type "
       "'i16', but provided '!xal.channel<i32>' for operand number 1"},
      {"f", {arg(2), arg(3)}, {},
       "'pulvo.xal_instance' op incorrect number of results for the "
       "referenced pulvo function"},
      {"f", {arg(2), arg(3)}, {i32},
       "'pulvo.xal_instance' op result type mismatch: expected channel type, "
       "but provided 'i32' for result number 0"},
      {"g", {arg(2), arg(4)}, {chan32, chanNone},
       "'pulvo.xal_instance' op result type mismatch: expected result type "
       "'i16', but provided '!xal.channel<none>' for result number 1"},
  };
  for (const Case &c : cases) {
    // Unlike the plain instance, this builder adds no none result, so the result list of a row is
    // used unchanged.
    auto inst = XALInstanceOp::create(builder, loc, c.results, c.module, "i",
                                      arg(0), arg(1), c.channels);
    std::vector<std::string> expected;
    if (!c.message.empty())
      expected.push_back(c.message);
    EXPECT_EQ(symbolUses(inst), expected) << c.message;
    inst.erase();
  }
}

TEST_F(XALInstanceOpTest, VerifiesOutsideAFunction) {
  declare("f", {}, {});
  // Values at module level come from an unregistered operation.
  context.allowUnregisteredDialects();
  // Leaves the body of the fixture's function, where the constructor had put the builder.
  builder.setInsertionPointToEnd(module->getBody());
  OperationState source(loc, "test.source");
  source.addTypes({clock, i1});
  // Hides the fixture's function of the same name; from here on `values` is the operation that
  // yields clock and reset.
  Operation *values = builder.create(source);
  auto inst = XALInstanceOp::create(builder, loc, TypeRange(), "f", "top",
                                    values->getResult(0), values->getResult(1),
                                    ValueRange());
  // The parent is the module itself, and verification still succeeds: this operation does not need
  // a function around it, as the plain instance does.
  EXPECT_EQ(inst->getParentOp(), module->getOperation());
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(take().empty());
}

} // namespace
