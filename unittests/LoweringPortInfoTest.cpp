//===- LoweringPortInfoTest.cpp - Legal types, channels, port lists -------===//

#include "PulvoTestSupport.h"

#include "pulvo/PulvoUtils.h"

#include "mlir/AsmParser/AsmParser.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace korvu;
using namespace korvu::pulvo;

namespace {

// Checks how types and operations become hardware port lists. A plain type is first made legal and
// then wrapped in a channel, and an operation's port names are combined with types given by the
// caller into a list of inputs, then clock and reset where the operation has them, then outputs.
// `describe` flattens such a list to text so that expected lists can be written as strings. The
// failing cases expect one diagnostic together with an empty list. The tests at the end cover the
// struct, in-out and port list types themselves.
class PortInfoTest : public pulvo_test::DataflowOpTest {
protected:
  // Expected types are written as `!ryv.struct<...>` text and some tests build ryv types directly,
  // so the dialect has to be present in this context.
  PortInfoTest() { context.getOrLoadDialect<ryv::RyvDialect>(); }

  // A text that does not parse is reported with its source and returned as a null type, so the
  // calling test goes on to its own comparison.
  Type parseType(llvm::StringRef text) {
    Type type = mlir::parseType(text, &context);
    EXPECT_TRUE(type) << text.str();
    return type;
  }

