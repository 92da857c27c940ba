//===- SourceSinkOpsTest.cpp - Sources, sinks and never -------------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

using namespace mlir;
using namespace korvu::pulvo;

namespace {

using SourceSinkOpsTest = pulvo_test::DataflowOpTest;

TEST_F(SourceSinkOpsTest, Builders) {
  ImplicitLocOpBuilder implicit(loc, builder);
  auto sink = SinkOp::create(builder, loc, a);
  EXPECT_EQ(sink->getNumResults(), 0u);
  EXPECT_EQ(sink.getOperand(), a);
  EXPECT_EQ(verifyMessage(sink), "");

  auto source = SourceOp::create(implicit, i32);
  auto sources = SourceOp::create(builder, loc, TypeRange{none});
  auto never = NeverOp::create(builder, loc, i64);
  auto nevers = NeverOp::create(implicit, TypeRange{none});
  EXPECT_EQ(source.getResult().getType(), i32);
  EXPECT_EQ(sources.getResult().getType(), none);
  EXPECT_EQ(never.getResult().getType(), i64);
  EXPECT_EQ(nevers.getResult().getType(), none);
  for (Operation *op : {source.getOperation(), sources.getOperation(),
                        never.getOperation(), nevers.getOperation()})
    EXPECT_EQ(verifyMessage(op), "");

  auto generic = SinkOp::create(
      builder, loc, TypeRange{}, ValueRange{n},
      {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_TRUE(generic->hasAttr("tag"));
  EXPECT_EQ(verifyMessage(generic), "");
  auto withProps = NeverOp::create(builder, loc, TypeRange{i32}, ValueRange{},
                                   EmptyProperties{});
  EXPECT_EQ(verifyMessage(withProps), "");
}

TEST_F(SourceSinkOpsTest, WrongShapesAreBuiltAndRejected) {
  struct Case {
    const char *name;
    Operation *op;
    const char *message;
  };
  Case cases[] = {
      {"sink with a result",
       SinkOp::create(builder, loc, TypeRange{i32}, a),
       "'pulvo.sink' op requires zero results"},
      {"sink without operand",
       SinkOp::create(builder, loc, TypeRange{}, ValueRange{}),
       "'pulvo.sink' op requires a single operand"},
      {"source with an operand",
       SourceOp::create(builder, loc, TypeRange{i32}, ValueRange{a}),
       "'pulvo.source' op requires zero operands"},
      {"source without result",
       SourceOp::create(builder, loc, TypeRange{}, ValueRange{}),
       "'pulvo.source' op requires one result"},
      {"never with two results",
       NeverOp::create(builder, loc, TypeRange{i32, i32}),
       "'pulvo.never' op requires one result"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(verifyMessage(c.op), c.message);
  }
}

TEST_F(SourceSinkOpsTest, SOSTMethods) {
  auto sink = SinkOp::create(builder, loc, w);
  auto source = SourceOp::create(builder, loc, i32);
  auto never = NeverOp::create(builder, loc, i32);

  auto sinkSOST = cast<SOSTInterface>(sink.getOperation());
  EXPECT_EQ(sinkSOST.getDataType(), i64);
  EXPECT_EQ(sinkSOST.getSize(), 1u);

  auto sourceSOST = cast<SOSTInterface>(source.getOperation());
  EXPECT_EQ(sourceSOST.getDataType(), i32);
  EXPECT_EQ(sourceSOST.getSize(), 1u);

  EXPECT_FALSE(isa<SOSTInterface>(never.getOperation()));

  // A source without results (generic form only) has no data type.
  auto bare = SourceOp::create(builder, loc, TypeRange{}, ValueRange{});
  EXPECT_EQ(bare.getDataType(), Type());
  EXPECT_FALSE(isControlOpImpl(bare));
}

TEST_F(SourceSinkOpsTest, ControlRules) {
  struct Case {
    const char *name;
    Operation *op;
    bool isControl;
  };
  Case cases[] = {
      {"sink of none", SinkOp::create(builder, loc, n), true},
      {"sink of i32", SinkOp::create(builder, loc, a), false},
      {"source of none", SourceOp::create(builder, loc, none), true},
      {"source of i32", SourceOp::create(builder, loc, i32), false},
      {"never of none", NeverOp::create(builder, loc, none), false},
      {"never of i32", NeverOp::create(builder, loc, i32), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isControlOpImpl(c.op), c.isControl);
    EXPECT_EQ(cast<ControlInterface>(c.op).isControl(), c.isControl);
  }
}

TEST_F(SourceSinkOpsTest, PortNames) {
  auto sink = cast<NamedIOInterface>(SinkOp::create(builder, loc, a)
                                         .getOperation());
  auto source = cast<NamedIOInterface>(SourceOp::create(builder, loc, none)
                                           .getOperation());
  auto never = cast<NamedIOInterface>(NeverOp::create(builder, loc, i32)
                                          .getOperation());
  EXPECT_EQ(sink.getOperandName(0), "in0");
  EXPECT_EQ(source.getResultName(0), "out0");
  EXPECT_EQ(never.getResultName(0), "out0");
  EXPECT_EQ(never.getOperandName(3), "in3");
}

TEST_F(SourceSinkOpsTest, EffectsAndTraits) {
  auto source = SourceOp::create(builder, loc, none);
  auto never = NeverOp::create(builder, loc, i32);
  auto sink = SinkOp::create(builder, loc, a);
  // Unused sources and nevers may go; a sink has effects and stays.
  EXPECT_TRUE(isPure(source));
  EXPECT_TRUE(isPure(never));
  EXPECT_TRUE(isOpTriviallyDead(source));
  EXPECT_TRUE(isOpTriviallyDead(never));
  EXPECT_FALSE(isPure(sink));
  EXPECT_FALSE(isOpTriviallyDead(sink));
  EXPECT_FALSE(isa<MemoryEffectOpInterface>(sink.getOperation()));

  for (Operation *op : {source.getOperation(), never.getOperation(),
                        sink.getOperation()})
    EXPECT_FALSE(op->hasTrait<OpTrait::HasClock>());
}

TEST_F(SourceSinkOpsTest, SOSTPrint) {
  auto sink = SinkOp::create(builder, loc, a);
  sink->setAttr("tag", builder.getUnitAttr());
  EXPECT_EQ(pulvo_test::printSOSTBody(sink, /*explicitSize=*/false),
            " %arg0 {tag} : i32");
  EXPECT_EQ(pulvo_test::printSOSTBody(sink, /*explicitSize=*/true),
            " [1] %arg0 {tag} : i32");

  // The shared printer shows the source's result type as its data type.
  auto source = SourceOp::create(builder, loc, i32);
  EXPECT_EQ(pulvo_test::printSOSTBody(source, /*explicitSize=*/true),
            " [1]  : i32");
}

TEST_F(SourceSinkOpsTest, Printers) {
  auto source = SourceOp::create(builder, loc, i32);
  source->setAttr("a", builder.getI32IntegerAttr(1));
  auto never = NeverOp::create(builder, loc, i32);
  SinkOp::create(builder, loc, source.getResult());
  SinkOp::create(builder, loc, never.getResult());
  ReturnOp::create(builder, loc, ValueRange{});
  std::string text;
  llvm::raw_string_ostream os(text);
  func->print(os);
  // The source's type is not part of its form.
  for (const char *line : {"%0 = source {a = 1 : i32}\n", "%1 = never : i32\n",
                           "sink %0 : i32\n", "sink %1 : i32\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

} // namespace
