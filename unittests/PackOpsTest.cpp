//===- PackOpsTest.cpp - Building and inspecting packs and unpacks --------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include <string>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

/// A function `@f(%a: i32, %b: i1, %t: tuple<i32, i1>)` with an empty body
/// and a builder placed in it.
class PackUnpackTest : public pulvo_test::PulvoTest {
protected:
  // GoogleTest builds a new fixture for each test, so the tests get their own body and values. The
  // element order i32, i1 must stay the order of a and b, because packs of {a, b} are checked
  // against this tuple type.
  PackUnpackTest() {
    pair = builder.getTupleType({i32, i1});
    Block *body = makeBody({i32, i1, pair});
    a = body->getArgument(0);
    b = body->getArgument(1);
    t = body->getArgument(2);
  }

  TupleType pair;
  Value a, b, t;
};

TEST_F(PackUnpackTest, PackBuilders) {
  ImplicitLocOpBuilder implicit(loc, builder);
  SmallVector<Value> inputs = {a, b};
  NamedAttribute tag = builder.getNamedAttr("tag", builder.getUnitAttr());

  // The forms differ in how they get the location and the result type: explicit or implicit
  // location, derived or given type, and the generic form with a type range and attributes. All
  // must yield the same operation shape.
  for (PackOp op : {
           PackOp::create(builder, loc, inputs),
           PackOp::create(implicit, inputs),
           PackOp::create(builder, loc, pair, inputs),
           PackOp::create(implicit, pair, inputs),
           PackOp::create(builder, loc, TypeRange{pair}, inputs, {tag}),
           PackOp::create(builder, loc, TypeRange{pair}, inputs,
                          EmptyProperties{}, {tag}),
       }) {
    // Fatal on purpose: the next lines would use a null operation.
    ASSERT_TRUE(op);
    EXPECT_EQ(op.getTuple().getType(), pair);
    EXPECT_EQ(op.getInputs().getTypes(), ValueRange(inputs).getTypes());
    EXPECT_TRUE(succeeded(mlir::verify(op)));
  }

  // No inputs give the empty tuple.
  auto empty = PackOp::create(builder, loc, ValueRange{});
  EXPECT_EQ(empty.getTuple().getType(), builder.getTupleType({}));
  EXPECT_TRUE(succeeded(mlir::verify(empty)));
}

TEST_F(PackUnpackTest, PackTypeRelation) {
  // The inputs stay i32, i1 while the stated tuple varies: the same elements swapped, one element
  // too few, one too many.
  struct Case {
    SmallVector<Type> elements;
  } cases[] = {
      {{builder.getI1Type(), builder.getI32Type()}},
      {{builder.getI32Type()}},
      {{builder.getI32Type(), builder.getI1Type(), builder.getI1Type()}},
  };
  for (const Case &c : cases) {
    // Given an explicit type, the builder takes it as stated, so the mismatch surfaces in the
    // verifier and not at creation.
    auto op = PackOp::create(builder, loc, builder.getTupleType(c.elements),
                             ValueRange{a, b});
    EXPECT_EQ(verifyMessage(op), "'pulvo.pack' op failed to verify that input "
                                 "types match element types of 'tuple'");
    // Removes the invalid operation before the next round, so the body does not collect broken
    // packs.
    op->erase();
  }

  // A result that is no tuple at all is reported as a wrong result type, not as an element
  // mismatch.
  auto notTuple = PackOp::create(builder, loc, builder.getI32Type(),
                                 ValueRange{a});
  EXPECT_EQ(verifyMessage(notTuple),
            "'pulvo.pack' op result #0 must be Fixed-sized collection of other "
            "types, but got 'i32'");
}

TEST_F(PackUnpackTest, PackInputsGroup) {
  auto op = PackOp::create(builder, loc, ValueRange{a});
  // The pack starts as tuple<i32> over one input. Appending b changes the operands but leaves the
  // result type alone, so the two disagree until the type is set below.
  op.getInputsMutable().append(b);
  // Operand group 0 starts at index 0 and now spans 2 operands. The group length follows the
  // append with no separate update.
  EXPECT_EQ(op.getODSOperandIndexAndLength(0),
            (std::pair<unsigned, unsigned>{0, 2}));
  EXPECT_FALSE(verifyMessage(op).empty());
  op.getTuple().setType(pair);
  EXPECT_TRUE(succeeded(mlir::verify(op)));
}

