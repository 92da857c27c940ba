//===- InterfacesTest.cpp - Interfaces and traits on structural ops -------===//

#include "PulvoTestSupport.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace korvu;
using namespace korvu::pulvo;

namespace {

// Checks which interfaces and traits the function, return and instance operations carry, what the
// default interface methods answer, and how the parent and SOST checks report errors. The
// constructor builds one valid module with each of these operations, and the tests query them or
// add a faulty operation next to them. Since the shared module verifies without messages, whatever
// `take()` returns afterwards comes from what the test added.
class InterfacesTest : public pulvo_test::PulvoTest {
protected:
  InterfacesTest() {
    keepDiagnostics();
    Type clock = builder.getType<murn::ClockType>();
    Type chan = xal::ChannelType::get(&context, i32);

    callee = FuncOp::create(builder, loc, "callee",
                            builder.getFunctionType({i32}, {i32}));
    // The XAL instance below needs a callee without inputs or results, since it passes no
    // channels.
    FuncOp::create(builder, loc, "empty", builder.getFunctionType({}, {}));
    // Moves the builder into the new body, so the operations created next are appended there in
    // order, with the return last.
    func = makeFunc({i32, clock, i1, chan}, {i32}, "top");
    instance = InstanceOp::create(builder, loc, callee, func.getArgument(0));
    xalInstance = XALInstanceOp::create(builder, loc, TypeRange(), "empty",
                                        "i", func.getArgument(1),
                                        func.getArgument(2), ValueRange());
    // The instance was built from `callee` and so has the one i32 result that `top` must return.
    ret = ReturnOp::create(builder, loc, instance->getResults());
  }

