//===- MemoryOpsTest.cpp - Builders of memories, loads and stores ---------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"

#include <string>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

// Builds memory, external memory, load and store operations through their C++ builders and checks
// what comes out: operand and result types, accessors, port lists and the exact verifier text.
// Each test makes a function body whose block arguments serve as operand values, creates the
// operation ahead of the return, then reads or changes it. Several operations are incomplete when
// built, so a test first expects the verifier's complaint, then adds the missing attributes or
// operands and verifies again. Inputs that a builder refuses outright are covered by the death
// tests at the end. The builder, the location and the module are shared state, so operations land
// in the block in creation order.
class MemoryOpsTest : public pulvo_test::PulvoTest {
protected:
  // MLIR types are uniqued in their context, so this one handle compares equal to the type of a
  // block argument made from it and to the type stored in an attribute.
  MemoryOpsTest() { memref = MemRefType::get({16}, i32); }

  /// The body of a function whose arguments have the types `types`, closed
  /// by a return; the builder inserts at its start.
  Block *makeClosedBody(TypeRange types) {
    Block *body = makeBody(types);
    ReturnOp::create(builder, loc, ValueRange());
    // The return is already in the block, so the start lies in front of it. Operations created
    // afterwards line up one after another before the terminator, which keeps the function valid
    // for tests that verify the whole module. Without this step they would follow the return.
    builder.setInsertionPointToStart(body);
    return body;
  }

  MemRefType memref;
};

// A TypeRange only views types held elsewhere. The copy gives EXPECT_EQ two plain vectors of the
// same type to compare.
static std::vector<Type> typesOf(TypeRange range) {
  return std::vector<Type>(range.begin(), range.end());
}

TEST_F(MemoryOpsTest, MemoryBuilder) {
  // Two store ports and one load port.
  Block *body = makeClosedBody({memref, i32, index, i32, index, index});
  auto args = body->getArguments();
  // Dropping the first argument leaves five operands; the memref is handed over separately and
  // supplies only the memory's type, so it never appears among the operands.
  auto op =
      MemoryOp::create(builder, loc, args.drop_front(), /*outputs=*/1,
                       /*control_outputs=*/3, /*lsq=*/false, /*id=*/5, args[0]);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->getName().getStringRef(), "pulvo.memory");
  EXPECT_EQ(typesOf(op->getOperandTypes()),
            (std::vector<Type>{i32, index, i32, index, index}));
  // One output gives one result of the memref's element type, and the three control outputs give
  // three none results.
  EXPECT_EQ(typesOf(op->getResultTypes()),
            (std::vector<Type>{i32, none, none, none}));
  // Each port has one done token, so the stores are what remains of the control outputs after the
  // loads: 3 - 1 = 2. The operands agree, with two per store and one per load: 2 * 2 + 1 = 5.
  EXPECT_EQ(op.getLdCount(), 1u);
  EXPECT_EQ(op.getStCount(), 2u);
  EXPECT_EQ(op.getId(), 5u);
  EXPECT_FALSE(op.getLsq());
  EXPECT_EQ(op.getMemRefType(), memref);
  EXPECT_EQ(op.getInputs().size(), 5u);
  EXPECT_EQ(verifyMessage(op), "");
  EXPECT_EQ(op.getLoadPorts().size(), 1u);
  EXPECT_EQ(op.getStorePorts().size(), 2u);

  // A memory is never a control operation.
  EXPECT_FALSE(llvm::cast<ControlInterface>(op.getOperation()).isControl());
  EXPECT_TRUE(op->hasTrait<OpTrait::HasClock>());
}