  /// `ports` as "name:type:direction:number" entries.
  static std::vector<std::string> describe(const ryv::ModulePortList &ports) {
    std::vector<std::string> out;
    for (const ryv::PortInfo &port : ports) {
      std::string text;
      llvm::raw_string_ostream os(text);
      // The direction is printed as its number: 0 for an input, 1 for an output and 2 for in-out.
      // A first i32 input thus reads "in0:!xal.channel<i32>:0:0".
      os << port.getName() << ":" << port.type << ":"
         << static_cast<unsigned>(port.dir) << ":" << port.argNum;
      out.push_back(text);
      // Every port that goes through here must have neither attributes nor a location, so each
      // test using `describe` checks this as well.
      EXPECT_FALSE(port.attrs);
      EXPECT_FALSE(port.loc);
    }
    return out;
  }
};

//===----------------------------------------------------------------------===//
// toValidType and xalWrapper
//===----------------------------------------------------------------------===//

TEST_F(PortInfoTest, ValidTypes) {
  // Tuple elements become fields named by position, and the conversion goes down into nested
  // types: `tuple<index, none>` gives field0 as i64 and field1 as i0. A struct keeps its field
  // names and their order. A channel is returned as it is, even with an index inside.
  const std::pair<const char *, const char *> cases[] = {
      {"index", "i64"},
      {"none", "i0"},
      {"i32", "i32"},
      {"f32", "f32"},
      {"!xal.channel<index>", "!xal.channel<index>"},
      {"tuple<index, none>", "!ryv.struct<field0: i64, field1: i0>"},
      {"tuple<tuple<i8>>", "!ryv.struct<field0: !ryv.struct<field0: i8>>"},
      {"tuple<tuple<index>, i1>",
       "!ryv.struct<field0: !ryv.struct<field0: i64>, field1: i1>"},
      {"!ryv.struct<a: index>", "!ryv.struct<a: i64>"},
      {"!ryv.struct<b: tuple<none>, a: i2>",
       "!ryv.struct<b: !ryv.struct<field0: i0>, a: i2>"},
      {"tuple<>", "!ryv.struct<>"},
      {"!ryv.struct<>", "!ryv.struct<>"},
  };
  for (auto [input, expected] : cases)
    EXPECT_EQ(toValidType(parseType(input)), parseType(expected)) << input;
}

TEST_F(PortInfoTest, ChannelWrapping) {
  // Other types are made legal before they are wrapped, so index gives a channel of i64. A channel
  // is not wrapped a second time.
  const std::pair<const char *, const char *> cases[] = {
      {"!xal.channel<index>", "!xal.channel<index>"},
      {"none", "!xal.channel<i0>"},
      {"index", "!xal.channel<i64>"},
      {"i32", "!xal.channel<i32>"},
      {"tuple<index>", "!xal.channel<!ryv.struct<field0: i64>>"},
      {"tuple<tuple<none>, i8>",
       "!xal.channel<!ryv.struct<field0: !ryv.struct<field0: i0>, "
       "field1: i8>>"},
      {"!ryv.struct<x: index>", "!xal.channel<!ryv.struct<x: i64>>"},
  };
  for (auto [input, expected] : cases)
    EXPECT_EQ(xalWrapper(parseType(input)), parseType(expected)) << input;
}

// A plain test with its own context, because the fixture's constructor would already have loaded
// ryv.
TEST(PortInfoContextTest, StructsLoadTheirDialect) {
  // pulvo does not load ryv; making a struct must not need the caller to.
  MLIRContext context;
  context.getOrLoadDialect<PulvoDialect>();
  // If ryv were loaded at this point, the later check that wrapping loads it would prove nothing.
  ASSERT_FALSE(context.getLoadedDialect<ryv::RyvDialect>());
  Builder builder(&context);
  Type tuple = builder.getTupleType({builder.getIndexType()});
  auto channel = xalWrapper(tuple);
  EXPECT_TRUE(context.getLoadedDialect<ryv::RyvDialect>());
  auto structType = llvm::dyn_cast<ryv::StructType>(channel.getInner());
  ASSERT_TRUE(structType);
  // Fatal, because the next lines read element 0.
  ASSERT_EQ(structType.getElements().size(), 1u);
  EXPECT_EQ(structType.getElements()[0].name.getValue(), "field0");
  EXPECT_EQ(structType.getElements()[0].type, builder.getI64Type());
}

//===----------------------------------------------------------------------===//
// getPortInfoForOpTypes
//===----------------------------------------------------------------------===//

TEST_F(PortInfoTest, ForkGetsClockAndReset) {
  auto fork = ForkOp::create(builder, loc, a, 2u);
  // Clock and reset continue the input numbering, so after in0 they are 1 and 2. The outputs start
  // again at 0.
  ryv::ModulePortList ports =
      getPortInfoForOpTypes(fork, TypeRange{i32}, TypeRange{i32, i32});
  EXPECT_EQ(describe(ports),
            (std::vector<std::string>{
                "in0:!xal.channel<i32>:0:0", "clock:!murn.clock:0:1",
                "reset:i1:0:2", "out0:!xal.channel<i32>:1:0",
                "out1:!xal.channel<i32>:1:1"}));
  // The text form only shows how the type prints, so the type itself is compared too.
  EXPECT_EQ(ports[1].type, builder.getType<murn::ClockType>());
}

TEST_F(PortInfoTest, TypesComeFromTheCaller) {
  // The fork has an i32 operand and two results, but the caller passes index and a single none.
  // The list follows the caller, and the unused second output name is no error.
  auto fork = ForkOp::create(builder, loc, a, 2u);
  EXPECT_EQ(describe(getPortInfoForOpTypes(fork, TypeRange{index},
                                           TypeRange{none})),
            (std::vector<std::string>{"in0:!xal.channel<i64>:0:0",
                                      "clock:!murn.clock:0:1", "reset:i1:0:2",
                                      "out0:!xal.channel<i0>:1:0"}));
}

TEST_F(PortInfoTest, LazyForkHasNoClock) {
  // Without a clock the list goes straight from in0 to out0, with no reset either.
  auto lazy = LazyForkOp::create(builder, loc, a, 2u);
  EXPECT_EQ(describe(getPortInfoForOpTypes(lazy, TypeRange{i32},
                                           TypeRange{i32, i32})),
            (std::vector<std::string>{"in0:!xal.channel<i32>:0:0",
                                      "out0:!xal.channel<i32>:1:0",
                                      "out1:!xal.channel<i32>:1:1"}));
}

TEST_F(PortInfoTest, ConditionalBranchUsesItsPortNames) {
  // The branch needs an i1 condition and an i32 value, so it gets a function with those arguments.
  Block &body = makeFunc({i1, i32}, {}, "branching").front();
  auto branch = ConditionalBranchOp::create(builder, loc, body.getArgument(0),
                                            body.getArgument(1));
  EXPECT_EQ(describe(getPortInfoForOpTypes(branch, TypeRange{i1, i32},
                                           TypeRange{i32, i32})),
            (std::vector<std::string>{
                "cond:!xal.channel<i1>:0:0", "data:!xal.channel<i32>:0:1",
                "outTrue:!xal.channel<i32>:1:0",
                "outFalse:!xal.channel<i32>:1:1"}));
}

TEST_F(PortInfoTest, FunctionUsesItsNameArrays) {
  FuncOp callee = makeFunc({i32, i32}, {i32}, "named");
  // The names are set by hand to show that a function's ports are read from these arrays. With two
  // arguments, clock and reset move to 2 and 3.
  callee->setAttr("argNames", builder.getStrArrayAttr({"a", "b"}));
  callee->setAttr("resNames", builder.getStrArrayAttr({"out"}));
  EXPECT_EQ(describe(getPortInfoForOpTypes(callee, TypeRange{i32, i32},
                                           TypeRange{i32})),
            (std::vector<std::string>{
                "a:!xal.channel<i32>:0:0", "b:!xal.channel<i32>:0:1",
                "clock:!murn.clock:0:2", "reset:i1:0:3",
                "out:!xal.channel<i32>:1:0"}));
}

TEST_F(PortInfoTest, ExternalFunctionWithResolvedNames) {
  // Moves the builder out of any function body, so that the new function is added directly to the
  // module.
  builder.setInsertionPointToEnd(module->getBody());
  auto external = FuncOp::create(builder, loc, "ext",
                                 builder.getFunctionType({none}, {none}));
  // The function was created without names, and this call supplies the in0 and out0 expected
  // below.
  external.resolveArgAndResNames();
  EXPECT_EQ(describe(getPortInfoForOpTypes(external, TypeRange{none},
                                           TypeRange{none})),
            (std::vector<std::string>{
                "in0:!xal.channel<i0>:0:0", "clock:!murn.clock:0:1",
                "reset:i1:0:2", "out0:!xal.channel<i0>:1:0"}));
}

TEST_F(PortInfoTest, ChannelInstanceGetsDefaultNames) {
  OwningOpRef<ModuleOp> parsed = parseSourceString<ModuleOp>(
      R"(pulvo.func @adder(i32, i32) -> i32
         pulvo.func @top(%c: !murn.clock, %r: i1, %x: !xal.channel<i32>,
                         %y: !xal.channel<i32>) -> !xal.channel<i32> {
           %o = pulvo.xal_instance @adder "adder0" clk %c rst %r(%x, %y)
               : (!xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>
           return %o : !xal.channel<i32>
         })",
      &context);
  ASSERT_TRUE(parsed);
  Operation *instance = nullptr;
  // The module holds a single channel instance, so the walk leaves exactly that one in `instance`.
  parsed->walk([&](XALInstanceOp op) { instance = op; });
  ASSERT_TRUE(instance);
  Type channel = xal::ChannelType::get(&context, i32);
  // Just the data types are passed in, although the instance also takes clock and reset as
  // operands. The names are the defaults, not the `%x` and `%y` of the caller, and types that are
  // already channels stay as they are.
  EXPECT_EQ(describe(getPortInfoForOpTypes(instance, TypeRange{channel, channel},
                                           TypeRange{channel})),
            (std::vector<std::string>{
                "in0:!xal.channel<i32>:0:0", "in1:!xal.channel<i32>:0:1",
                "clock:!murn.clock:0:2", "reset:i1:0:3",
                "out0:!xal.channel<i32>:1:0"}));
}

TEST_F(PortInfoTest, ClockWithoutOtherInputs) {
  auto fork = ForkOp::create(builder, loc, a, 1u);
  // With no data inputs the clock takes number 0 and the reset 1. The fork's own operand and
  // result do not appear because no types were given for them.
  EXPECT_EQ(describe(getPortInfoForOpTypes(fork, TypeRange{}, TypeRange{})),
            (std::vector<std::string>{"clock:!murn.clock:0:0",
                                      "reset:i1:0:1"}));
}

TEST_F(PortInfoTest, MoreTypesThanNamesFail) {
  auto fork = ForkOp::create(builder, loc, a, 1u);
  ryv::ModulePortList ports;
  // The fork has one input name, so the second type, at index 1, finds none. The list comes back
  // empty even though input 0 had a name.
  EXPECT_EQ(collectMessages([&] {
              ports = getPortInfoForOpTypes(fork, TypeRange{i32, i32},
                                            TypeRange{i32});
            }),
            std::vector<std::string>{
                "'pulvo.fork' op has no port name for input 1"});
  EXPECT_TRUE(ports.empty());
  // Here the inputs are fine and the failure comes at the second output. The ports gathered before
  // it are dropped too.
  EXPECT_EQ(collectMessages([&] {
              ports = getPortInfoForOpTypes(fork, TypeRange{i32},
                                            TypeRange{i32, i32});
            }),
            std::vector<std::string>{
                "'pulvo.fork' op has no port name for output 1"});
  EXPECT_TRUE(ports.empty());
}

TEST_F(PortInfoTest, BrokenFunctionNamesFail) {
  FuncOp callee = makeFunc({i32, i32}, {i32}, "broken");
  // Each attempt starts from a fresh list, so an empty one cannot be left over from the attempt
  // before. The caller compares the messages.
  auto attempt = [&] {
    ryv::ModulePortList ports;
    std::vector<std::string> all = collectMessages([&] {
      ports = getPortInfoForOpTypes(callee, TypeRange{i32, i32},
                                    TypeRange{i32});
    });
    EXPECT_TRUE(ports.empty());
    return all;
  };
  // Without the attribute the very first input has no name.
  callee->removeAttr("argNames");
  EXPECT_EQ(attempt(), std::vector<std::string>{
                           "'pulvo.func' op has no port name for input 0"});
  // One name for two inputs: input 0 is served and input 1 is reported.
  callee->setAttr("argNames", builder.getStrArrayAttr({"a"}));
  EXPECT_EQ(attempt(), std::vector<std::string>{
                           "'pulvo.func' op has no port name for input 1"});
  // The array is long enough this time, but its second element is an integer and does not count as
  // a name.
  callee->setAttr("argNames",
                  builder.getArrayAttr({builder.getStringAttr("a"),
                                        builder.getI32IntegerAttr(1)}));
  EXPECT_EQ(attempt(), std::vector<std::string>{
                           "'pulvo.func' op has no port name for input 1"});
  // Valid argument names are put back so that the attempt gets past the inputs. A plain string in
  // place of an array then gives no name for output 0.
  callee->setAttr("argNames", builder.getStrArrayAttr({"a", "b"}));
  callee->setAttr("resNames", builder.getStringAttr("out"));
  EXPECT_EQ(attempt(), std::vector<std::string>{
                           "'pulvo.func' op has no port name for output 0"});
}

//===----------------------------------------------------------------------===//
// ryv types and port lists
//===----------------------------------------------------------------------===//

TEST_F(PortInfoTest, StructTypesAreUniqued) {
  ryv::detail::FieldInfo fields[] = {{builder.getStringAttr("a"), i32},
                                     {builder.getStringAttr("b"), i1}};
  auto first = ryv::StructType::get(&context, fields);
  auto second = ryv::StructType::get(&context, fields);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.getElements(), llvm::ArrayRef(fields));
  // Field order is part of a struct's identity, so {b, a} is a different type from {a, b}.
  std::swap(fields[0], fields[1]);
  EXPECT_NE(ryv::StructType::get(&context, fields), first);
  // The overloads with and without a context must give the same uniqued type.
  auto inout = ryv::InOutType::get(i32);
  EXPECT_EQ(inout, ryv::InOutType::get(&context, i32));
  EXPECT_EQ(inout.getElementType(), i32);
}

TEST_F(PortInfoTest, PortListPutsInputsFirstAndUnwrapsInOut) {
  auto name = [&](llvm::StringRef text) { return builder.getStringAttr(text); };
  // `w` and `z` are declared as an input and an output but have an in-out type, which the list has
  // to resolve.
  ryv::PortInfo inputs[] = {
      {name("x"), i32, ryv::PortDirection::Input, 0, {}, {}},
      {name("w"), ryv::InOutType::get(i16), ryv::PortDirection::Input, 1, {},
       {}}};
  ryv::PortInfo outputs[] = {
      {name("y"), i64, ryv::PortDirection::Output, 0, {}, {}},
      {name("z"), ryv::InOutType::get(i1), ryv::PortDirection::Output, 1, {},
       {}}};
  // The list replaces an in-out type by its element type and sets the direction to 2, so `w`
  // becomes "w:i16:2:1". It keeps its place among the inputs and its number 1.
  ryv::ModulePortList ports(inputs, outputs);
  EXPECT_EQ(describe(ports),
            (std::vector<std::string>{"x:i32:0:0", "w:i16:2:1", "y:i64:1:0",
                                      "z:i1:2:1"}));
}

} // namespace