  FuncOp callee, func;
  InstanceOp instance;
  XALInstanceOp xalInstance;
  ReturnOp ret;
};

TEST_F(InterfacesTest, FixtureVerifies) {
  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_TRUE(take().empty());
}

TEST_F(InterfacesTest, WhichOperationsCarryWhat) {
  // The flags after `op` are listed in the order of the rows below.
  struct Case {
    Operation *op;
    bool parentCheck, clock, control, namedIO, dataflowRegion, sost;
  } cases[] = {
      {func, false, true, false, false, true, false},
      {ret, true, false, true, true, false, false},
      {instance, true, true, true, true, false, false},
      {xalInstance, false, true, false, false, false, false},
  };
  for (const Case &c : cases) {
    StringRef name = c.op->getName().getStringRef();
    EXPECT_EQ(c.op->hasTrait<OpTrait::HasClock>(), c.clock) << name.str();
    EXPECT_EQ(llvm::isa<ControlInterface>(c.op), c.control) << name.str();
    EXPECT_EQ(llvm::isa<NamedIOInterface>(c.op), c.namedIO) << name.str();
    EXPECT_EQ(llvm::isa<FineGrainedDataflowRegionOpInterface>(c.op),
              c.dataflowRegion)
        << name.str();
    EXPECT_EQ(llvm::isa<SOSTInterface>(c.op), c.sost) << name.str();
    EXPECT_FALSE(llvm::isa<MergeLikeOpInterface>(c.op)) << name.str();
  }
  // The return and the plain instance must sit directly in a dataflow region. A function belongs
  // in a module, and the XAL instance may stand there too.
  EXPECT_TRUE(ret->hasTrait<OpTrait::HasParentInterface<
                  FineGrainedDataflowRegionOpInterface>::Impl>());
  EXPECT_TRUE(instance->hasTrait<OpTrait::HasParentInterface<
                  FineGrainedDataflowRegionOpInterface>::Impl>());
  EXPECT_FALSE(func->hasTrait<OpTrait::HasParentInterface<
                   FineGrainedDataflowRegionOpInterface>::Impl>());
  EXPECT_FALSE(xalInstance->hasTrait<OpTrait::HasParentInterface<
                   FineGrainedDataflowRegionOpInterface>::Impl>());
  EXPECT_TRUE(llvm::isa<SymbolUserOpInterface>(instance.getOperation()));
  EXPECT_TRUE(llvm::isa<SymbolUserOpInterface>(xalInstance.getOperation()));
  EXPECT_TRUE(ret->hasTrait<OpTrait::IsTerminator>());
}

TEST_F(InterfacesTest, ControlDefault) {
  // Without SOSTInterface the default rule says no.
  EXPECT_FALSE(isControlOpImpl(nullptr));
  EXPECT_FALSE(isControlOpImpl(func));
  EXPECT_FALSE(isControlOpImpl(xalInstance));
  EXPECT_FALSE(llvm::cast<ControlInterface>(ret.getOperation()).isControl());
  EXPECT_FALSE(
      llvm::cast<ControlInterface>(instance.getOperation()).isControl());

  // Also for none-typed values: only the data type of a SOST operation
  // counts.
  builder.setInsertionPoint(ret);
  // Sits in front of the return to keep the block valid. It passes no operand although `callee`
  // takes one, which does not matter because nothing is verified.
  auto none = InstanceOp::create(builder, loc, "callee",
                                 TypeRange{builder.getNoneType()},
                                 ValueRange());
  EXPECT_FALSE(llvm::cast<ControlInterface>(none.getOperation()).isControl());
}

TEST_F(InterfacesTest, DefaultPortNames) {
  for (Operation *op : {ret.getOperation(), instance.getOperation()}) {
    auto named = llvm::cast<NamedIOInterface>(op);
    // The names come from a prefix and the index alone. The operations have a single operand, yet
    // index 12 still gives "in12": the index is not checked against the operand count.
    EXPECT_EQ(named.getOperandName(0), "in0");
    EXPECT_EQ(named.getOperandName(3), "in3");
    EXPECT_EQ(named.getOperandName(12), "in12");
    EXPECT_EQ(named.getResultName(0), "out0");
    EXPECT_EQ(named.getResultName(10), "out10");
  }
}

TEST_F(InterfacesTest, ParentCheck) {
  // Directly in a module, an instance fails the parent check before its
  // generated checks (the property is empty as well).
  builder.setInsertionPointToEnd(module->getBody());
  // The nested reference leaves `module` empty, so this instance has two faults. Only the parent
  // message is expected, which shows that the parent check stops verification before the attribute
  // check.
  auto outside = InstanceOp::create(
      builder, loc,
      SymbolRefAttr::get(&context, "a", {FlatSymbolRefAttr::get(&context, "b")}),
      TypeRange(), ValueRange());
  EXPECT_TRUE(failed(verify(*module)));
  EXPECT_EQ(take(),
            std::vector<std::string>{
                "'pulvo.instance' op expects parent op to be of the interface "
                "parent type required by the given op type"});
  // Removes the faulty instance, so the module is valid again.
  outside.erase();

  // An operation in no block has no parent either.
  OwningOpRef<Operation *> detached = instance->clone();
  EXPECT_TRUE(failed(verify(*detached)));
  EXPECT_EQ(take(),
            std::vector<std::string>{
                "'pulvo.instance' op expects parent op to be of the interface "
                "parent type required by the given op type"});
}

TEST_F(InterfacesTest, SOSTVerifier) {
  // The merge-like check runs first on merges and rejects these; the SOST
  // check itself is asked here.
  Type i64 = builder.getI64Type();
  builder.setInsertionPoint(ret);
  Value a = func.getArgument(0);
  // Serves only as a source of an i64 value. The builder appends a none result, so the i64 is
  // result 0.
  Value b = InstanceOp::create(builder, loc, "callee", TypeRange{i64},
                               ValueRange{a})
                ->getResult(0);

  // With no operands there is no operand 0 to take a data type from, so the size has to be checked
  // first.
  auto empty = MergeOp::create(builder, loc, TypeRange{i32}, ValueRange{});
  EXPECT_TRUE(failed(pulvo::detail::verifySOSTInterface(empty)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.merge' op SOST operation's size must be at "
                        "least 1, but has size 0"});

  // The first operand whose type is not the data type (that of operand 0).
  auto mixed = MergeOp::create(builder, loc, TypeRange{i32},
                               ValueRange{a, b, a, b});
  EXPECT_TRUE(failed(pulvo::detail::verifySOSTInterface(mixed)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.merge' op SOST operation reports having data "
                        "type 'i32', but one operand has type 'i64'"});

  auto same = MergeOp::create(builder, loc, TypeRange{i32}, ValueRange{a, a});
  EXPECT_TRUE(succeeded(pulvo::detail::verifySOSTInterface(same)));
  EXPECT_TRUE(take().empty());
  // No operation uses the results of the merges, so they can be erased in any order.
  for (Operation *op : {empty.getOperation(), mixed.getOperation(),
                        same.getOperation()})
    op->erase();
}

} // namespace
