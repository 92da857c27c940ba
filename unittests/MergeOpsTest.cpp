//===- MergeOpsTest.cpp - Merges, control merges and index widths ---------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "mlir/Support/DebugStringHelper.h"

#include <cstdint>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

using MergeOpsTest = pulvo_test::PulvoTest;

TEST_F(MergeOpsTest, MergeBuilders) {
  // The body gets no return. Operations here are verified one by one, not as part of the function.
  Block *body = makeBody({builder.getI32Type(), builder.getI32Type()});
  ValueRange args = body->getArguments();

  // No result type is passed, so the builder takes it from the operands.
  auto fromList = MergeOp::create(
      builder, loc, args, {builder.getNamedAttr("x", builder.getUnitAttr())});
  EXPECT_EQ(fromList.getResult().getType(), builder.getI32Type());
  EXPECT_EQ(fromList.getDataOperands(), args);
  EXPECT_TRUE(fromList->hasAttr("x"));
  EXPECT_EQ(verifyMessage(fromList), "");

  ImplicitLocOpBuilder implicit(loc, builder);
  // The implicit builder carries its own location, so none is passed. This overload is given the
  // result type and does not infer it.
  auto typed = MergeOp::create(implicit, builder.getI32Type(), args);
  EXPECT_EQ(typed.getType(), builder.getI32Type());
  EXPECT_EQ(verifyMessage(typed), "");

  // A properties object can take the place of the attribute list, and the result type is still
  // inferred. take_front() without a number keeps one operand.
  auto withProperties =
      MergeOp::create(builder, loc, args.take_front(), MergeOp::Properties());
  EXPECT_EQ(withProperties->getNumOperands(), 1u);
  EXPECT_EQ(withProperties.getType(), builder.getI32Type());
}

TEST_F(MergeOpsTest, ControlMergeBuilders) {
  Block *body = makeBody({builder.getNoneType(), builder.getNoneType()});
  ValueRange args = body->getArguments();

  // A null index type gives the index type.
  auto defaulted = ControlMergeOp::create(builder, loc, args, Type());
  EXPECT_EQ(defaulted.getDataOperands(), args);
  EXPECT_EQ(defaulted.getResult().getType(), builder.getNoneType());
  EXPECT_EQ(defaulted.getIndex().getType(), builder.getIndexType());
  EXPECT_EQ(verifyMessage(defaulted), "");

  // One bit selects between 2^1 = 2 operands, which is just enough for the two given.
  auto narrow = ControlMergeOp::create(builder, loc, args, builder.getI1Type());
  EXPECT_EQ(narrow.getIndex().getType(), builder.getI1Type());

  ImplicitLocOpBuilder implicit(loc, builder);
  // Both result types are explicit, with the data type ahead of the index type, and the results
  // appear in the same order.
  auto typed = ControlMergeOp::create(implicit, builder.getNoneType(),
                                      builder.getI64Type(), args);
  EXPECT_EQ(typed->getResultTypes(),
            TypeRange({builder.getNoneType(), builder.getI64Type()}));

  // No builder checks the index; the verifier does.
  auto tooNarrow =
      ControlMergeOp::create(builder, loc, args, builder.getIntegerType(0));
  EXPECT_EQ(verifyMessage(tooNarrow),
            "bitwidth of indexing value is 0, which can index into 1 "
            "operands, but found 2 operands");
}

TEST_F(MergeOpsTest, BuildersWithoutOperandsAreFatal) {
  makeBody({});
  // With no operand there is no type to infer for the result, so these overloads end the program.
  // EXPECT_DEATH confines that to a child process.
  EXPECT_DEATH(MergeOp::create(builder, loc, ValueRange{}),
               "pulvo.merge needs at least one operand");
  EXPECT_DEATH(ControlMergeOp::create(builder, loc, ValueRange{}, Type()),
               "pulvo.control_merge needs at least one operand");
}

TEST_F(MergeOpsTest, MergeLikeVerification) {
  Block *body = makeBody({builder.getI32Type(), builder.getI64Type()});
  Value a = body->getArgument(0), b = body->getArgument(1);
  Type i32 = builder.getI32Type(), index = builder.getIndexType();

  // Without operands the merge-like check fails first, before the SOST check
  // (which would report a size of 0).
  auto emptyMerge = MergeOp::create(builder, loc, TypeRange{i32}, ValueRange{});
  EXPECT_EQ(verifyMessage(emptyMerge),
            "'pulvo.merge' op must have at least one data operand");
  // Overloads with explicit result types infer nothing and so accept an empty operand list, which
  // is what lets the verifier see one.
  auto emptyCMerge =
      ControlMergeOp::create(builder, loc, TypeRange{i32, index}, ValueRange{});
  EXPECT_EQ(verifyMessage(emptyCMerge),
            "'pulvo.control_merge' op must have at least one data operand");

  // Operand 0 matches the i32 result and operand 1 does not, so the message speaks of the i64
  // operand.
  auto mixed = MergeOp::create(builder, loc, i32, ValueRange{a, b});
  EXPECT_EQ(verifyMessage(mixed), "'pulvo.merge' op operand has type 'i64', "
                                  "but result has type 'i32'");

  // Every operand of a merge is a data operand, and this holds for invalid merges as well: the
  // interface returns an empty range for the empty one.
  for (auto op : {MergeOp(mixed), MergeOp(emptyMerge)})
    EXPECT_EQ(
        llvm::cast<MergeLikeOpInterface>(op.getOperation()).getDataOperands(),
        op->getOperands());
  EXPECT_EQ(llvm::cast<MergeLikeOpInterface>(emptyCMerge.getOperation())
                .getDataOperands()
                .size(),
            0u);
}

