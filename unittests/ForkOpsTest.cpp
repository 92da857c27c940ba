//===- ForkOpsTest.cpp - Forks and lazy forks -----------------------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

using namespace mlir;
using namespace korvu::pulvo;

namespace {

using ForkOpsTest = pulvo_test::DataflowOpTest;

// The size overload takes a count instead of result types: a count of 3 with an i32 operand yields
// three i32 results.
TEST_F(ForkOpsTest, SizeBuilderMakesResultsOfOperandType) {
  // This builder carries its own location, so the create call for the lazy fork passes none.
  ImplicitLocOpBuilder implicit(loc, builder);
  auto fork = ForkOp::create(builder, loc, a, 3u);
  auto lazy = LazyForkOp::create(implicit, n, 2u);
  // Both handles are dereferenced below, so a null one has to end the test here.
  ASSERT_TRUE(fork && lazy);

  EXPECT_EQ(fork->getNumResults(), 3u);
  for (Type type : fork->getResultTypes())
    EXPECT_EQ(type, i32);
  EXPECT_EQ(fork.getOperand(), a);
  EXPECT_EQ(fork.getSize(), 3u);
  EXPECT_EQ(fork.getDataType(), i32);
  EXPECT_EQ(verifyMessage(fork), "");

  EXPECT_EQ(lazy->getNumResults(), 2u);
  EXPECT_EQ(lazy.getSize(), 2u);
  EXPECT_EQ(lazy.getDataType(), none);
  EXPECT_EQ(verifyMessage(lazy), "");
}

// With explicit result types nothing is derived from the operand; the size is just the number of
// types listed.
TEST_F(ForkOpsTest, OtherBuildersTakeResultTypesAsGiven) {
  auto typed = ForkOp::create(builder, loc, TypeRange{i32, i32}, a);
  EXPECT_EQ(typed.getSize(), 2u);
  EXPECT_EQ(verifyMessage(typed), "");

  // The generic form takes operands as a range and accepts extra attributes. Its single result is
  // the smallest count that verifies.
  auto generic = LazyForkOp::create(
      builder, loc, TypeRange{i32}, ValueRange{b},
      {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_TRUE(generic->hasAttr("tag"));
  EXPECT_EQ(generic.getOperand(), b);
  EXPECT_EQ(verifyMessage(generic), "");

  auto withProps = ForkOp::create(builder, loc, TypeRange{none, none, none},
                                  ValueRange{n}, EmptyProperties{});
  EXPECT_EQ(withProps.getSize(), 3u);
  EXPECT_EQ(verifyMessage(withProps), "");

  // Result types other than the operand's are built and then rejected.
  auto mismatched = ForkOp::create(builder, loc, TypeRange{i32, i64}, a);
  EXPECT_EQ(verifyMessage(mismatched),
            "'pulvo.fork' op requires the same type for all operands and "
            "results");
}

// Creating an op does not run its verifier, so a count of 0 gives an op without results, and the
// error appears only on verification.
TEST_F(ForkOpsTest, SizeZeroIsBuiltButDoesNotVerify) {
  auto fork = ForkOp::create(builder, loc, a, 0u);
  EXPECT_EQ(fork->getNumResults(), 0u);
  EXPECT_EQ(fork.getSize(), 0u);
  EXPECT_EQ(verifyMessage(fork), "'pulvo.fork' op expected 1 or more results");
}

TEST_F(ForkOpsTest, TraitsOfForkAndLazyFork) {
  auto fork = ForkOp::create(builder, loc, a, 2u);
  auto lazy = LazyForkOp::create(builder, loc, a, 2u);
  EXPECT_TRUE(fork->hasTrait<OpTrait::HasClock>());
  EXPECT_FALSE(lazy->hasTrait<OpTrait::HasClock>());
  EXPECT_TRUE(isPure(fork));
  EXPECT_TRUE(isPure(lazy));
  // Trivially dead needs both no uses and no side effects; neither result of this fork is used.
  EXPECT_TRUE(isOpTriviallyDead(fork));
}

TEST_F(ForkOpsTest, PortNamesAreTheDefaults) {
  auto fork = ForkOp::create(builder, loc, a, 2u);
  auto lazy = LazyForkOp::create(builder, loc, a, 2u);
  // The cast asserts that the op implements the interface, so the loop also covers that for both
  // ops.
  for (NamedIOInterface named : {cast<NamedIOInterface>(fork.getOperation()),
                                 cast<NamedIOInterface>(lazy.getOperation())}) {
    EXPECT_EQ(named.getOperandName(0), "in0");
    EXPECT_EQ(named.getResultName(0), "out0");
    EXPECT_EQ(named.getResultName(1), "out1");
    // The index is not checked against the number of ports.
    EXPECT_EQ(named.getOperandName(12), "in12");
  }
}

TEST_F(ForkOpsTest, ControlRules) {
  // A control merge of %a and %b: result 0 the data, result 1 the index.
  OperationState state(loc, "pulvo.control_merge");
  state.addOperands({a, b});
  state.addTypes({i32, builder.getIndexType()});
  Operation *controlMerge = builder.create(state);
  Value merged = controlMerge->getResult(0);
  Value index = controlMerge->getResult(1);

  struct Case {
    const char *name;
    Value operand;
    bool forkIsControl;
    bool lazyForkIsControl;
  };
  // The third row separates the two rules. The merged value is i32, just like %a, so a fork of it
  // is not control, yet a lazy fork is, because the value is result 0 of a control merge. The
  // fourth row comes from the same op but is result 1, so the defining op alone is not enough.
  Case cases[] = {
      {"none-typed argument", n, true, true},
      {"i32 argument", a, false, false},
      {"data result of a control merge", merged, false, true},
      {"index result of a control merge", index, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto fork = ForkOp::create(builder, loc, c.operand, 2u);
    auto lazy = LazyForkOp::create(builder, loc, c.operand, 2u);
    // The method, the free function and the interface must agree, so each expected value is
    // checked through all three.
    EXPECT_EQ(fork.sostIsControl(), c.forkIsControl);
    EXPECT_EQ(isControlOpImpl(fork), c.forkIsControl);
    EXPECT_EQ(cast<ControlInterface>(fork.getOperation()).isControl(),
              c.forkIsControl);
    EXPECT_EQ(lazy.sostIsControl(), c.lazyForkIsControl);
    EXPECT_EQ(isControlOpImpl(lazy), c.lazyForkIsControl);
    EXPECT_EQ(cast<ControlInterface>(lazy.getOperation()).isControl(),
              c.lazyForkIsControl);
  }

  // A lazy fork fed by another kind of operation is not control.
  auto forked = ForkOp::create(builder, loc, a, 2u);
  // This operand is also an i32 result 0, so only the kind of its defining op differs from the
  // merged case.
  auto lazy = LazyForkOp::create(builder, loc, forked->getResult(0), 2u);
  EXPECT_FALSE(cast<ControlInterface>(lazy.getOperation()).isControl());
  // A null operation is accepted and counts as not control.
  EXPECT_FALSE(isControlOpImpl(nullptr));
}

TEST_F(ForkOpsTest, ControlRuleOfLazyForkWithoutOperand) {
  // Only a generic form can leave out the operand; the rule still answers.
  auto lazy = LazyForkOp::create(builder, loc, TypeRange{i32}, ValueRange{});
  EXPECT_FALSE(lazy.sostIsControl());
  EXPECT_FALSE(isControlOpImpl(lazy));
  EXPECT_EQ(verifyMessage(lazy), "'pulvo.lazy_fork' op requires a single "
                                 "operand");
}

// The body starts after the op name, hence the leading space. Without the explicit size the text
// no longer tells that the fork has three results.
TEST_F(ForkOpsTest, SOSTPrintWithAndWithoutSize) {
  auto fork = ForkOp::create(builder, loc, a, 3u);
  fork->setAttr("tag", builder.getI32IntegerAttr(7));
  EXPECT_EQ(pulvo_test::printSOSTBody(fork, /*explicitSize=*/true),
            " [3] %arg0 {tag = 7 : i32} : i32");
  EXPECT_EQ(pulvo_test::printSOSTBody(fork, /*explicitSize=*/false),
            " %arg0 {tag = 7 : i32} : i32");

  auto lazy = LazyForkOp::create(builder, loc, n, 2u);
  EXPECT_EQ(pulvo_test::printSOSTBody(lazy, /*explicitSize=*/true),
            " [2] %arg2 : none");
}

TEST_F(ForkOpsTest, PrinterWritesTheSize) {
  auto fork = ForkOp::create(builder, loc, a, 2);
  // Using the second result makes the printer write the operand as %0#1, while a single result, as
  // here, is named without a count.
  LazyForkOp::create(builder, loc, fork->getResult(1), 1u);
  // MLIR's printer falls back to the generic form for an op that fails verification, so the body
  // is completed before printing; the custom syntax searched for below would otherwise be missing.
  ReturnOp::create(builder, loc, ValueRange{});
  std::string text;
  llvm::raw_string_ostream os(text);
  func->print(os);
  // Only fragments are matched, which leaves the function's signature and layout free to change.
  EXPECT_NE(text.find("%0:2 = fork [2] %arg0 : i32"), std::string::npos)
      << text;
  EXPECT_NE(text.find("%1 = lazy_fork [1] %0#1 : i32"), std::string::npos)
      << text;
}

} // namespace
