//===- ConstantOpsTest.cpp - Building and inspecting constants ------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"

#include <string>
#include <vector>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

/// A function `@f(%ctrl: none, %x: i32)` with an empty body and a builder
/// placed in it.
class ConstantOpTest : public pulvo_test::PulvoTest {
protected:
  // Argument order follows the type list given to makeBody, so argument 0 is the none-typed
  // control and argument 1 the i32. Reordering the list would swap what ctrl and x refer to in the
  // tests.
  ConstantOpTest() {
    Block *body = makeBody({none, i32});
    ctrl = body->getArgument(0);
    x = body->getArgument(1);
  }

  Value ctrl, x;
};

TEST_F(ConstantOpTest, BuildersSetValueAndResult) {
  auto value = builder.getI32IntegerAttr(42);
  // Starts from the insertion point of builder and carries loc itself, which is why the create
  // calls that take it pass no location.
  ImplicitLocOpBuilder implicit(loc, builder);
  ConstantOp::Properties props;
  props.value = value;

  // One entry per builder form: a single result type or a TypeRange, each with an explicit and an
  // implicit location, then the attribute list and the ready-made properties. They all get the
  // same value and control, so one loop can hold them to the same result.
  SmallVector<ConstantOp> ops = {
      ConstantOp::create(builder, loc, builder.getI32Type(), value, ctrl),
      ConstantOp::create(implicit, builder.getI32Type(), value, ctrl),
      ConstantOp::create(builder, loc, TypeRange{builder.getI32Type()}, value,
                         ctrl),
      ConstantOp::create(implicit, TypeRange{builder.getI32Type()}, value,
                         ctrl),
      ConstantOp::create(builder, loc, TypeRange{builder.getI32Type()},
                         ValueRange{ctrl},
                         {builder.getNamedAttr("value", value)}),
      ConstantOp::create(builder, loc, TypeRange{builder.getI32Type()},
                         ValueRange{ctrl}, props),
  };
  for (ConstantOp op : ops) {
    ASSERT_TRUE(op);
    // Attributes are uniqued in their context, so equality here means the same attribute object,
    // type included.
    EXPECT_EQ(op.getValue(), value);
    EXPECT_EQ(op.getValueAttr(), value);
    EXPECT_EQ(op.getCtrl(), ctrl);
    EXPECT_EQ(op.getResult().getType(), builder.getI32Type());
    // The value lives in the properties, not among the discardable ones.
    EXPECT_TRUE(op->getDiscardableAttrDictionary().empty());
    EXPECT_TRUE(succeeded(mlir::verify(op)));
  }
}

// The list mixes an attribute the operation defines with one it does not. The builder has to move
// "value" into the properties and leave "note" among the discardable attributes.
TEST_F(ConstantOpTest, AttributeListBuilderKeepsDiscardableAttributes) {
  auto value = builder.getI64IntegerAttr(-3);
  auto op = ConstantOp::create(
      builder, loc, TypeRange{builder.getI64Type()}, ValueRange{ctrl},
      {builder.getNamedAttr("note", builder.getStringAttr("kept")),
       builder.getNamedAttr("value", value)});
  EXPECT_EQ(op.getValue(), value);
  EXPECT_EQ(op->getDiscardableAttr("note"), builder.getStringAttr("kept"));

  // Without attributes nothing is converted and the value is absent.
  auto bare = ConstantOp::create(builder, loc, TypeRange{builder.getI32Type()},
                                 ValueRange{ctrl});
  // The handle is null rather than some default value. This operation is not verified here, since
  // a constant without a value does not pass verification.
  EXPECT_FALSE(bare.getValueAttr());
}

// An array attribute has no type of its own, so it cannot become the TypedAttr that the property
// holds. The statement runs in a child process that is expected to die, which leaves the context
// of this test untouched. The message is a regular expression, hence the escaped dot.
TEST_F(ConstantOpTest, AttributeListBuilderWithUntypedValueIsFatal) {
  EXPECT_DEATH(
      {
        ConstantOp::create(
            builder, loc, TypeRange{builder.getI32Type()}, ValueRange{ctrl},
            {builder.getNamedAttr("value", builder.getArrayAttr({}))});
      },
      "Property conversion failed\\.");
}

// The value's own type must equal the result type; nothing is converted. An i64 attribute on an
// i32 result is rejected although the number 1 would fit. A plain string attribute does count as
// typed, with type none, so it reaches this comparison and is reported as 'none' against 'i64'.
TEST_F(ConstantOpTest, VerifierChecksValueAgainstResultType) {
  struct Case {
    Type resultType;
    TypedAttr value;
    const char *error; // null: verifies
  } cases[] = {
      {builder.getI32Type(), builder.getI32IntegerAttr(1), nullptr},
      {builder.getF32Type(), builder.getF32FloatAttr(0.5), nullptr},
      {builder.getI32Type(), builder.getI64IntegerAttr(1),
       "'pulvo.constant' op constant value type 'i64' differs from operation "
       "result type 'i32'"},
      {builder.getI64Type(), builder.getStringAttr("s"),
       "'pulvo.constant' op constant value type 'none' differs from operation "
       "result type 'i64'"},
  };
  for (const Case &c : cases) {
    auto op = ConstantOp::create(builder, loc, c.resultType, c.value, ctrl);
    std::vector<std::string> errors = verifyMessages(op);
    if (!c.error) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], c.error);
    }
    op->erase();
  }
}