TEST_F(MemoryOpsTest, MemoryBehindQueueGetsCountsLater) {
  Block *body = makeClosedBody({memref, index});
  ImplicitLocOpBuilder implicit(loc, builder);
  auto op = MemoryOp::create(implicit, body->getArguments().drop_front(),
                             /*outputs=*/1, /*control_outputs=*/1,
                             /*lsq=*/true, /*id=*/0, body->getArgument(0));
  ASSERT_TRUE(op);
  EXPECT_TRUE(op.getLsq());
  // The raw properties are checked because a count that was not set is a null attribute there.
  // With lsq set the builder leaves both counts out, although it was given the numbers of outputs.
  EXPECT_FALSE(op.getProperties().ldCount);
  EXPECT_FALSE(op.getProperties().stCount);
  EXPECT_EQ(verifyMessage(op),
            "'pulvo.memory' op requires attribute 'ldCount'");
  // Without counts the port lists are empty and the names still answer.
  EXPECT_TRUE(op.getLoadPorts().empty());
  EXPECT_TRUE(op.getStorePorts().empty());
  // A missing store count is taken as zero for naming, so operand 0 is already a load address.
  EXPECT_EQ(op.getOperandName(0), "ldAddr0");

  // The verifier stops at the first missing attribute, so setting ldCount moves its complaint on
  // to stCount. Zero is a valid store count, but it has to be stated.
  op.setLdCount(1);
  EXPECT_EQ(verifyMessage(op),
            "'pulvo.memory' op requires attribute 'stCount'");
  op.setStCount(0);
  EXPECT_EQ(verifyMessage(op), "");
  // With the counts 1 and 0 the single index operand is the address of load 0, and the two results
  // are its data and its done token.
  EXPECT_EQ(op.getLoadPorts().size(), 1u);
}

TEST_F(MemoryOpsTest, MemorySetters) {
  Block *body = makeClosedBody({memref});
  auto op = MemoryOp::create(builder, loc, ValueRange(), 0, 0, false, 0,
                             body->getArgument(0));
  // The largest 32-bit value shows that the id is read back as unsigned and is not mistaken for
  // -1.
  op.setId(0xffffffffu);
  EXPECT_EQ(op.getId(), 0xffffffffu);
  EXPECT_TRUE(op.getIdAttr().getType().isSignlessInteger(32));
  op.setLsq(true);
  EXPECT_TRUE(op.getLsq());
  EXPECT_TRUE(op.getLsqAttr().getType().isSignlessInteger(1));
  // The setter only stores the attribute. This memory has no operands for three stores, and the
  // new count is still read back as given.
  op.setStCount(3);
  EXPECT_EQ(op.getStCount(), 3u);
  // Attributes are uniqued as well, so equality here means the same 32-bit integer attribute.
  EXPECT_EQ(op.getProperties().stCount, builder.getI32IntegerAttr(3));
}

TEST_F(MemoryOpsTest, MemoryAdaptorVerify) {
  Block *body = makeClosedBody({memref});
  auto op = MemoryOp::create(builder, loc, ValueRange(), 0, 0, false, 0,
                             body->getArgument(0));
  // Writing a null property removes a required attribute, a state that the builder call above does
  // not produce.
  op.getProperties().lsq = nullptr;
  std::string message;
  // Returning success marks the diagnostic as handled, so it does not travel on to other handlers.
  // Each diagnostic overwrites `message`, which therefore holds the latest one. The string is
  // declared first because the handler refers to it until the end of the test.
  ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
    message = diag.str();
    return success();
  });
  EXPECT_TRUE(failed(MemoryOpAdaptor(op).verify(loc)));
  EXPECT_EQ(message, "'pulvo.memory' op requires attribute 'lsq'");
  // Putting lsq back leaves memRefType as the only attribute at fault, so the second check can't
  // fail for the first reason again.
  op.setLsq(false);
  // A TypeAttr of i32 is present and of the right attribute kind, but its type is no memref. This
  // reaches the constraint check instead of the check for a missing attribute.
  op.setMemRefTypeAttr(TypeAttr::get(i32));
  EXPECT_TRUE(failed(MemoryOpAdaptor(op).verify(loc)));
  EXPECT_EQ(message, "'pulvo.memory' op attribute 'memRefType' failed to "
                     "satisfy constraint: memref type attribute");
}