TEST_F(MergeOpsTest, ControlMergeVerifyOnItsOwn) {
  Block *body = makeBody({builder.getI32Type()});
  Value a = body->getArgument(0);
  Type i32 = builder.getI32Type(), i64 = builder.getI64Type(),
       index = builder.getIndexType();
  bool failedCheck;

  auto empty =
      ControlMergeOp::create(builder, loc, TypeRange{i32, index}, ValueRange{});
  // Calling verify() on the operation runs its own check without the interface and trait checks
  // that come first in a full verification. That is why an empty control merge gives a different
  // message here than in the test above.
  EXPECT_EQ(
      firstMessage([&] { return empty.verify(); }, failedCheck),
      "'pulvo.control_merge' op operation must have at least one operand");
  EXPECT_TRUE(failedCheck);

  // The operand is i32 while the first result is declared as i64, and the operand count is valid,
  // so the type check is the one reached.
  auto mismatched = ControlMergeOp::create(builder, loc, TypeRange{i64, index},
                                           ValueRange{a});
  EXPECT_EQ(firstMessage([&] { return mismatched.verify(); }, failedCheck),
            "'pulvo.control_merge' op type of first result should match type "
            "of operands");
  EXPECT_TRUE(failedCheck);

  // A null index type stands for the index type, and the data type follows the operand, so both of
  // the checks above pass.
  auto fine = ControlMergeOp::create(builder, loc, ValueRange{a}, Type());
  EXPECT_EQ(firstMessage([&] { return fine.verify(); }, failedCheck), "");
  EXPECT_FALSE(failedCheck);
}

TEST_F(MergeOpsTest, IndexWidth) {
  struct Case {
    Type type;
    uint64_t count;
    const char *message; // empty when the check passes
  };
  MLIRContext *ctx = &context;
  // Signless is the default, and a row passes a signedness only to show that it makes no
  // difference to the width check.
  auto intType = [&](unsigned width, IntegerType::SignednessSemantics sign =
                                         IntegerType::Signless) {
    return IntegerType::get(ctx, width, sign);
  };
  // An integer of w bits can address 2^w operands, whatever its sign: 2 signed bits are enough for
  // 4. A 63-bit index reaches 2^63 = 9223372036854775808, less than the largest 64-bit count. From
  // 64 bits on every count fits, and 2^w itself no longer fits in 64 bits. The index type accepts
  // any count, while other types are rejected even for one operand.
  const Case cases[] = {
      {intType(1), 2, ""},
      {intType(1), 3,
       "bitwidth of indexing value is 1, which can index into 2 operands, but "
       "found 3 operands"},
      {intType(0), 0, ""},
      {intType(0), 1, ""},
      {intType(0), 2,
       "bitwidth of indexing value is 0, which can index into 1 operands, but "
       "found 2 operands"},
      {intType(2, IntegerType::Signed), 4, ""},
      {intType(2, IntegerType::Unsigned), 5,
       "bitwidth of indexing value is 2, which can index into 4 operands, but "
       "found 5 operands"},
      {intType(63), UINT64_MAX,
       "bitwidth of indexing value is 63, which can index into "
       "9223372036854775808 operands, but found 18446744073709551615 "
       "operands"},
      {intType(64), UINT64_MAX, ""},
      {intType(65), UINT64_MAX, ""},
      {IndexType::get(ctx), UINT64_MAX, ""},
      {Float32Type::get(ctx), 1, "unsupported type for indexing value: 'f32'"},
      {NoneType::get(ctx), 1, "unsupported type for indexing value: 'none'"},
  };

  for (const Case &c : cases) {
    // Each row needs a value of its own type, so it gets a new body with one argument. The
    // enclosing operation is only there to report errors on.
    Block *body = makeBody({c.type});
    Operation *op = body->getParentOp();
    bool failedCheck;
    std::string message = firstMessage(
        [&] {
          return verifyIndexWideEnough(op, body->getArgument(0), c.count);
        },
        failedCheck);
    // The messages carry no operation prefix.
    EXPECT_EQ(message, c.message)
        << "type " << debugString(c.type) << ", count " << c.count;
    // A message has to come with a failure and an empty one with success, so a check that reports
    // but returns success is noticed too.
    EXPECT_EQ(failedCheck, *c.message != '\0');
  }
}