// Building with a null value succeeds; the absence shows up at verification. Three routes are
// checked one after the other: full verification, the operation's own verify method and the
// adaptor. The first and last give the same text, the second words it differently.
TEST_F(ConstantOpTest, MissingValue) {
  auto op = ConstantOp::create(builder, loc, builder.getI32Type(), TypedAttr(),
                               ctrl);
  EXPECT_FALSE(op.getValue());
  EXPECT_FALSE(op.getValueAttr());

  // A full verification stops at the generated check.
  std::vector<std::string> errors = verifyMessages(op);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "'pulvo.constant' op requires attribute 'value'");

  // The operation's own verifier, called directly, reports it itself.
  std::vector<std::string> direct;
  {
    // Returning success marks the diagnostic as handled, so it goes no further than this vector.
    // The enclosing braces unregister the handler before the messages are examined.
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
      direct.push_back(diag.str());
      return success();
    });
    EXPECT_TRUE(failed(op.verify()));
  }
  ASSERT_EQ(direct.size(), 1u);
  // A search from the back limited to position 0 is a prefix test. The text after "value is " is
  // left open, because it depends on how a null attribute prints.
  EXPECT_EQ(direct[0].rfind("'pulvo.constant' op constant value must be a "
                            "typed attribute; value is ",
                            0),
            0u);

  // So does the adaptor, at the location it is given.
  std::vector<std::string> adaptorErrors;
  {
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
      adaptorErrors.push_back(diag.str());
      return success();
    });
    EXPECT_TRUE(failed(ConstantOpAdaptor(op).verify(loc)));
  }
  ASSERT_EQ(adaptorErrors.size(), 1u);
  EXPECT_EQ(adaptorErrors[0], "'pulvo.constant' op requires attribute 'value'");
}

TEST_F(ConstantOpTest, ValueAccessorsAndInherentAttribute) {
  auto op = ConstantOp::create(builder, loc, builder.getI32Type(),
                               builder.getI32IntegerAttr(1), ctrl);
  auto other = builder.getI32IntegerAttr(2);
  op.setValueAttr(other);
  EXPECT_EQ(op.getValue(), other);
  // The adaptor is built after the change and so reads the new value from the operation's
  // properties.
  EXPECT_EQ(ConstantOpAdaptor(op).getValue(), other);
  EXPECT_TRUE(succeeded(ConstantOpAdaptor(op).verify(loc)));

  // Through the generic interface: "value" is the one inherent attribute.
  EXPECT_EQ(op->getInherentAttr("value"), std::optional<Attribute>(other));
  // The control is an operand, not an attribute, so the lookup gives an empty optional instead of
  // a null attribute.
  EXPECT_FALSE(op->getInherentAttr("ctrl").has_value());
  // The generic setter recognises the inherent name and writes to the properties, so the typed
  // accessor sees the 3.
  op->setAttr("value", builder.getI32IntegerAttr(3));
  EXPECT_EQ(op.getValue(), builder.getI32IntegerAttr(3));

  // An attribute of the wrong kind clears the value without a message.
  op->setAttr("value", builder.getUnitAttr());
  EXPECT_FALSE(op.getValueAttr());
  // The rejected unit attribute must not end up as a discardable attribute under the same name
  // either.
  EXPECT_FALSE(op->getDiscardableAttr("value"));
}

TEST_F(ConstantOpTest, PortNamesAndControl) {
  auto op = ConstantOp::create(builder, loc, builder.getNoneType(),
                               builder.getStringAttr("none-typed"), ctrl);
  auto named = cast<NamedIOInterface>(op.getOperation());
  EXPECT_EQ(named.getOperandName(0), "ctrl");
  // The name does not depend on the index: 3 is past the single operand and still gives "ctrl".
  EXPECT_EQ(named.getOperandName(3), "ctrl");
  EXPECT_EQ(named.getResultName(0), "out0");

  // Never control, not even with a none-typed value.
  EXPECT_FALSE(cast<ControlInterface>(op.getOperation()).isControl());
  EXPECT_FALSE(isControlOpImpl(op));
  EXPECT_FALSE(op->hasTrait<OpTrait::HasClock>());
}

TEST_F(ConstantOpTest, IsPure) {
  auto op = ConstantOp::create(builder, loc, builder.getI32Type(),
                               builder.getI32IntegerAttr(1), ctrl);
  // Purity covers both the absence of memory effects and the permission to speculate, so generic
  // passes may move the constant or drop it when its result is unused.
  EXPECT_TRUE(isPure(op));
  EXPECT_TRUE(isMemoryEffectFree(op));
}

} // namespace
