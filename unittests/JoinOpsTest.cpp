//===- JoinOpsTest.cpp - Building and inspecting joins and syncs ----------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

/// A function `@f(%a: i32, %b: i1, %c: none)` with an empty body and a
/// builder placed in it.
class JoinSyncTest : public pulvo_test::PulvoTest {
protected:
  // The block's arguments are copied so that the tests can pick operands by position: `args[0]` is
  // the i32, `args[1]` the i1 and `args[2]` the none value.
  JoinSyncTest() {
    Block *body = makeBody({i32, i1, none});
    args.assign(body->args_begin(), body->args_end());
  }

  SmallVector<Value> args;
};

TEST_F(JoinSyncTest, JoinBuilders) {
  Type none = builder.getNoneType();
  ImplicitLocOpBuilder implicit(loc, builder);
  NamedAttribute tag = builder.getNamedAttr("tag", builder.getUnitAttr());
  ValueRange data(args);

  // Each entry pairs a finished join with whether it was given `tag`. The joins are created while
  // the array is initialised, so they all sit in the same body and share the same three operands.
  struct Case {
    JoinOp op;
    bool tagged;
  } cases[] = {
      {JoinOp::create(builder, loc, none, data), false},
      {JoinOp::create(implicit, none, data), false},
      {JoinOp::create(builder, loc, TypeRange{none}, data, {tag}), true},
      {JoinOp::create(implicit, TypeRange{none}, data, {tag}), true},
      // The inferring builders give the none type.
      {JoinOp::create(builder, loc, data, {tag}), true},
      {JoinOp::create(implicit, data), false},
      {JoinOp::create(builder, loc, TypeRange{none}, data, EmptyProperties{},
                      {tag}),
       true},
      {JoinOp::create(builder, loc, data, EmptyProperties{}, {tag}), true},
      {JoinOp::create(implicit, data, EmptyProperties{}), false},
  };
  for (Case &c : cases) {
    // This must be fatal, because the next lines dereference the op.
    ASSERT_TRUE(c.op);
    ASSERT_EQ(c.op->getNumResults(), 1u);
    EXPECT_EQ(c.op.getResult().getType(), none);
    EXPECT_EQ(c.op.getData().getTypes(), data.getTypes());
    // Comparing with `tagged` catches both a builder that drops the attribute and one that adds it
    // unasked.
    EXPECT_EQ(c.op->hasAttr("tag"), c.tagged);
    EXPECT_TRUE(succeeded(mlir::verify(c.op)));
  }
}

TEST_F(JoinSyncTest, JoinInfersExactlyOneNone) {
  // The list starts with two wrong types, so the check passes only if inference replaces the
  // contents. Appending would leave three types.
  SmallVector<Type> inferred = {builder.getI32Type(), builder.getI1Type()};
  EXPECT_TRUE(succeeded(JoinOp::inferReturnTypes(
      &context, loc, ValueRange(args), builder.getDictionaryAttr({}), nullptr,
      {}, inferred)));
  EXPECT_EQ(inferred, SmallVector<Type>{builder.getNoneType()});

  // With no location, operands or attributes the answer is still one none, so the inferred type
  // does not depend on what is joined.
  inferred.clear();
  EXPECT_TRUE(succeeded(JoinOp::inferReturnTypes(
      &context, std::nullopt, ValueRange(), nullptr, nullptr, {}, inferred)));
  EXPECT_EQ(inferred, SmallVector<Type>{builder.getNoneType()});
}

TEST_F(JoinSyncTest, JoinResultMustBeNone) {
  // This builder takes the result type as given, so it can create a join that only the verifier
  // turns down.
  auto op = JoinOp::create(builder, loc, builder.getI32Type(),
                           ValueRange{args[0]});
  EXPECT_EQ(verifyMessage(op),
            "'pulvo.join' op result #0 must be none type, but got 'i32'");
}

TEST_F(JoinSyncTest, JoinDataGroup) {
  auto op = JoinOp::create(builder, loc, ValueRange{args[0], args[1]});
  // The pair is the group's first operand index and its length. Group 0 starts at operand 0 and
  // covers both values, and the append below makes it (0, 3).
  EXPECT_EQ(op.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>{0, 2}));
  op.getDataMutable().append(args[2]);
  EXPECT_EQ(op.getData().size(), 3u);
  EXPECT_EQ(op.getData()[2], args[2]);
  EXPECT_EQ(op.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>{0, 3}));
  EXPECT_TRUE(succeeded(mlir::verify(op)));
}

