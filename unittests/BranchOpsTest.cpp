//===- BranchOpsTest.cpp - Branches and conditional branches --------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace korvu::pulvo;

namespace {

using BranchOpsTest = pulvo_test::PulvoTest;

// Checks the two branch operations from construction to classification: result types taken from
// the data operand, port names, and the rules for what counts as control. Most tests build
// operations in a body made by `makeBody` and use its block arguments as operands. The control
// tests instead parse one shared piece of IR, in which each branch carries its expected answer as
// an attribute. Builders accept mismatched types, so validity is checked separately through
// `verifyMessage`, where an empty string means success.
TEST_F(BranchOpsTest, BranchBuildersTakeTheOperandType) {
  Block *body = makeBody({builder.getI32Type(), builder.getI64Type()});
  Value x = body->getArgument(0), w = body->getArgument(1);

  auto inferred = BranchOp::create(builder, loc, x);
  EXPECT_EQ(inferred.getDataResult().getType(), builder.getI32Type());
  EXPECT_EQ(inferred.getDataOperand(), x);

  // This builder carries the location itself, so create is called without one.
  ImplicitLocOpBuilder implicit(loc, builder);
  auto twin = BranchOp::create(implicit, w);
  EXPECT_EQ(twin.getType(), builder.getI64Type());

  auto fromList =
      BranchOp::create(builder, loc, ValueRange{x},
                       {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(fromList.getType(), builder.getI32Type());
  // `tag` is no attribute the operation declares, yet the list builder must keep it.
  EXPECT_TRUE(fromList->hasAttr("tag"));

  auto explicitType = BranchOp::create(builder, loc, builder.getI32Type(), x);
  EXPECT_EQ(explicitType.getType(), builder.getI32Type());

  for (Operation *op : {inferred.getOperation(), twin.getOperation(),
                        fromList.getOperation(), explicitType.getOperation()})
    EXPECT_EQ(verifyMessage(op), "");
}

TEST_F(BranchOpsTest, ConditionalBranchBuildersTakeTheDataType) {
  Block *body = makeBody({builder.getI1Type(), builder.getF32Type()});
  Value c = body->getArgument(0), x = body->getArgument(1);

  auto inferred = ConditionalBranchOp::create(builder, loc, c, x);
  EXPECT_EQ(inferred.getConditionOperand(), c);
  EXPECT_EQ(inferred.getDataOperand(), x);
  EXPECT_EQ(inferred.getTrueResult().getType(), builder.getF32Type());
  EXPECT_EQ(inferred.getFalseResult().getType(), builder.getF32Type());
  EXPECT_EQ(verifyMessage(inferred), "");

  auto fromList = ConditionalBranchOp::create(builder, loc, ValueRange{c, x});
  // Both results take the type of `x`, the second operand; the i1 condition leaves no trace in
  // them.
  EXPECT_EQ(fromList->getResultTypes(),
            TypeRange({builder.getF32Type(), builder.getF32Type()}));

  // No builder checks the types; the verifier does.
  auto mismatched = ConditionalBranchOp::create(
      builder, loc, builder.getF32Type(), builder.getI64Type(), c, x);
  // The true type f32 matches `x`, but the false type i64 does not, so the message names the false
  // branch.
  EXPECT_EQ(verifyMessage(mismatched),
            "'pulvo.cond_br' op failed to verify that data operand type "
            "matches false branch result type");
}

TEST_F(BranchOpsTest, InferReturnTypes) {
  Block *body = makeBody({builder.getI1Type(), builder.getI32Type()});
  Value c = body->getArgument(0), x = body->getArgument(1);
  // `opTag` is a null operation used just for its type. Inference gets neither attributes nor
  // properties, which shows that the operands alone decide the result.
  auto infer = [&](auto opTag, ValueRange operands,
                   SmallVectorImpl<Type> &types) {
    using OpTy = decltype(opTag);
    return OpTy::inferReturnTypes(&context, loc, operands, DictionaryAttr(),
                                  OpaqueProperties(nullptr), RegionRange(),
                                  types);
  };

  SmallVector<Type> types;
  EXPECT_TRUE(failed(infer(BranchOp(), {}, types)));
  // The list is cleared between calls so that types left from one call cannot satisfy the check of
  // the next.
  types.clear();
  ASSERT_TRUE(succeeded(infer(BranchOp(), {x}, types)));
  EXPECT_EQ(types, SmallVector<Type>({builder.getI32Type()}));

  types.clear();
  // One operand is too few, because the result type is read from operand 1.
  EXPECT_TRUE(failed(infer(ConditionalBranchOp(), {c}, types)));
  // The condition's type plays no part: both results take operand 1's type.
  types.clear();
  // The operands are swapped on purpose: `x` of type i32 stands as condition and `c` of type i1 as
  // data, so both results come out as i1.
  ASSERT_TRUE(succeeded(infer(ConditionalBranchOp(), {x, c}, types)));
  EXPECT_EQ(types,
            SmallVector<Type>({builder.getI1Type(), builder.getI1Type()}));
}

TEST_F(BranchOpsTest, InferringBuildersWithoutOperandsAreFatal) {
  Block *body = makeBody({builder.getI1Type()});
  Value c = body->getArgument(0);
  // The statement runs in a child process, so the fatal error does not end the test run. The
  // pattern is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(BranchOp::create(builder, loc, ValueRange{}),
               "Failed to infer result type\\(s\\)\\.");
  EXPECT_DEATH(ConditionalBranchOp::create(builder, loc, ValueRange{c}),
               "Failed to infer result type\\(s\\)\\.");
}

TEST_F(BranchOpsTest, PortNames) {
  Block *body = makeBody({builder.getI1Type(), builder.getI32Type()});
  Value c = body->getArgument(0), x = body->getArgument(1);
  auto br = llvm::cast<NamedIOInterface>(
      BranchOp::create(builder, loc, x).getOperation());
  EXPECT_EQ(br.getOperandName(0), "in0");
  EXPECT_EQ(br.getResultName(0), "out0");

  auto condBr = llvm::cast<NamedIOInterface>(
      ConditionalBranchOp::create(builder, loc, c, x).getOperation());
  EXPECT_EQ(condBr.getOperandName(0), "cond");
  EXPECT_EQ(condBr.getOperandName(1), "data");
  // An index past the last operand still yields a name instead of failing.
  EXPECT_EQ(condBr.getOperandName(7), "data");
  EXPECT_EQ(condBr.getResultName(0), "outTrue");
  EXPECT_EQ(condBr.getResultName(1), "outFalse");
  // Index 2 is out of range as well and falls back to the name of the true result.
  EXPECT_EQ(condBr.getResultName(2), "outTrue");
}

// Each operation is tagged with whether it is control.
constexpr const char *kControlIR = R"mlir(
  pulvo.func @f(%x: i32, %n: none, %c: i1) -> () {
    %r, %i = control_merge %x, %x : i32, index
    %cr, %ci = control_merge %c, %c : i1, i1
    %m = merge %x : i32
    %b0 = br %n {control = true} : none
    %b1 = br %r {control = true} : i32
    %b2 = br %i {control = false} : index
    %b3 = br %x {control = false} : i32
    %b4 = br %m {control = false} : i32
    %t0, %f0 = cond_br %c, %n {control = true} : none
    %t1, %f1 = cond_br %ci, %n {control = true} : none
    %t2, %f2 = cond_br %c, %r {control = true} : i32
    %t3, %f3 = cond_br %c, %i {control = false} : index
    %t4, %f4 = cond_br %cr, %x {control = false} : i32
    %t5, %f5 = cond_br %c, %x {control = false} : i32
    return
  }
)mlir";

TEST_F(BranchOpsTest, ControlRules) {
  OwningOpRef<ModuleOp> parsed =
      parseSourceString<ModuleOp>(kControlIR, &context);
  ASSERT_TRUE(parsed);
  ASSERT_TRUE(succeeded(verify(*parsed)));

  unsigned checked = 0;
  parsed->walk([&](Operation *op) {
    // The attribute is read here as the expected answer. Operations without it, such as the merges
    // and the return, are skipped.
    auto expected = op->getAttrOfType<BoolAttr>("control");
    if (!expected)
      return;
    ++checked;
    // Type alone does not decide: `%r` is an i32 but counts as control as the data result of a
    // control_merge, while `%i`, the index of the same merge, does not.
    auto control = llvm::cast<ControlInterface>(op);
    EXPECT_EQ(control.isControl(), expected.getValue()) << print(op);
    // The conditional branch is no SOST operation, so the default rule
    // never counts it.
    bool viaDefault = llvm::isa<BranchOp>(op) && expected.getValue();
    EXPECT_EQ(isControlOpImpl(op), viaDefault) << print(op);
  });
  // Five br and six cond_br carry the attribute. The count keeps the test from passing when the
  // walk finds nothing to check.
  EXPECT_EQ(checked, 11u);
}

TEST_F(BranchOpsTest, ControlValueHelpers) {
  OwningOpRef<ModuleOp> parsed =
      parseSourceString<ModuleOp>(kControlIR, &context);
  ASSERT_TRUE(parsed);
  ControlMergeOp cmerge;
  parsed->walk([&](ControlMergeOp op) {
    // Keeps the first match, the control_merge that yields `%r` and `%i`.
    if (!cmerge)
      cmerge = op;
  });
  ASSERT_TRUE(cmerge);
  EXPECT_TRUE(isControlMergeDataResult(cmerge.getResult()));
  EXPECT_FALSE(isControlMergeDataResult(cmerge.getIndex()));
  // Operand 0 is the function argument `%x`, which no operation defines.
  EXPECT_FALSE(isControlMergeDataResult(cmerge.getOperand(0)));
  // A null value must be answered with false, not dereferenced.
  EXPECT_FALSE(isControlMergeDataResult(Value()));
  EXPECT_TRUE(isControlDataValue(cmerge.getResult()));
  EXPECT_FALSE(isControlDataValue(Value()));
}

} // namespace
