//===- MuxOpsTest.cpp - Multiplexers --------------------------------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

using namespace mlir;
using namespace korvu::pulvo;

namespace {

using MuxOpsTest = pulvo_test::PulvoTest;

// Exercises three ways to build a MuxOp: select and data given apart, the same with an explicit
// result type, and one flat operand list.
TEST_F(MuxOpsTest, Builders) {
  Type i1 = builder.getI1Type(), i32 = builder.getI32Type();
  Block *body = makeBody({i1, i32, i32});
  Value s = body->getArgument(0);
  // The block arguments are i1, i32, i32, so dropping the first leaves the two i32 values as data.
  ValueRange data = body->getArguments().drop_front();

  // The result takes the type of the first data operand.
  auto inferred = MuxOp::create(builder, loc, s, data);
  EXPECT_EQ(inferred.getSelectOperand(), s);
  EXPECT_EQ(inferred.getDataOperands(), data);
  EXPECT_EQ(inferred.getResult().getType(), i32);
  EXPECT_EQ(verifyMessage(inferred), "");

  ImplicitLocOpBuilder implicit(loc, builder);
  auto typed = MuxOp::create(implicit, i32, s, data);
  EXPECT_EQ(typed.getType(), i32);

  // The flat list is split by position: operand 0 becomes the select and the rest the data.
  // Passing all block arguments therefore matches the operands used above.
  auto fromList =
      MuxOp::create(builder, loc, body->getArguments(),
                    {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(fromList.getSelectOperand(), s);
  EXPECT_EQ(fromList.getType(), i32);
  EXPECT_TRUE(fromList->hasAttr("tag"));

  // No builder checks the select; the verifier does.
  auto tooMany =
      MuxOp::create(builder, loc, s, ValueRange{data[0], data[1], data[0]});
  // An i1 select can name 2^1 = 2 inputs, so three data operands fail. Operands are counted, not
  // distinct values: data[0] appears twice and counts twice.
  EXPECT_EQ(verifyMessage(tooMany),
            "bitwidth of indexing value is 1, which can index into 2 "
            "operands, but found 3 operands");
}

TEST_F(MuxOpsTest, InferReturnTypes) {
  Type i1 = builder.getI1Type(), i32 = builder.getI32Type(),
       i64 = builder.getI64Type();
  Block *body = makeBody({i1, i32, i64});
  ValueRange args = body->getArguments();
  // Calls the inference directly, without creating an operation. Null properties and an empty
  // dictionary are enough, as the type is taken from the operands.
  auto infer = [&](ValueRange operands, SmallVectorImpl<Type> &types) {
    return MuxOp::inferReturnTypes(&context, loc, operands, DictionaryAttr(),
                                   OpaqueProperties(nullptr), RegionRange(),
                                   types);
  };

  SmallVector<Type> types;
  // take_front() keeps the select alone. With no data operand there is no type to copy, and the
  // failure must leave the list as it was.
  EXPECT_TRUE(failed(infer(args.take_front(), types)));
  EXPECT_TRUE(types.empty());
  // The type of operand 1 is appended to the list.
  types.push_back(i1);
  // From i1, i32, i64 the inference adds i32 behind the i1 already in the list. The differing i64
  // does not make it fail; inference does not compare data types.
  ASSERT_TRUE(succeeded(infer(args, types)));
  EXPECT_EQ(types, SmallVector<Type>({i1, i32}));
}

TEST_F(MuxOpsTest, InferringBuildersWithoutDataAreFatal) {
  Block *body = makeBody({builder.getI1Type()});
  Value s = body->getArgument(0);
  // MLIR's report of a failed inference, and the generic builder's own text.
  EXPECT_DEATH(MuxOp::create(builder, loc, s, ValueRange{}),
               "Failed to infer result type\\(s\\):");
  // The patterns are regular expressions, so parentheses and the final period are escaped. The
  // ending, a colon above and a period here, tells the two reports apart.
  EXPECT_DEATH(MuxOp::create(builder, loc, ValueRange{s}),
               "Failed to infer result type\\(s\\)\\.");
}

TEST_F(MuxOpsTest, DataOperandsAndPortNames) {
  Block *body = makeBody(
      {builder.getIndexType(), builder.getI32Type(), builder.getI32Type()});
  auto mux = MuxOp::create(builder, loc, body->getArgument(0),
                           body->getArguments().drop_front());
  EXPECT_EQ(
      llvm::cast<MergeLikeOpInterface>(mux.getOperation()).getDataOperands(),
      body->getArguments().drop_front());

  auto named = llvm::cast<NamedIOInterface>(mux.getOperation());
  // Operand 0 is the select, so data numbering lags the operand index by one: operand 1 is in0 and
  // operand 2 is in1.
  EXPECT_EQ(named.getOperandName(0), "select");
  EXPECT_EQ(named.getOperandName(1), "in0");
  EXPECT_EQ(named.getOperandName(2), "in1");
  EXPECT_EQ(named.getResultName(0), "out0");
}

TEST_F(MuxOpsTest, ControlFollowsTheResultType) {
  Type none = builder.getNoneType(), i32 = builder.getI32Type();
  Block *body = makeBody({builder.getI1Type(), none, i32});
  Value s = body->getArgument(0), n = body->getArgument(1),
        x = body->getArgument(2);

  auto controlMux = MuxOp::create(builder, loc, s, ValueRange{n, n});
  // The select's type plays no part.
  auto noneSelect = MuxOp::create(builder, loc, n, ValueRange{x});
  // Neither does the origin of the data.
  auto cmerge = ControlMergeOp::create(builder, loc, ValueRange{x}, Type());
  auto fedMux = MuxOp::create(builder, loc, s, ValueRange{cmerge.getResult()});

  // An i1 select over none data is control, while a none select over i32 data is not.
  EXPECT_TRUE(controlMux.isControl());
  EXPECT_FALSE(noneSelect.isControl());
  EXPECT_FALSE(fedMux.isControl());
  // A multiplexer is no SOST operation: the default rule never counts it.
  EXPECT_FALSE(isControlOpImpl(controlMux));
}

TEST_F(MuxOpsTest, PureAndWithoutClock) {
  Block *body = makeBody({builder.getI1Type(), builder.getI32Type()});
  auto mux = MuxOp::create(builder, loc, body->getArgument(0),
                           ValueRange{body->getArgument(1)});
  Operation *op = mux.getOperation();
  // Pure, so an unused one may be erased.
  EXPECT_TRUE(isPure(op));
  EXPECT_TRUE(isMemoryEffectFree(op));
  // This also requires that the result has no uses, which holds because nothing reads the mux.
  EXPECT_TRUE(wouldOpBeTriviallyDead(op));
  EXPECT_FALSE(op->hasTrait<OpTrait::HasClock>());
  EXPECT_FALSE(isa<SOSTInterface>(op));
  EXPECT_FALSE(isa<OpAsmOpInterface>(op));
}

} // namespace
