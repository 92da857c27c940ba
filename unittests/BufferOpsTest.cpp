//===- BufferOpsTest.cpp - Buffers ----------------------------------------===//

#include "PulvoTestSupport.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

using namespace mlir;
using namespace korvu::pulvo;

namespace {

// Covers the buffer operation through its life: the builder forms, type inference, accessors,
// verification, conversion of its properties, and printing. `slots`, `bufferType` and the optional
// `initValues` live in the operation's property record, apart from its discardable attributes, and
// many tests check on which side a value ends up. Builders do not verify, so invalid buffers can
// be made and then examined through `verifyMessage`, where an empty string means success. The
// small helpers wrap plain values in the attribute kinds that the record expects.
class BufferOpsTest : public pulvo_test::DataflowOpTest {
protected:
  // The parameter is signed and wide so that tests can also build the rejected values 0 and -1.
  // The result is a 32-bit attribute, the width that the constraint on `slots` demands.
  IntegerAttr slotsAttr(int64_t value) {
    return builder.getI32IntegerAttr(value);
  }
  BufferTypeEnumAttr kindAttr(BufferTypeEnum kind) {
    return BufferTypeEnumAttr::get(&context, kind);
  }
  // An empty list gives an empty array, which is not the same as a null array: the first is
  // present and gets its length checked, the second counts as absent.
  ArrayAttr initValues(ArrayRef<int64_t> values) {
    return builder.getI64ArrayAttr(values);
  }
};

TEST_F(BufferOpsTest, ValueBuilderPlacesSlotsAndKindInProperties) {
  auto buffer = BufferOp::create(builder, loc, a, 2, BufferTypeEnum::fifo);
  EXPECT_EQ(buffer.getResult().getType(), i32);
  EXPECT_EQ(buffer.getSlots(), 2u);
  EXPECT_EQ(buffer.getBufferType(), BufferTypeEnum::fifo);
  EXPECT_FALSE(buffer.getInitValues());
  // Both were moved out of the attribute list into the record.
  EXPECT_TRUE(buffer->getDiscardableAttrDictionary().empty());
  // Attribute equality covers the type too, so this also shows that the plain 2 was stored as a
  // 32-bit integer.
  EXPECT_EQ(buffer.getProperties().slots, slotsAttr(2));
  EXPECT_EQ(verifyMessage(buffer), "");
}

TEST_F(BufferOpsTest, AttributeBuilders) {
  ImplicitLocOpBuilder implicit(loc, builder);
  // The three forms differ in the result type: given outright, inferred from the operand, or given
  // as a range of one type.
  auto typed = BufferOp::create(builder, loc, i32, a, slotsAttr(2),
                                kindAttr(BufferTypeEnum::seq),
                                initValues({4, 5}));
  auto inferred = BufferOp::create(implicit, w, slotsAttr(1),
                                   kindAttr(BufferTypeEnum::fifo), ArrayAttr());
  auto ranged = BufferOp::create(builder, loc, TypeRange{none}, n,
                                 slotsAttr(3), kindAttr(BufferTypeEnum::seq),
                                 ArrayAttr());

  EXPECT_EQ(typed.getResult().getType(), i32);
  // The accessor returns an optional, which must hold a value before it is dereferenced below.
  ASSERT_TRUE(typed.getInitValues());
  EXPECT_EQ(*typed.getInitValues(), initValues({4, 5}));
  EXPECT_EQ(verifyMessage(typed), "");

  EXPECT_EQ(inferred.getResult().getType(), i64);
  EXPECT_EQ(inferred.getBufferType(), BufferTypeEnum::fifo);
  // A null array leaves `initValues` absent.
  EXPECT_FALSE(inferred.getInitValues());
  EXPECT_EQ(inferred.getProperties().initValues, ArrayAttr());
  EXPECT_EQ(verifyMessage(inferred), "");

  EXPECT_EQ(ranged.getResult().getType(), none);
  EXPECT_EQ(ranged.getSlots(), 3u);
  EXPECT_EQ(verifyMessage(ranged), "");
}

TEST_F(BufferOpsTest, UnwrappedValueBuilders) {
  // Two slots come with two initial values, since the verifier wants one value per slot.
  auto typed = BufferOp::create(builder, loc, i32, b, 2u, BufferTypeEnum::seq,
                                initValues({0, 1}));
  auto inferred =
      BufferOp::create(builder, loc, n, 4u, BufferTypeEnum::fifo, ArrayAttr());
  auto ranged = BufferOp::create(builder, loc, TypeRange{i64}, a, 1u,
                                 BufferTypeEnum::seq, ArrayAttr());

  // The plain number and enumerator end up as the same attributes that a caller could have passed
  // directly.
  EXPECT_EQ(typed.getProperties().slots, slotsAttr(2));
  EXPECT_EQ(typed.getProperties().bufferType, kindAttr(BufferTypeEnum::seq));
  EXPECT_EQ(verifyMessage(typed), "");
  EXPECT_EQ(inferred.getResult().getType(), none);
  EXPECT_EQ(inferred.getSlots(), 4u);
  EXPECT_EQ(verifyMessage(inferred), "");
  // The result type is taken as given, and then rejected.
  EXPECT_EQ(ranged.getResult().getType(), i64);
  EXPECT_EQ(verifyMessage(ranged), "'pulvo.buffer' op requires the same type "
                                   "for all operands and results");
}

TEST_F(BufferOpsTest, GenericBuilders) {
  // Two inherent attributes and a discardable one share a single list, and the builder has to sort
  // them apart.
  SmallVector<NamedAttribute> attrs = {
      builder.getNamedAttr("slots", slotsAttr(2)),
      builder.getNamedAttr("bufferType", kindAttr(BufferTypeEnum::seq)),
      builder.getNamedAttr("tag", builder.getUnitAttr())};

  auto listed = BufferOp::create(builder, loc, TypeRange{i32}, ValueRange{a},
                                 attrs);
  EXPECT_EQ(listed.getSlots(), 2u);
  EXPECT_EQ(listed.getBufferType(), BufferTypeEnum::seq);
  EXPECT_TRUE(listed->hasAttr("tag"));
  // `slots` has moved into the record and must not remain among the discardable attributes, where
  // `tag` stays.
  EXPECT_FALSE(listed->getDiscardableAttr("slots"));
  EXPECT_EQ(verifyMessage(listed), "");

  // Without a result type the builder infers it from the operand.
  auto inferred = BufferOp::create(builder, loc, ValueRange{w}, attrs);
  EXPECT_EQ(inferred.getResult().getType(), i64);
  EXPECT_EQ(verifyMessage(inferred), "");

  // `initValues` is left null in the record, which means the buffer has none.
  BufferOp::Properties props;
  props.slots = slotsAttr(3);
  props.bufferType = kindAttr(BufferTypeEnum::fifo);
  auto fromRecord = BufferOp::create(builder, loc, TypeRange{i32},
                                     ValueRange{a}, props);
  // The record supplies the inherent values, so the extra list needs to hold nothing but the
  // discardable `tag`.
  auto inferredFromRecord = BufferOp::create(
      builder, loc, ValueRange{n}, props,
      {builder.getNamedAttr("tag", builder.getUnitAttr())});
  EXPECT_EQ(fromRecord.getSlots(), 3u);
  EXPECT_EQ(fromRecord.getBufferType(), BufferTypeEnum::fifo);
  EXPECT_EQ(inferredFromRecord.getResult().getType(), none);
  EXPECT_TRUE(inferredFromRecord->hasAttr("tag"));
  EXPECT_EQ(verifyMessage(inferredFromRecord), "");

  // Without inherent attributes the record stays empty and verification
  // names the missing kind first.
  auto bare = BufferOp::create(builder, loc, TypeRange{i32}, ValueRange{a});
  EXPECT_EQ(verifyMessage(bare),
            "'pulvo.buffer' op requires attribute 'bufferType'");
}

using BufferOpsDeathTest = BufferOpsTest;

TEST_F(BufferOpsDeathTest, GenericBuildersEndOnBadInput) {
  // A string cannot become the integer property `slots`. The builder has no failure result to
  // return, so it ends the process; the death check runs it in a child.
  EXPECT_DEATH(BufferOp::create(builder, loc, TypeRange{i32}, ValueRange{a},
                                {builder.getNamedAttr(
                                    "slots", builder.getStringAttr("two"))}),
               "Property conversion failed.");
  // The attribute is valid here, so the missing operand is what stops the builder: there is no
  // type to infer from.
  EXPECT_DEATH(BufferOp::create(builder, loc, ValueRange{},
                                {builder.getNamedAttr("slots", slotsAttr(1))}),
               "Failed to infer result type\\(s\\).");
}

TEST_F(BufferOpsTest, Inference) {
  SmallVector<Type> types;
  // Inference reads the operand alone, so a null dictionary and null properties are enough.
  EXPECT_TRUE(succeeded(BufferOp::inferReturnTypes(
      &context, loc, ValueRange{w}, DictionaryAttr(), nullptr, {}, types)));
  EXPECT_EQ(types, SmallVector<Type>{i64});

  types.clear();
  EXPECT_TRUE(failed(BufferOp::inferReturnTypes(
      &context, loc, ValueRange{}, DictionaryAttr(), nullptr, {}, types)));
}

TEST_F(BufferOpsTest, SettersAndSize) {
  auto buffer = BufferOp::create(builder, loc, a, 2, BufferTypeEnum::seq);
  buffer.setSlots(5);
  buffer.setBufferType(BufferTypeEnum::fifo);
  // The setter takes a plain number and stores a new 32-bit attribute in the record, replacing the
  // 2 given at creation.
  EXPECT_EQ(buffer.getProperties().slots, slotsAttr(5));
  EXPECT_EQ(buffer.getProperties().bufferType, kindAttr(BufferTypeEnum::fifo));
  EXPECT_EQ(buffer.getSlots(), 5u);
  EXPECT_EQ(buffer.getSize(), 5u);
  // The size asked through the interface must agree with the operation's own method, and both
  // follow `slots`.
  EXPECT_EQ(cast<SOSTInterface>(buffer.getOperation()).getSize(), 5u);
  EXPECT_EQ(buffer.getDataType(), i32);

  // The generic adaptor reads the same record.
  BufferOp::Adaptor adaptor(buffer);
  EXPECT_EQ(adaptor.getSlots(), 5u);
  EXPECT_EQ(adaptor.getBufferType(), BufferTypeEnum::fifo);
  EXPECT_FALSE(adaptor.getInitValues());
}

TEST_F(BufferOpsTest, MissingPropertiesDoNotCrashTheReaders) {
  auto bare = BufferOp::create(builder, loc, TypeRange{i32}, ValueRange{a});
  // With an empty record the readers fall back to 0 and seq. A result of seq therefore does not
  // prove that a kind was set; the raw property or the verifier tells the two apart.
  EXPECT_EQ(bare.getSize(), 0u);
  EXPECT_EQ(bare.getSlots(), 0u);
  EXPECT_EQ(bare.getBufferType(), BufferTypeEnum::seq);

  std::string text;
  llvm::raw_string_ostream os(text);
  // The printer normally verifies an operation first and falls back to the generic form if it is
  // invalid. Assuming it verified forces the custom printer to face the missing properties.
  bare->print(os, OpPrintingFlags().assumeVerified());
  // Without a kind nothing stands between the size and the operand.
  EXPECT_EQ(text, "%0 = pulvo.buffer [0]  %arg0 : i32");
}

TEST_F(BufferOpsTest, VerifierOrder) {
  struct Case {
    const char *name;
    int64_t slots;
    BufferTypeEnum kind;
    ArrayAttr init;
    // An empty message stands for a buffer that verifies.
    const char *message;
  };
  // The fifo case has the right number of values, two for two slots, so its kind is the sole
  // reason for rejection. The zero-slot case breaks all three rules at once, a fifo with one value
  // for no slots, and so shows which check runs first.
  Case cases[] = {
      {"seq with one value per slot", 2, BufferTypeEnum::seq,
       initValues({0, 1}), ""},
      {"fifo with values", 2, BufferTypeEnum::fifo, initValues({0, 1}),
       "'pulvo.buffer' op only bufferType buffers are allowed to have "
       "initial values."},
      {"too few values", 3, BufferTypeEnum::seq, initValues({0, 1}),
       "'pulvo.buffer' op expected 3 init values but got 2."},
      {"empty values", 1, BufferTypeEnum::seq, initValues({}),
       "'pulvo.buffer' op expected 1 init values but got 0."},
      // The constraint of `slots` comes before the buffer's own checks.
      {"zero slots", 0, BufferTypeEnum::fifo, initValues({0}),
       "'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: "
       "32-bit signless integer attribute whose minimum value is 1"},
      {"negative slots", -1, BufferTypeEnum::seq, ArrayAttr(),
       "'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: "
       "32-bit signless integer attribute whose minimum value is 1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto buffer = BufferOp::create(builder, loc, i32, a, slotsAttr(c.slots),
                                   kindAttr(c.kind), c.init);
    EXPECT_EQ(verifyMessage(buffer), c.message);
  }

  // Kind and count are right, one value for one slot, so the 32-bit element is what fails.
  auto wrongElement = BufferOp::create(
      builder, loc, i32, a, slotsAttr(1), kindAttr(BufferTypeEnum::seq),
      builder.getArrayAttr({builder.getI32IntegerAttr(0)}));
  EXPECT_EQ(verifyMessage(wrongElement),
            "'pulvo.buffer' op attribute 'initValues' failed to satisfy "
            "constraint: 64-bit integer array attribute");
}

TEST_F(BufferOpsTest, AdaptorVerify) {
  struct Case {
    const char *name;
    // Held as a plain Attribute so that a case can leave it null or give it the wrong width.
    Attribute slots;
    bool withKind;
    Attribute init;
    const char *message;
  };
  // With nothing set, the kind is reported before the slots. Conversion from a parsed dictionary,
  // tested below, looks for the slots first.
  Case cases[] = {
      {"complete", builder.getI32IntegerAttr(1), true, Attribute(), ""},
      {"nothing", Attribute(), false, Attribute(),
       "'pulvo.buffer' op requires attribute 'bufferType'"},
      {"no slots", Attribute(), true, Attribute(),
       "'pulvo.buffer' op requires attribute 'slots'"},
      {"i64 slots", builder.getI64IntegerAttr(1), true, Attribute(),
       "'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: "
       "32-bit signless integer attribute whose minimum value is 1"},
      {"string values", builder.getI32IntegerAttr(1), true,
       builder.getStrArrayAttr({"x"}),
       "'pulvo.buffer' op attribute 'initValues' failed to satisfy "
       "constraint: 64-bit integer array attribute"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    BufferOp::Properties props;
    // Null stays null and so means an absent property. The cast requires the right attribute
    // class, so the bad cases use an i64 integer and an array of strings, wrong just in width or
    // element type.
    props.slots = llvm::cast_or_null<IntegerAttr>(c.slots);
    if (c.withKind)
      props.bufferType = kindAttr(BufferTypeEnum::seq);
    props.initValues = llvm::cast_or_null<ArrayAttr>(c.init);
    // The adaptor is verified without any operation being created; the null dictionary leaves the
    // record as the source of the properties.
    BufferOpAdaptor adaptor(ValueRange{a}, DictionaryAttr(), props);

    std::string message;
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &d) {
      message = d.str();
      return success();
    });
    bool ok = succeeded(adaptor.verify(loc));
    // Success is expected exactly when the case has no message.
    EXPECT_EQ(ok, *c.message == '\0');
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(BufferOpsTest, ParsedPropertiesFollowDeclarationOrder) {
  // The conversion asks for a diagnostic through this callback, since no operation exists yet to
  // report on.
  auto emitter = [&] { return emitError(loc); };
  auto entry = [&](StringRef name, Attribute value) {
    return builder.getNamedAttr(name, value);
  };
  struct Case {
    const char *name;
    SmallVector<NamedAttribute> entries;
    const char *message;
  };
  // An empty dictionary is reported for `slots`, and `bufferType` is named once `slots` is there.
  // The unknown key is tested with both required entries present, so neither of them can be
  // reported instead.
  Case cases[] = {
      {"empty", {}, "expected key entry for slots in DictionaryAttr to set "
                    "Properties."},
      {"only the kind",
       {entry("bufferType", kindAttr(BufferTypeEnum::seq))},
       "expected key entry for slots in DictionaryAttr to set Properties."},
      {"only the slots",
       {entry("slots", slotsAttr(1))},
       "expected key entry for bufferType in DictionaryAttr to set "
       "Properties."},
      {"an unknown key",
       {entry("slots", slotsAttr(1)),
        entry("bufferType", kindAttr(BufferTypeEnum::seq)),
        entry("depth", slotsAttr(1))},
       // The generated check prints the key as a string attribute.
       "unknown key '\"depth\"' when parsing properties dictionary"},
      {"a wrong kind",
       {entry("slots", builder.getStringAttr("two")),
        entry("bufferType", kindAttr(BufferTypeEnum::seq))},
       "Invalid attribute `slots` in property conversion: \"two\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &d) {
      message = d.str();
      return success();
    });
    // Each case starts from a fresh record, so nothing a failed conversion has already set carries
    // over.
    BufferOp::Properties props;
    EXPECT_TRUE(failed(BufferOp::setPropertiesFromParsedAttr(
        props, builder.getDictionaryAttr(c.entries), emitter)));
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(BufferOpsTest, ConversionToAndFromDictionaries) {
  auto buffer = BufferOp::create(builder, loc, i32, a, 2u, BufferTypeEnum::seq,
                                 initValues({1, 2}));
  Attribute dict = BufferOp::getPropertiesAsAttr(&context,
                                                 buffer.getProperties());
  // A dictionary attribute keeps its entries sorted by name, so equality does not depend on the
  // order in which they are listed here.
  EXPECT_EQ(dict, builder.getDictionaryAttr(
                      {builder.getNamedAttr("bufferType",
                                            kindAttr(BufferTypeEnum::seq)),
                       builder.getNamedAttr("initValues", initValues({1, 2})),
                       builder.getNamedAttr("slots", slotsAttr(2))}));

  BufferOp::Properties copy;
  // The null callback is enough for a conversion that succeeds. The round trip must restore all
  // three properties, including the optional values.
  EXPECT_TRUE(succeeded(BufferOp::setPropertiesFromAttr(copy, dict, nullptr)));
  EXPECT_TRUE(copy == buffer.getProperties());

  // A wrong kind clears the property without a message.
  buffer->setInherentAttr(buffer.getSlotsAttrName(), builder.getUnitAttr());
  EXPECT_EQ(buffer.getProperties().slots, IntegerAttr());
  // The kind is still set, so the verifier gets past it and reports the cleared `slots`; the
  // earlier value 2 is gone.
  EXPECT_EQ(verifyMessage(buffer),
            "'pulvo.buffer' op requires attribute 'slots'");
}

TEST_F(BufferOpsTest, ControlTraitsAndPortNames) {
  auto data = BufferOp::create(builder, loc, a, 1, BufferTypeEnum::seq);
  auto control = BufferOp::create(builder, loc, n, 1, BufferTypeEnum::fifo);
  // The free function and the interface method must give the same answer for each buffer.
  EXPECT_FALSE(isControlOpImpl(data));
  EXPECT_FALSE(cast<ControlInterface>(data.getOperation()).isControl());
  EXPECT_TRUE(isControlOpImpl(control));
  EXPECT_TRUE(cast<ControlInterface>(control.getOperation()).isControl());

  auto named = cast<NamedIOInterface>(data.getOperation());
  EXPECT_EQ(named.getOperandName(0), "in0");
  EXPECT_EQ(named.getResultName(0), "out0");

  EXPECT_TRUE(data->hasTrait<OpTrait::HasClock>());
  // Being pure, a buffer whose result is unused may be erased by generic MLIR cleanups, even
  // though it has a clock.
  EXPECT_TRUE(isPure(data));
}

TEST_F(BufferOpsTest, SOSTPrintUsesTheSlots) {
  auto buffer = BufferOp::create(builder, loc, i32, a, 3u, BufferTypeEnum::seq,
                                 initValues({0, 1, 2}));
  // The shared printer shows every attribute; the buffer's own printer does
  // not use it.
  EXPECT_EQ(pulvo_test::printSOSTBody(buffer, /*explicitSize=*/true),
            " [3] %arg0 {bufferType = #pulvo<buffer_type_enum seq>, "
            "initValues = [0, 1, 2], slots = 3 : i32} : i32");
}

TEST_F(BufferOpsTest, PrinterElidesSlotsAndKind) {
  auto buffer = BufferOp::create(builder, loc, i32, a, 2u, BufferTypeEnum::seq,
                                 initValues({0, 1}));
  buffer->setAttr("tag", builder.getUnitAttr());
  // The second buffer reads the first one's result, so the expected text can check the numbering
  // `%0` and `%1` as well.
  BufferOp::create(builder, loc, buffer.getResult(), 1, BufferTypeEnum::fifo);
  // The whole function is printed below, and an invalid one would fall back to the generic form,
  // so the body needs its terminator first.
  ReturnOp::create(builder, loc, ValueRange{});
  std::string text;
  llvm::raw_string_ostream os(text);
  func->print(os);
  // Inside the function the `pulvo.` prefix is dropped, unlike in the print of a lone buffer. The
  // dictionary keeps `initValues` and `tag`, while slots and kind appear just as `[2] seq`.
  EXPECT_NE(text.find("%0 = buffer [2] seq %arg0 {initValues = [0, 1], tag} "
                      ": i32"),
            std::string::npos)
      << text;
  // With nothing left to show, the dictionary disappears entirely, braces included.
  EXPECT_NE(text.find("%1 = buffer [1] fifo %0 : i32"), std::string::npos)
      << text;
}

} // namespace