TEST_F(MergeOpsTest, PortNames) {
  Block *body = makeBody({builder.getI32Type(), builder.getI32Type()});
  ValueRange args = body->getArguments();
  auto merge = llvm::cast<NamedIOInterface>(
      MergeOp::create(builder, loc, args).getOperation());
  EXPECT_EQ(merge.getOperandName(0), "in0");
  EXPECT_EQ(merge.getOperandName(1), "in1");
  EXPECT_EQ(merge.getResultName(0), "out0");

  auto cmerge = llvm::cast<NamedIOInterface>(
      ControlMergeOp::create(builder, loc, args, Type()).getOperation());
  // Inputs are named alike in both kinds of merge; only the result names differ.
  EXPECT_EQ(cmerge.getOperandName(1), "in1");
  EXPECT_EQ(cmerge.getResultName(0), "dataOut");
  EXPECT_EQ(cmerge.getResultName(1), "index");
  // There is no result 2. Positions after the data are answered with the name of the index instead
  // of being rejected.
  EXPECT_EQ(cmerge.getResultName(2), "index");
}

TEST_F(MergeOpsTest, ControlRules) {
  Block *body = makeBody({builder.getNoneType(), builder.getI32Type()});
  Value n = body->getArgument(0), x = body->getArgument(1);

  auto noneCMerge = ControlMergeOp::create(builder, loc, ValueRange{n}, Type());
  auto dataCMerge = ControlMergeOp::create(builder, loc, ValueRange{x}, Type());
  auto noneMerge = MergeOp::create(builder, loc, ValueRange{n, n});
  // Only branches and lazy forks count a control merge's data as control.
  auto fedMerge =
      MergeOp::create(builder, loc, ValueRange{dataCMerge.getResult()});

  // The data type decides: merges of none values are control and merges of i32 are not. The last
  // row is fed by a control merge, but its operand is i32, so it stays a data operation.
  const std::pair<Operation *, bool> cases[] = {
      {noneCMerge, true},
      {dataCMerge, false},
      {noneMerge, true},
      {fedMerge, false},
  };
  for (auto [op, expected] : cases) {
    // The interface method and the free function are both asked, since they must give the same
    // answer for each operation.
    EXPECT_EQ(llvm::cast<ControlInterface>(op).isControl(), expected)
        << op->getName().getStringRef().str();
    EXPECT_EQ(isControlOpImpl(op), expected)
        << op->getName().getStringRef().str();
  }
}

TEST_F(MergeOpsTest, PureSingleTypeOperations) {
  Block *body = makeBody({builder.getI32Type(), builder.getI32Type(),
                          builder.getI32Type()});
  // Three operands of one type, so that the size expected below, 3, can't be confused with a
  // number of results.
  ValueRange args = body->getArguments();
  auto merge = MergeOp::create(builder, loc, args);
  auto cmerge = ControlMergeOp::create(builder, loc, args, Type());

  // Only the control merge gets clock and reset ports.
  const std::pair<Operation *, bool> cases[] = {{merge, false},
                                                {cmerge, true}};
  for (auto [op, clock] : cases) {
    std::string name = op->getName().getStringRef().str();
    // Pure, so an unused one may be erased.
    EXPECT_TRUE(isPure(op)) << name;
    EXPECT_TRUE(isMemoryEffectFree(op)) << name;
    // This also requires that the operation has no users, which holds because neither merge feeds
    // anything here.
    EXPECT_TRUE(wouldOpBeTriviallyDead(op)) << name;
    EXPECT_EQ(op->hasTrait<OpTrait::HasClock>(), clock) << name;
    // The result types are inferred by certain builders, not through MLIR's interface, so generic
    // code can't ask these operations for them.
    EXPECT_FALSE(isa<InferTypeOpInterface>(op)) << name;

    // The SOST defaults: operand 0's type and the operand count.
    auto sost = cast<SOSTInterface>(op);
    EXPECT_EQ(sost.getDataType(), builder.getI32Type()) << name;
    EXPECT_EQ(sost.getSize(), 3u) << name;
    // The data type is i32, not none, so the default does not report a control value.
    EXPECT_FALSE(sost.sostIsControl()) << name;
  }
  // The merge's result keeps MLIR's default numbering.
  EXPECT_FALSE(isa<OpAsmOpInterface>(merge.getOperation()));
  EXPECT_TRUE(isa<OpAsmOpInterface>(cmerge.getOperation()));
}

} // namespace