TEST_F(PackUnpackTest, UnpackBuilders) {
  ImplicitLocOpBuilder implicit(loc, builder);
  TypeRange elements = pair.getTypes();
  NamedAttribute tag = builder.getNamedAttr("tag", builder.getUnitAttr());

  // Here the result types are either read from the tuple operand or passed in. Both must give i32,
  // i1 in tuple order.
  for (UnpackOp op : {
           UnpackOp::create(builder, loc, t),
           UnpackOp::create(implicit, t),
           UnpackOp::create(builder, loc, elements, t),
           UnpackOp::create(implicit, elements, t),
           UnpackOp::create(builder, loc, elements, ValueRange{t}, {tag}),
           UnpackOp::create(builder, loc, elements, ValueRange{t},
                            EmptyProperties{}, {tag}),
       }) {
    ASSERT_TRUE(op);
    EXPECT_EQ(op.getTuple(), t);
    EXPECT_EQ(op.getResults().getTypes(), elements);
    EXPECT_TRUE(succeeded(mlir::verify(op)));
  }

  // The empty tuple unpacks into nothing.
  Value empty = PackOp::create(builder, loc, ValueRange{}).getTuple();
  auto none = UnpackOp::create(builder, loc, empty);
  EXPECT_EQ(none->getNumResults(), 0u);
  EXPECT_TRUE(succeeded(mlir::verify(none)));
}

TEST_F(PackUnpackTest, UnpackOfNonTupleIsRejected) {
  // The operand-only builder derives nothing from a non-tuple; the verifier
  // then reports the operand.
  auto op = UnpackOp::create(builder, loc, a);
  EXPECT_EQ(op->getNumResults(), 0u);
  EXPECT_EQ(verifyMessage(op),
            "'pulvo.unpack' op operand #0 must be Fixed-sized collection of "
            "other types, but got 'i32'");
}

TEST_F(PackUnpackTest, UnpackTypeRelation) {
  // The tuple holds i32, i1. One result is too few, and the swapped pair has the right count but
  // the wrong order, so the relation covers both number and position.
  auto fewer = UnpackOp::create(builder, loc, TypeRange{builder.getI32Type()},
                                t);
  auto swapped = UnpackOp::create(
      builder, loc, TypeRange{builder.getI1Type(), builder.getI32Type()}, t);
  for (UnpackOp op : {fewer, swapped})
    EXPECT_EQ(verifyMessage(op),
              "'pulvo.unpack' op failed to verify that result "
              "types match element types of 'tuple'");
}

TEST_F(PackUnpackTest, ControlPortNamesAndClock) {
  auto pack = PackOp::create(builder, loc, ValueRange{a, b});
  auto unpack = UnpackOp::create(builder, loc, t);
  for (Operation *op : {pack.getOperation(), unpack.getOperation()}) {
    EXPECT_FALSE(cast<ControlInterface>(op).isControl());
    auto named = cast<NamedIOInterface>(op);
    // The name comes from the index alone: unpack has a single operand, yet index 1 still answers
    // in1. With no select in front, numbering starts at operand 0, unlike the multiplexer.
    EXPECT_EQ(named.getOperandName(1), "in1");
    EXPECT_EQ(named.getResultName(0), "out0");
  }
  // The two operations differ here although they mirror each other: unpack carries the clock trait
  // and pack does not.
  EXPECT_FALSE(pack->hasTrait<OpTrait::HasClock>());
  EXPECT_TRUE(unpack->hasTrait<OpTrait::HasClock>());
}

TEST_F(PackUnpackTest, NotPure) {
  // Neither declares effects or speculatability, so an unused one stays.
  auto pack = PackOp::create(builder, loc, ValueRange{a, b});
  auto unpack = UnpackOp::create(builder, loc, t);
  for (Operation *op : {pack.getOperation(), unpack.getOperation()}) {
    // Streamed into the checks below, so a failure tells which of the two operations caused it.
    std::string name = op->getName().getStringRef().str();
    EXPECT_FALSE(isa<MemoryEffectOpInterface>(op)) << name;
    EXPECT_FALSE(isa<ConditionallySpeculatable>(op)) << name;
    EXPECT_FALSE(isPure(op)) << name;
    // Without a memory effect interface MLIR must assume unknown effects, so even an operation
    // without uses is not considered dead.
    EXPECT_FALSE(wouldOpBeTriviallyDead(op)) << name;
    // The result types that the short builders derive therefore do not come through MLIR's
    // inference interface.
    EXPECT_FALSE(isa<InferTypeOpInterface>(op)) << name;
    EXPECT_FALSE(isa<OpAsmOpInterface>(op)) << name;
  }
}

} // namespace