TEST_F(MemoryOpsTest, ExternalMemoryBuilder) {
  Block *body = makeClosedBody({memref, i32, index, index});
  auto args = body->getArguments();
  // Unlike the internal memory, this one takes the memref as its first operand, and the builder is
  // given the load and store counts directly.
  auto op = ExternalMemoryOp::create(builder, loc, args[0], args.drop_front(),
                                     /*ldCount=*/1, /*stCount=*/1, /*id=*/3);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->getName().getStringRef(), "pulvo.extmemory");
  EXPECT_EQ(op.getMemref(), args[0]);
  EXPECT_EQ(typesOf(op.getInputs().getTypes()),
            (std::vector<Type>{i32, index, index}));
  // One load and one store give 1 data result, 1 store done token and 1 load done token, in that
  // order.
  EXPECT_EQ(typesOf(op->getResultTypes()),
            (std::vector<Type>{i32, none, none}));
  EXPECT_EQ(op.getLdCount(), 1u);
  EXPECT_EQ(op.getStCount(), 1u);
  EXPECT_EQ(op.getId(), 3u);
  EXPECT_EQ(verifyMessage(op), "");
  // The function's rule on memref arguments holds as well.
  EXPECT_TRUE(succeeded(verify(*module)));

  // With no load ports only the store done tokens are results.
  auto stores = ExternalMemoryOp::create(
      builder, loc, args[0], args.drop_front().take_front(2), 0, 1, 4);
  // The counts 0 and 1 leave 0 + 1 + 0 = 1 result. The two inputs taken are the store's data and
  // its address.
  EXPECT_EQ(typesOf(stores->getResultTypes()), (std::vector<Type>{none}));
  EXPECT_EQ(stores.getStorePorts().size(), 1u);
}

TEST_F(MemoryOpsTest, ExternalMemoryInputsMutable) {
  Block *body = makeClosedBody({memref, index});
  auto args = body->getArguments();
  auto op =
      ExternalMemoryOp::create(builder, loc, args[0], ValueRange(), 1, 0, 0);
  // One load is declared but its address operand is absent. The builder accepts this, and the port
  // list stays empty instead of reading past the operands.
  EXPECT_TRUE(op.getLoadPorts().empty());
  // Appending goes through the inputs group, which starts after the memref, so the memref keeps
  // position 0 and the new value becomes the first input.
  op.getInputsMutable().append(args[1]);
  EXPECT_EQ(op.getMemref(), args[0]);
  // An assertion that stops the test is needed here, since the next line indexes the list.
  ASSERT_EQ(op.getLoadPorts().size(), 1u);
  EXPECT_EQ(op.getLoadPorts()[0].addressIn, args[1]);
}

TEST_F(MemoryOpsTest, LoadBuilder) {
  Block *body = makeClosedBody({memref, index, i32, none});
  auto args = body->getArguments();
  // The slice holds just the index argument. The memref determines the type of the data result,
  // and each address type is repeated as a result.
  auto op = LoadOp::create(builder, loc, args[0], args.slice(1, 1));
  ASSERT_TRUE(op);
  EXPECT_EQ(op->getName().getStringRef(), "pulvo.load");
  // The memref is not an operand; the data and the control come later.
  EXPECT_EQ(op->getNumOperands(), 1u);
  EXPECT_EQ(typesOf(op->getResultTypes()), (std::vector<Type>{i32, index}));
  EXPECT_EQ(verifyMessage(op),
            "'pulvo.load' op expected 2 or more operands, but found 1");

  // Appended in this order, the operands become address, data, control. The accessors below rely
  // on that layout, with data and control as the last two.
  op->insertOperands(op->getNumOperands(), {args[2], args[3]});
  EXPECT_EQ(verifyMessage(op), "");
  EXPECT_EQ(op.getAddresses().size(), 1u);
  EXPECT_EQ(op.getData(), args[2]);
  EXPECT_EQ(op.getControl(), args[3]);
  EXPECT_FALSE(llvm::cast<ControlInterface>(op.getOperation()).isControl());

  // Removing the one address leaves data and control, which still meets the minimum of two
  // operands. The verifier therefore gets as far as its own check for addresses.
  op.getAddressesMutable().clear();
  EXPECT_EQ(verifyMessage(op), "'pulvo.load' op No addresses were specified");
}