TEST_F(JoinSyncTest, SyncBuilderMirrorsOperands) {
  ImplicitLocOpBuilder implicit(loc, builder);
  // The order differs from the block's and `args[0]` occurs twice, so the result types must be
  // none, i32, i1, i32. A builder that sorted its operands or dropped duplicates would fail here.
  SmallVector<Value> reordered = {args[2], args[0], args[1], args[0]};
  for (SyncOp op : {SyncOp::create(builder, loc, reordered),
                    SyncOp::create(implicit, reordered)}) {
    ASSERT_TRUE(op);
    EXPECT_EQ(op.getOperands().getTypes(), op.getResults().getTypes());
    EXPECT_EQ(op.getResults().getTypes(), ValueRange(reordered).getTypes());
    EXPECT_TRUE(succeeded(mlir::verify(op)));
  }

  // Without operands there are no results.
  auto empty = SyncOp::create(builder, loc, ValueRange{});
  EXPECT_EQ(empty->getNumResults(), 0u);
  EXPECT_TRUE(succeeded(mlir::verify(empty)));
}

TEST_F(JoinSyncTest, SyncTypesMustMatch) {
  // The sync builders used above derive the result types from the operands, so an i32 operand with
  // an i64 result has to be put together from a raw state.
  OperationState state(loc, SyncOp::getOperationName());
  state.addOperands(args[0]);
  state.addTypes(builder.getI64Type());
  Operation *op = builder.create(state);
  EXPECT_EQ(verifyMessage(op), "'pulvo.sync' op failed to verify that all of "
                               "{operands, results} have same type");
}

TEST_F(JoinSyncTest, SyncOperandGroup) {
  auto op = SyncOp::create(builder, loc, ValueRange{args[0]});
  // Results are fixed when an op is created. The append takes the operand group from one to two
  // values, while the result group stays at (0, 1).
  op.getOperandsMutable().append(args[1]);
  EXPECT_EQ(op.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>{0, 2}));
  EXPECT_EQ(op.getODSResultIndexAndLength(0),
            (std::pair<unsigned, unsigned>{0, 1}));
  // One result for two operands no longer verifies.
  EXPECT_FALSE(verifyMessage(op).empty());
}

TEST_F(JoinSyncTest, ControlPortNamesAndClock) {
  // A join is control whatever it joins; a sync never is.
  auto joinData = JoinOp::create(builder, loc, ValueRange{args[0], args[1]});
  auto joinNone = JoinOp::create(builder, loc, ValueRange{args[2]});
  auto joinEmpty = JoinOp::create(builder, loc, ValueRange{});
  for (JoinOp op : {joinData, joinNone, joinEmpty}) {
    // The answer is asked for through the interface and on the op itself, so that the two routes
    // cannot drift apart.
    EXPECT_TRUE(cast<ControlInterface>(op.getOperation()).isControl());
    EXPECT_TRUE(op.isControl());
    EXPECT_FALSE(op->hasTrait<OpTrait::HasClock>());
  }
  auto syncNone = SyncOp::create(builder, loc, ValueRange{args[2]});
  auto syncData = SyncOp::create(builder, loc, ValueRange{args[0], args[1]});
  for (SyncOp op : {syncNone, syncData}) {
    EXPECT_FALSE(cast<ControlInterface>(op.getOperation()).isControl());
    EXPECT_TRUE(op->hasTrait<OpTrait::HasClock>());
  }

  for (Operation *op : {joinData.getOperation(), syncData.getOperation()}) {
    auto named = cast<NamedIOInterface>(op);
    EXPECT_EQ(named.getOperandName(0), "in0");
    // Port names are formed from the index without a bounds check: both ops have two operands, yet
    // index 12 gives "in12". Likewise the join has one result and still names result 1.
    EXPECT_EQ(named.getOperandName(12), "in12");
    EXPECT_EQ(named.getResultName(1), "out1");
  }
}

TEST_F(JoinSyncTest, NotPure) {
  // Neither declares effects or speculatability, so an unused one stays.
  auto join = JoinOp::create(builder, loc, ValueRange{args[0]});
  auto sync = SyncOp::create(builder, loc, ValueRange{args[0], args[1]});
  for (Operation *op : {join.getOperation(), sync.getOperation()}) {
    std::string name = op->getName().getStringRef().str();
    EXPECT_FALSE(isa<MemoryEffectOpInterface>(op)) << name;
    EXPECT_FALSE(isa<ConditionallySpeculatable>(op)) << name;
    EXPECT_FALSE(isPure(op)) << name;
    // This asks whether the op could be erased if it had no uses. An op that declares no effects
    // counts as having unknown ones, so the answer is no.
    EXPECT_FALSE(wouldOpBeTriviallyDead(op)) << name;
    EXPECT_FALSE(isa<OpAsmOpInterface>(op)) << name;
    EXPECT_FALSE(isa<SOSTInterface>(op)) << name;
  }
  // A sync copies its operand types in its own builder but does not offer type inference through
  // the interface, so generic code can infer result types for a join and not for a sync.
  EXPECT_TRUE(isa<InferTypeOpInterface>(join.getOperation()));
  EXPECT_FALSE(isa<InferTypeOpInterface>(sync.getOperation()));
}

} // namespace