TEST_F(MemoryOpsTest, StoreBuilders) {
  Block *body = makeClosedBody({index, index, i32, none});
  auto args = body->getArguments();
  ValueRange addresses = args.take_front(2);

  // This overload derives the result types from its operands: the data type first, then one type
  // per address. It adds no control token, so two addresses and the data make three operands.
  auto fromValue = StoreOp::create(builder, loc, args[2], addresses);
  ASSERT_TRUE(fromValue);
  EXPECT_EQ(fromValue->getNumOperands(), 3u);
  EXPECT_EQ(typesOf(fromValue->getResultTypes()),
            (std::vector<Type>{i32, index, index}));
  // The control token completes it.
  fromValue->insertOperands(3, args[3]);
  EXPECT_EQ(verifyMessage(fromValue), "");
  EXPECT_EQ(fromValue.getData(), args[2]);

  // Here the result types are spelled out, data and addresses apart, and the control token is
  // passed at once, so the store is complete when built.
  auto separate = StoreOp::create(builder, loc, i32, TypeRange{index, index},
                                  addresses, args[2], args[3]);
  EXPECT_EQ(verifyMessage(separate), "");
  EXPECT_EQ(separate.getAddressResult().size(), 2u);

  // All result types come in one list, the first being the data. One address result for two
  // addresses still verifies, so the two numbers are independent here.
  auto collective = StoreOp::create(builder, loc, TypeRange{i32, index},
                                    addresses, args[2], args[3]);
  EXPECT_EQ(verifyMessage(collective), "");
  EXPECT_EQ(collective->getNumResults(), 2u);

  // With a flat operand list the caller is responsible for the order: addresses, then data, then
  // control. The store has no address results at all and still verifies.
  auto generic = StoreOp::create(
      builder, loc, TypeRange{i32}, ValueRange{args[0], args[2], args[3]},
      {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(verifyMessage(generic), "");
  EXPECT_TRUE(generic->hasAttr("tag"));

  auto withProperties =
      StoreOp::create(builder, loc, TypeRange{i32},
                      ValueRange{args[0], args[2], args[3]}, EmptyProperties{});
  EXPECT_EQ(verifyMessage(withProperties), "");
}

TEST_F(MemoryOpsTest, StoreResultNames) {
  Block *body = makeClosedBody({index, i32, none});
  auto args = body->getArguments();
  auto op = StoreOp::create(builder, loc, TypeRange{i32, index},
                            args.take_front(1), args[1], args[2]);
  // The names are copied into strings because a StringRef does not own its characters and need not
  // outlive the callback.
  std::vector<std::pair<Value, std::string>> names;
  llvm::cast<OpAsmOpInterface>(op.getOperation())
      .getAsmResultNames([&](Value value, StringRef name) {
        names.emplace_back(value, name.str());
      });
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].first, op.getDataResult());
  EXPECT_EQ(names[0].second, "dataResult");
  // Address results form a variadic group, and its name is reported with the group's first value,
  // which is result 1 after the data.
  EXPECT_EQ(names[1].first, op->getResult(1));
  EXPECT_EQ(names[1].second, "addressResult");
}

//===----------------------------------------------------------------------===//
// Fatal builder paths
//===----------------------------------------------------------------------===//

using MemoryOpsDeathTest = MemoryOpsTest;

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(MemoryOpsDeathTest, BuildersNeedAMemref) {
  Block *body = makeClosedBody({i32});
  Value notMemref = body->getArgument(0);
  // EXPECT_DEATH runs its statement in a child process and matches the text against that process's
  // error output. The body in this process stays unchanged, so the next checks can reuse it.
  EXPECT_DEATH(
      MemoryOp::create(builder, loc, ValueRange(), 0, 0, false, 0, notMemref),
      "MemoryOp::build expects a value of memref type");
  EXPECT_DEATH(
      ExternalMemoryOp::create(builder, loc, notMemref, ValueRange(), 0, 0, 0),
      "ExternalMemoryOp::build expects a value of memref type");
  EXPECT_DEATH(LoadOp::create(builder, loc, notMemref, ValueRange()),
               "LoadOp::build expects a value of memref type");
}

TEST_F(MemoryOpsDeathTest, BuildersNeedNonNegativeCounts) {
  Block *body = makeClosedBody({memref});
  Value mem = body->getArgument(0);
  EXPECT_DEATH(
      MemoryOp::create(builder, loc, ValueRange(), -1, 0, false, 0, mem),
      "MemoryOp::build expects non-negative result counts");
  // The load count is valid here, so it is the negative store count that must be caught.
  EXPECT_DEATH(
      ExternalMemoryOp::create(builder, loc, mem, ValueRange(), 1, -2, 0),
      "ExternalMemoryOp::build expects non-negative result counts");
}

} // namespace
