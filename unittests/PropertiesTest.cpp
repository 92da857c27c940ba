//===- PropertiesTest.cpp - Property records of the structural operations -===//
//
// Conversion between the property records of `pulvo.func`, `pulvo.instance`,
// `pulvo.xal_instance` and `pulvo.return` and attribute dictionaries,
// inherent attributes by name, adaptors and bytecode records.
//
//===----------------------------------------------------------------------===//

#include "PulvoTestSupport.h"

#include "mlir/Bytecode/BytecodeImplementation.h"

#include <deque>
#include <string>
#include <vector>

using namespace mlir;
using namespace korvu;
using namespace korvu::pulvo;

namespace {

// Fixture for tests that mostly work on bare property records, without creating operations.
// Diagnostics are collected instead of checked at once: take() returns the texts gathered so far
// and empties the store. A test has to drain it after each expected failure, or the next
// comparison sees old texts as well.
class PropertiesTest : public pulvo_test::PulvoTest {
protected:
  PropertiesTest() {
    // A fixed position, so that a test can compare the location of a diagnostic with the one it
    // passed in.
    loc = FileLineColLoc::get(&context, "props", 3, 7);
    keepDiagnostics();
    fnType = TypeAttr::get(builder.getFunctionType({builder.getI32Type()},
                                                   {builder.getI32Type()}));
    // An array with one empty dictionary, printed as [{}] in the expected texts.
    dictArray = builder.getArrayAttr({builder.getDictionaryAttr({})});
    // The empty array also counts as an array of dictionaries, yet it is a different attribute
    // from dictArray. Tests use the pair to tell an overwritten member from a kept one.
    otherDictArray = builder.getArrayAttr({});
  }

  /// The emitter handed to the conversion functions.
  InFlightDiagnostic emit() { return mlir::emitError(loc); }

  // The order of the entries does not matter, since a DictionaryAttr keeps its entries sorted by
  // name. Tests rely on this when they expect a particular first key. Names must not repeat within
  // one call.
  DictionaryAttr dict(ArrayRef<std::pair<StringRef, Attribute>> entries) {
    SmallVector<NamedAttribute> attrs;
    for (auto &[name, value] : entries)
      attrs.push_back(builder.getNamedAttr(name, value));
    return builder.getDictionaryAttr(attrs);
  }

  // Valid values for the three members of the function record: fnType fits function_type, and the
  // two arrays fit arg_attrs and res_attrs.
  TypeAttr fnType;
  ArrayAttr dictArray, otherDictArray;
};

//===----------------------------------------------------------------------===//
// setPropertiesFromAttr
//===----------------------------------------------------------------------===//

TEST_F(PropertiesTest, ConversionNeedsADictionary) {
  auto notADict = builder.getI32IntegerAttr(1);
  // Expects a failure with exactly one diagnostic. Calling take() here also empties the store for
  // the next operation class.
  auto fail = [&](LogicalResult result) {
    EXPECT_TRUE(failed(result));
    EXPECT_EQ(take(), std::vector<std::string>{
                          "expected DictionaryAttr to set properties"});
  };
  FuncOp::Properties func;
  fail(FuncOp::setPropertiesFromAttr(func, notADict, [&] { return emit(); }));
  InstanceOp::Properties instance;
  fail(InstanceOp::setPropertiesFromAttr(instance, notADict,
                                         [&] { return emit(); }));
  XALInstanceOp::Properties xalInstance;
  fail(XALInstanceOp::setPropertiesFromAttr(xalInstance, notADict,
                                            [&] { return emit(); }));
  // The return record has no members to fill, but the kind of the attribute is still checked.
  ReturnOp::Properties ret;
  fail(ReturnOp::setPropertiesFromAttr(ret, notADict, [&] { return emit(); }));
}

TEST_F(PropertiesTest, FuncConversionTexts) {
  // In these cases the value has the wrong attribute class for its member. The message names the
  // member and ends with the printed value, for example 1 : i32 for the integer.
  struct Case {
    StringRef name;
    Attribute value;
    std::string message;
  } cases[] = {
      {"arg_attrs", builder.getI32IntegerAttr(1),
       "Invalid attribute `arg_attrs` in property conversion: 1 : i32"},
      {"function_type", builder.getStringAttr("s"),
       "Invalid attribute `function_type` in property conversion: \"s\""},
      {"function_type", dictArray,
       "Invalid attribute `function_type` in property conversion: [{}]"},
      {"res_attrs", fnType,
       "Invalid attribute `res_attrs` in property conversion: (i32) -> i32"},
  };
  for (const Case &c : cases) {
    FuncOp::Properties props;
    EXPECT_TRUE(failed(FuncOp::setPropertiesFromAttr(
        props, dict({{c.name, c.value}}), [&] { return emit(); })));
    EXPECT_EQ(take(), std::vector<std::string>{c.message}) << c.name.str();
    // Comparing with a default record shows that the rejected value was not stored.
    EXPECT_EQ(props, FuncOp::Properties()) << c.name.str();
  }
}

TEST_F(PropertiesTest, FuncConversionIsPartial) {
  // Members before the failing one are converted, the failing one and those
  // after it keep their values; without an emitter nothing is reported.
  auto withEmitter = [&] { return emit(); };
  // Both rounds must leave the record in the same state; the emitter decides whether a text
  // appears, not how far the conversion gets.
  for (bool reports : {true, false}) {
    FuncOp::Properties props;
    // Preset to a value other than the one in the dictionary, so an overwrite would be noticed.
    props.res_attrs = otherDictArray;
    // The members are taken in the order arg_attrs, function_type, res_attrs. The first converts,
    // the string stops the second, and the third is not reached even though its entry is valid.
    // The emitter lambda is a named object because function_ref refers to its callable without
    // owning it.
    EXPECT_TRUE(failed(FuncOp::setPropertiesFromAttr(
        props,
        dict({{"arg_attrs", dictArray},
              {"function_type", builder.getStringAttr("s")},
              {"res_attrs", dictArray}}),
        reports ? function_ref<InFlightDiagnostic()>(withEmitter) : nullptr)));
    EXPECT_EQ(take().size(), reports ? 1u : 0u);
    EXPECT_EQ(props.arg_attrs, dictArray);
    EXPECT_FALSE(props.function_type);
    EXPECT_EQ(props.res_attrs, otherDictArray);
  }
}

TEST_F(PropertiesTest, FuncConversionKeepsAbsentMembersAndIgnoresOthers) {
  FuncOp::Properties props;
  // Set beforehand and left out of the dictionary, to show that an absent entry does not reset a
  // member.
  props.function_type = fnType;
  // argNames and sym_name are not members of this record, so they are passed over without a
  // diagnostic.
  EXPECT_TRUE(succeeded(FuncOp::setPropertiesFromAttr(
      props,
      dict({{"argNames", builder.getArrayAttr({})},
            {"res_attrs", dictArray},
            {"sym_name", builder.getStringAttr("f")}}),
      [&] { return emit(); })));
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(props.arg_attrs);
  EXPECT_EQ(props.function_type, fnType);
  EXPECT_EQ(props.res_attrs, dictArray);

  // A dictionary without the required entry converts; verification reports
  // the missing property.
  FuncOp::Properties empty;
  EXPECT_TRUE(succeeded(FuncOp::setPropertiesFromAttr(
      empty, dict({{"other", builder.getUnitAttr()}}),
      [&] { return emit(); })));
  EXPECT_EQ(empty, FuncOp::Properties());
}

TEST_F(PropertiesTest, InstanceConversion) {
  // A nested reference such as @a::@b is a symbol reference but not a flat one, so it is refused
  // just like the string.
  struct Case {
    Attribute module;
    std::string message;
  } cases[] = {
      {SymbolRefAttr::get(&context, "a",
                          {FlatSymbolRefAttr::get(&context, "b")}),
       "Invalid attribute `module` in property conversion: @a::@b"},
      {builder.getStringAttr("m"),
       "Invalid attribute `module` in property conversion: \"m\""},
  };
  for (const Case &c : cases) {
    InstanceOp::Properties props;
    EXPECT_TRUE(failed(InstanceOp::setPropertiesFromAttr(
        props, dict({{"module", c.module}}), [&] { return emit(); })));
    EXPECT_EQ(take(), std::vector<std::string>{c.message});
    EXPECT_FALSE(props.module);
  }

  InstanceOp::Properties props;
  auto module = FlatSymbolRefAttr::get(&context, "m");
  EXPECT_TRUE(succeeded(InstanceOp::setPropertiesFromAttr(
      props, dict({{"module", module}}), [&] { return emit(); })));
  // Attributes are uniqued in the context, so this equality compares identity with the attribute
  // passed in.
  EXPECT_EQ(props.module, module);
}

TEST_F(PropertiesTest, XALInstanceConversionOrder) {
  // instName comes first.
  XALInstanceOp::Properties props;
  // Both entries are wrong, yet one text is expected: the conversion stops at instName and does
  // not look at module.
  EXPECT_TRUE(failed(XALInstanceOp::setPropertiesFromAttr(
      props,
      dict({{"instName", builder.getI32IntegerAttr(1)},
            {"module", builder.getStringAttr("m")}}),
      [&] { return emit(); })));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "Invalid attribute `instName` in property conversion: "
                        "1 : i32"});

  // The same record is used again. With a valid instName the conversion now gets as far as module.
  EXPECT_TRUE(failed(XALInstanceOp::setPropertiesFromAttr(
      props,
      dict({{"instName", builder.getStringAttr("i")},
            {"module", builder.getStringAttr("m")}}),
      [&] { return emit(); })));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "Invalid attribute `module` in property conversion: "
                        "\"m\""});
  // The call failed, but the member converted before the failure stays set. A caller must not take
  // a failed conversion to mean an unchanged record.
  EXPECT_EQ(props.instName, builder.getStringAttr("i"));
  EXPECT_FALSE(props.module);
}

TEST_F(PropertiesTest, EmptyPropertiesAcceptAnyDictionary) {
  ReturnOp::Properties props;
  EXPECT_TRUE(succeeded(ReturnOp::setPropertiesFromAttr(
      props, dict({{"anything", builder.getUnitAttr()}}),
      [&] { return emit(); })));
  EXPECT_TRUE(take().empty());
  // A record without members has no dictionary form: the result is a null attribute, not an empty
  // dictionary.
  EXPECT_FALSE(ReturnOp::getPropertiesAsAttr(&context, props));
}

//===----------------------------------------------------------------------===//
// Conversion without an emitter
//===----------------------------------------------------------------------===//

/// Calls `fn` with a null pointer of each of the dialect's operation classes.
template <typename... Ops, typename Fn> void forEachOpClass(Fn &&fn) {
  (fn(static_cast<Ops *>(nullptr)), ...);
}

// The generated include expands to the comma-separated class names right inside the template
// argument list, so operations added to the dialect are picked up without an edit here.
template <typename Fn> void forEveryOpClass(Fn &&fn) {
  forEachOpClass<
#define GET_OP_LIST
#include "pulvo/PulvoOps.cpp.inc"
      >(fn);
}

TEST_F(PropertiesTest, ConversionWithoutEmitterFailsQuietly) {
  // Every operation class, with and without a record: a value that is not a
  // dictionary fails, and nothing is reported.
  unsigned classes = 0;
  // The pointer is null and must not be dereferenced. It carries the class as a type, which the
  // lambda recovers with remove_pointer_t.
  forEveryOpClass([&](auto *tag) {
    using OpT = std::remove_pointer_t<decltype(tag)>;
    // For classes without inherent attributes this is the empty record, so the same calls compile
    // for the whole list.
    typename OpT::Properties props;
    EXPECT_TRUE(failed(OpT::setPropertiesFromAttr(
        props, builder.getI32IntegerAttr(1), nullptr)))
        << OpT::getOperationName().str();
    ++classes;
  });
  // Guards against a list that expands to fewer classes than expected, which would let the loop
  // pass without testing them. Adding an operation to the dialect means changing this count and
  // the one in the next test.
  EXPECT_EQ(classes, 24u);

  // A string is not accepted as a short form of the buffer type: the record conversion still wants
  // a dictionary and leaves the record at its defaults.
  BufferOp::Properties buffer;
  EXPECT_TRUE(failed(BufferOp::setPropertiesFromAttr(
      buffer, builder.getStringAttr("seq"), nullptr)));
  EXPECT_EQ(buffer, BufferOp::Properties());

  // Empty properties still take any dictionary.
  ForkOp::Properties fork;
  EXPECT_TRUE(succeeded(ForkOp::setPropertiesFromAttr(
      fork, dict({{"anything", builder.getUnitAttr()}}), nullptr)));
  EXPECT_TRUE(take().empty());
}

TEST_F(PropertiesTest, OperationStateWithInvalidPropertiesAttribute) {
  // MLIR converts a state's properties attribute without an emitter when it
  // creates the operation. For every operation of the dialect: a value that
  // is not a dictionary, and a dictionary whose every inherent entry has the
  // wrong kind, leave the operation without properties and report nothing.
  Attribute notADict = builder.getI32IntegerAttr(1);
  unsigned created = 0;
  // The context also holds operations of other dialects, such as builtin, so the namespace is
  // compared first.
  for (RegisteredOperationName name : context.getRegisteredOperations()) {
    if (name.getDialectNamespace() != PulvoDialect::getDialectNamespace())
      continue;
    // Gives the names found in the registration a unit attribute. If an operation has no such
    // names, this dictionary is empty and repeats the second case.
    SmallVector<NamedAttribute> wrongKind;
    for (StringAttr attrName : name.getAttributeNames())
      wrongKind.push_back(builder.getNamedAttr(attrName, builder.getUnitAttr()));
    // The explicit Attribute conversions give the list one element type, which the range-based
    // loop needs.
    for (Attribute attr : {notADict, Attribute(dict({})),
                           Attribute(builder.getDictionaryAttr(wrongKind))}) {
      // Built anew for each attribute, so nothing from an earlier creation carries over.
      OperationState state(loc, name);
      state.propertiesAttr = attr;
      // Creation does not run the verifier, which is why an operation whose required properties
      // are missing can exist here.
      Operation *op = Operation::create(state);
      // Fatal, since the following lines dereference the operation.
      ASSERT_TRUE(op) << name.getStringRef().str();
      // Null means that no member is set. With a wrong kind in every entry, the conversion stops
      // before it has stored anything.
      EXPECT_FALSE(op->getPropertiesAsAttribute())
          << name.getStringRef().str() << " from " << print(attr);
      // The operation sits in no block, so nothing else would free it.
      op->destroy();
      ++created;
    }
  }
  // Three attributes for each of the 24 operations, 72 creations in all. This also shows that the
  // namespace filter did not skip the dialect.
  EXPECT_EQ(created, 24u * 3);
  EXPECT_TRUE(take().empty());

  // The members before the failing one are converted.
  BufferTypeEnumAttr seq = BufferTypeEnumAttr::get(&context, BufferTypeEnum::seq);
  OperationState state(loc, BufferOp::getOperationName());
  // bufferType is valid, initValues has the wrong kind, and slots is valid again but comes later.
  // The expected record therefore has the first member set and the other two null.
  state.propertiesAttr = dict({{"bufferType", seq},
                               {"initValues", builder.getStringAttr("0")},
                               {"slots", builder.getI32IntegerAttr(2)}});
  Operation *op = Operation::create(state);
  // A reference into the storage of the operation, so the checks have to come before destroy().
  auto &props = cast<BufferOp>(op).getProperties();
  EXPECT_EQ(props.bufferType, seq);
  EXPECT_FALSE(props.initValues);
  EXPECT_FALSE(props.slots);
  op->destroy();
  EXPECT_TRUE(take().empty());
}

//===----------------------------------------------------------------------===//
// getPropertiesAsAttr, hashing, comparison
//===----------------------------------------------------------------------===//

TEST_F(PropertiesTest, PropertiesAsAttr) {
  FuncOp::Properties props;
  // With all members null the result is a null attribute, so callers have to test it before use.
  EXPECT_FALSE(FuncOp::getPropertiesAsAttr(&context, props));

  props.function_type = fnType;
  // Null members are left out of the dictionary instead of appearing with an empty value.
  EXPECT_EQ(FuncOp::getPropertiesAsAttr(&context, props),
            dict({{"function_type", fnType}}));

  props.arg_attrs = dictArray;
  // An empty array is still a set member: it shows up as res_attrs = [] in the text below.
  props.res_attrs = otherDictArray;
  Attribute all = FuncOp::getPropertiesAsAttr(&context, props);
  EXPECT_EQ(print(all),
            "{arg_attrs = [{}], function_type = (i32) -> i32, res_attrs = []}");

  // The dictionary converts back into the same record.
  FuncOp::Properties back;
  // Starts from a default record, so equality shows that the dictionary carries all three members.
  EXPECT_TRUE(succeeded(
      FuncOp::setPropertiesFromAttr(back, all, [&] { return emit(); })));
  EXPECT_EQ(back, props);

  InstanceOp::Properties instance;
  EXPECT_FALSE(InstanceOp::getPropertiesAsAttr(&context, instance));
  XALInstanceOp::Properties xalInstance;
  EXPECT_FALSE(XALInstanceOp::getPropertiesAsAttr(&context, xalInstance));
  // One member is enough to get a dictionary, even while the other required one is still null.
  xalInstance.module = FlatSymbolRefAttr::get(&context, "m");
  EXPECT_EQ(print(XALInstanceOp::getPropertiesAsAttr(&context, xalInstance)),
            "{module = @m}");
}

TEST_F(PropertiesTest, HashAndCompare) {
  FuncOp::Properties a, b;
  a.function_type = b.function_type = fnType;
  a.arg_attrs = b.arg_attrs = dictArray;
  EXPECT_EQ(a, b);
  // Equal records must hash alike. The reverse is not checked for the differing records below,
  // because unequal records may share a hash.
  EXPECT_EQ(FuncOp::computePropertiesHash(a), FuncOp::computePropertiesHash(b));
  // The member is null in one record and an empty array in the other. Absent and empty count as
  // different.
  b.res_attrs = otherDictArray;
  EXPECT_NE(a, b);

  XALInstanceOp::Properties x, y;
  x.instName = y.instName = builder.getStringAttr("i");
  x.module = y.module = FlatSymbolRefAttr::get(&context, "m");
  EXPECT_EQ(x, y);
  EXPECT_EQ(XALInstanceOp::computePropertiesHash(x),
            XALInstanceOp::computePropertiesHash(y));
  // A change in one member is enough to make the records differ, with instName still equal.
  y.module = FlatSymbolRefAttr::get(&context, "n");
  EXPECT_NE(x, y);
}

//===----------------------------------------------------------------------===//
// Inherent attributes by name
//===----------------------------------------------------------------------===//

TEST_F(PropertiesTest, InherentAttributesOfAFunction) {
  // This builder has no insertion point, so the new function lands in no block and belongs to the
  // OwningOpRef, which erases it at the end of the test.
  OpBuilder opBuilder(&context);
  OwningOpRef<FuncOp> func = FuncOp::create(
      opBuilder, loc, "f", builder.getFunctionType({}, {}));

  // A registered name has a value even when the member is null; any other
  // name has none (MLIR then looks among the discardable attributes).
  std::optional<Attribute> argAttrs = (*func)->getInherentAttr("arg_attrs");
  // Two levels are tested: the optional says whether the name is known, the attribute inside
  // whether the member is set. The check is fatal because the optional is dereferenced next.
  ASSERT_TRUE(argAttrs.has_value());
  EXPECT_FALSE(*argAttrs);
  EXPECT_FALSE((*func)->getInherentAttr("argNames").has_value());
  // The symbol name is not part of the property record, so it is not found by this lookup.
  EXPECT_FALSE((*func)->getInherentAttr("sym_name").has_value());
  EXPECT_EQ((*func)->getInherentAttr("function_type"),
            std::optional<Attribute>(
                TypeAttr::get(builder.getFunctionType({}, {}))));

  // An attribute of the wrong kind clears the property, silently.
  (*func)->setAttr("function_type", builder.getStringAttr("s"));
  EXPECT_FALSE(func->getProperties().function_type);
  // The rejected value must not end up among the discardable attributes either, where it would
  // hide the cleared property.
  EXPECT_FALSE((*func)->getDiscardableAttr("function_type"));
  (*func)->setAttr("arg_attrs", dictArray);
  EXPECT_EQ(func->getArgAttrsAttr(), dictArray);
  EXPECT_TRUE(take().empty());

  FuncOp::Properties props;
  props.function_type = fnType;
  // The static form works on a bare record and follows the same rule: a value of the wrong class
  // sets the member to null instead of keeping the old one.
  FuncOp::setInherentAttr(props, "function_type", dictArray);
  EXPECT_FALSE(props.function_type);
  FuncOp::setInherentAttr(props, "function_type", fnType);
  // An unknown name changes nothing, so function_type keeps the value set just before and
  // arg_attrs stays null.
  FuncOp::setInherentAttr(props, "argNames", dictArray);
  EXPECT_EQ(props.function_type, fnType);
  EXPECT_FALSE(props.arg_attrs);
  EXPECT_TRUE(take().empty());
}

TEST_F(PropertiesTest, PopulateInherentAttrs) {
  FuncOp::Properties props;
  // The members are set in the reverse of the expected order, so the order of the list cannot come
  // from the assignments.
  props.res_attrs = dictArray;
  props.function_type = fnType;
  NamedAttrList list;
  FuncOp::populateInherentAttrs(&context, props, list);
  // Two and not three, as the null arg_attrs is skipped. The check is fatal because the entries
  // are then read by index.
  ASSERT_EQ(llvm::size(list), 2);
  EXPECT_EQ(list.begin()[0].getName(), "function_type");
  EXPECT_EQ(list.begin()[1].getName(), "res_attrs");

  XALInstanceOp::Properties xalInstance;
  // Again set in reverse: the list has instName before module whatever was assigned first.
  xalInstance.module = FlatSymbolRefAttr::get(&context, "m");
  xalInstance.instName = builder.getStringAttr("i");
  NamedAttrList xalList;
  XALInstanceOp::populateInherentAttrs(&context, xalInstance, xalList);
  ASSERT_EQ(llvm::size(xalList), 2);
  EXPECT_EQ(xalList.begin()[0].getName(), "instName");
  EXPECT_EQ(xalList.begin()[1].getName(), "module");

  NamedAttrList retList;
  ReturnOp::populateInherentAttrs(&context, ReturnOp::Properties(), retList);
  EXPECT_TRUE(retList.empty());
}

TEST_F(PropertiesTest, VerifyInherentAttrs) {
  // Runs the check of one operation class on a list of entries and returns the texts it reported.
  // The verifier is a generic parameter, so one helper serves all four operations.
  auto verify = [&](StringRef opName, auto verifier,
                    ArrayRef<std::pair<StringRef, Attribute>> entries) {
    // Going through a dictionary sorts the entries, so the order in which a test writes them has
    // no influence on which failure comes first.
    NamedAttrList list(dict(entries));
    OperationName name(opName, &context);
    bool failure = failed(verifier(name, list, [&] { return emit(); }));
    // A diagnostic must appear exactly when the check fails. This has to run before take(), which
    // empties the messages.
    EXPECT_EQ(failure, !messages.empty());
    return take();
  };
  auto funcCheck = [](OperationName name, NamedAttrList &list,
                      function_ref<InFlightDiagnostic()> emitError) {
    return FuncOp::verifyInherentAttrs(name, list, emitError);
  };
  // The right attribute class with the wrong content: a type attribute that holds i32 and not a
  // function type. A check of the class alone would let it through.
  auto badType = TypeAttr::get(builder.getI32Type());
  // Likewise an array, but with a string where a dictionary is required.
  auto badArray = builder.getArrayAttr({builder.getStringAttr("s")});

  // Property order: arg_attrs, function_type, res_attrs; the first failure
  // ends the check.
  EXPECT_EQ(verify("pulvo.func", funcCheck,
                   {{"res_attrs", badArray},
                    {"function_type", badType},
                    {"arg_attrs", badArray}}),
            std::vector<std::string>{"attribute 'arg_attrs' failed to satisfy "
                                     "constraint: Array of dictionary "
                                     "attributes"});
  // With arg_attrs left out the check moves on to function_type. An absent entry is not an error
  // here.
  EXPECT_EQ(verify("pulvo.func", funcCheck,
                   {{"res_attrs", badArray}, {"function_type", badType}}),
            std::vector<std::string>{"attribute 'function_type' failed to "
                                     "satisfy constraint: type attribute of "
                                     "function type"});
  EXPECT_EQ(verify("pulvo.func", funcCheck, {{"res_attrs", badArray}}),
            std::vector<std::string>{"attribute 'res_attrs' failed to satisfy "
                                     "constraint: Array of dictionary "
                                     "attributes"});
  // The bad array under argNames is ignored because the name is not a property, the empty array
  // satisfies the constraint, and res_attrs may be missing.
  EXPECT_TRUE(verify("pulvo.func", funcCheck,
                     {{"function_type", fnType},
                      {"argNames", badArray},
                      {"arg_attrs", builder.getArrayAttr({})}})
                  .empty());

  auto xalCheck = [](OperationName name, NamedAttrList &list,
                     function_ref<InFlightDiagnostic()> emitError) {
    return XALInstanceOp::verifyInherentAttrs(name, list, emitError);
  };
  // Both values are wrong, and instName is the one reported, the same order as in the record
  // conversion.
  EXPECT_EQ(verify("pulvo.xal_instance", xalCheck,
                   {{"module", builder.getStringAttr("m")},
                    {"instName", builder.getUnitAttr()}}),
            std::vector<std::string>{"attribute 'instName' failed to satisfy "
                                     "constraint: string attribute"});
  // The missing instName is not reported. Presence is tested by the adaptors, so the check goes
  // straight to module.
  EXPECT_EQ(verify("pulvo.xal_instance", xalCheck,
                   {{"module", builder.getStringAttr("m")}}),
            std::vector<std::string>{"attribute 'module' failed to satisfy "
                                     "constraint: flat symbol reference "
                                     "attribute"});

  auto instanceCheck = [](OperationName name, NamedAttrList &list,
                          function_ref<InFlightDiagnostic()> emitError) {
    return InstanceOp::verifyInherentAttrs(name, list, emitError);
  };
  // A nested reference fails here as well, this time with the text of the constraint.
  EXPECT_EQ(verify("pulvo.instance", instanceCheck,
                   {{"module", SymbolRefAttr::get(
                                   &context, "a",
                                   {FlatSymbolRefAttr::get(&context, "b")})}}),
            std::vector<std::string>{"attribute 'module' failed to satisfy "
                                     "constraint: flat symbol reference "
                                     "attribute"});

  auto returnCheck = [](OperationName name, NamedAttrList &list,
                        function_ref<InFlightDiagnostic()> emitError) {
    return ReturnOp::verifyInherentAttrs(name, list, emitError);
  };
  // The return operation has no inherent attributes, so an entry under a name that other
  // operations use is not examined.
  EXPECT_TRUE(
      verify("pulvo.return", returnCheck, {{"module", badArray}}).empty());
}

//===----------------------------------------------------------------------===//
// setPropertiesFromParsedAttr
//===----------------------------------------------------------------------===//

TEST_F(PropertiesTest, ParsedFuncProperties) {
  auto bad = builder.getI32IntegerAttr(1);
  // The cases follow the order of the checks: the dictionary itself, the required function_type,
  // the optional members, then unknown keys. A bad arg_attrs without function_type therefore still
  // reports the missing key, and an unknown key is reported once the known ones are in order.
  struct Case {
    Attribute attr;
    std::string message;
  } cases[] = {
      {bad, "expected DictionaryAttr to set properties"},
      // The required property is looked up first (declaration order).
      {dict({{"other", bad}}),
       "expected key entry for function_type in DictionaryAttr to set "
       "Properties."},
      {dict({{"arg_attrs", bad}}),
       "expected key entry for function_type in DictionaryAttr to set "
       "Properties."},
      {dict({{"function_type", bad}}),
       "Invalid attribute `function_type` in property conversion: 1 : i32"},
      {dict({{"function_type", fnType}, {"arg_attrs", bad}}),
       "Invalid attribute `arg_attrs` in property conversion: 1 : i32"},
      {dict({{"function_type", fnType}, {"res_attrs", bad}}),
       "Invalid attribute `res_attrs` in property conversion: 1 : i32"},
      // Unknown keys, the first in the dictionary's order. MLIR's generated
      // conversion prints the key as a string attribute, quoted.
      {dict({{"function_type", fnType}, {"other", bad}}),
       "unknown key '\"other\"' when parsing properties dictionary"},
      {dict({{"zeta", bad}, {"function_type", fnType}, {"alpha", bad}}),
       "unknown key '\"alpha\"' when parsing properties dictionary"},
  };
  // A new record for each case, so a member converted in one case cannot satisfy the next.
  for (const Case &c : cases) {
    FuncOp::Properties props;
    EXPECT_TRUE(failed(FuncOp::setPropertiesFromParsedAttr(
        props, c.attr, [&] { return emit(); })))
        << c.message;
    EXPECT_EQ(take(), std::vector<std::string>{c.message});
  }

  FuncOp::Properties props;
  // The entries are given out of order and all three are present. The different arrays show that
  // arg_attrs and res_attrs are not mixed up.
  EXPECT_TRUE(succeeded(FuncOp::setPropertiesFromParsedAttr(
      props,
      dict({{"res_attrs", dictArray},
            {"function_type", fnType},
            {"arg_attrs", otherDictArray}}),
      [&] { return emit(); })));
  EXPECT_EQ(props.arg_attrs, otherDictArray);
  EXPECT_EQ(props.function_type, fnType);
  EXPECT_EQ(props.res_attrs, dictArray);
  EXPECT_TRUE(take().empty());
}

TEST_F(PropertiesTest, ParsedEmptyProperties) {
  // Unlike the plain conversion, the parsed one refuses every entry.
  ForkOp::Properties props;
  // The plain conversion accepts the very dictionary that the parsed one refuses below.
  EXPECT_TRUE(succeeded(ForkOp::setPropertiesFromAttr(
      props, dict({{"beta", fnType}, {"alpha", fnType}}),
      [&] { return emit(); })));
  EXPECT_TRUE(succeeded(ForkOp::setPropertiesFromParsedAttr(
      props, dict({}), [&] { return emit(); })));
  EXPECT_TRUE(take().empty());

  // beta is written first, but the dictionary is sorted, so alpha is the first unknown key and the
  // one reported.
  EXPECT_TRUE(failed(ForkOp::setPropertiesFromParsedAttr(
      props, dict({{"beta", fnType}, {"alpha", fnType}}),
      [&] { return emit(); })));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "unknown key '\"alpha\"' when parsing properties "
                        "dictionary"});
  // The kind is checked before any key, even for an operation that accepts no keys at all.
  EXPECT_TRUE(failed(ForkOp::setPropertiesFromParsedAttr(
      props, fnType, [&] { return emit(); })));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "expected DictionaryAttr to set properties"});
}

//===----------------------------------------------------------------------===//
// Adaptors
//===----------------------------------------------------------------------===//

TEST_F(PropertiesTest, FuncAdaptorVerify) {
  auto badArray = builder.getArrayAttr({builder.getStringAttr("s")});
  FuncOp::Properties props;
  // Entry i is the text expected at step i. The order is not that of verifyInherentAttrs: the
  // adaptor tests function_type, its presence and then its constraint, before the two arrays.
  std::vector<std::string> expected = {
      "'pulvo.func' op requires attribute 'function_type'",
      "'pulvo.func' op attribute 'function_type' failed to satisfy "
      "constraint: type attribute of function type",
      "'pulvo.func' op attribute 'arg_attrs' failed to satisfy constraint: "
      "Array of dictionary attributes",
      "'pulvo.func' op attribute 'res_attrs' failed to satisfy constraint: "
      "Array of dictionary attributes"};

  // Each step makes the previous check pass and keeps the later ones
  // failing, so each text shows that the ones before it are tested first.
  props.arg_attrs = badArray;
  // Both arrays start out bad. Step 0 has no function_type, step 1 gives it a type that is no
  // function type, step 2 a valid one, which exposes arg_attrs, and step 3 repairs arg_attrs,
  // which exposes res_attrs.
  props.res_attrs = badArray;
  for (size_t step = 0; step < expected.size(); ++step) {
    if (step == 1)
      props.function_type = TypeAttr::get(builder.getI32Type());
    if (step == 2)
      props.function_type = fnType;
    if (step == 3)
      props.arg_attrs = dictArray;
    // Built inside the loop, because an adaptor keeps its own copy of the record and would not see
    // the change made for this step.
    FuncOpAdaptor adaptor(ValueRange(), DictionaryAttr(), props);
    EXPECT_TRUE(failed(adaptor.verify(loc)));
    // Fatal, since the first location is read next. The size stays at one because take() also
    // clears the locations of the previous step.
    ASSERT_EQ(locations.size(), 1u);
    // The diagnostic is placed at the location handed to verify(), as an adaptor has no operation
    // to take one from.
    EXPECT_EQ(locations[0], loc);
    EXPECT_EQ(take(), std::vector<std::string>{expected[step]});
  }
  // Null is valid for the optional arrays, so clearing the last bad member is enough to pass.
  props.res_attrs = nullptr;
  EXPECT_TRUE(succeeded(
      FuncOpAdaptor(ValueRange(), DictionaryAttr(), props).verify(loc)));
  EXPECT_TRUE(take().empty());
}

TEST_F(PropertiesTest, InstanceAdaptorsVerifyPresenceOnly) {
  InstanceOp::Properties instance;
  EXPECT_TRUE(failed(
      InstanceOpAdaptor(ValueRange(), DictionaryAttr(), instance).verify(loc)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.instance' op requires attribute 'module'"});
  // The member is typed as a flat symbol reference, so once it is set there is nothing further to
  // test.
  instance.module = FlatSymbolRefAttr::get(&context, "m");
  EXPECT_TRUE(succeeded(
      InstanceOpAdaptor(ValueRange(), DictionaryAttr(), instance).verify(loc)));

  XALInstanceOp::Properties xalInstance;
  xalInstance.module = FlatSymbolRefAttr::get(&context, "m");
  EXPECT_TRUE(failed(XALInstanceOpAdaptor(ValueRange(), DictionaryAttr(),
                                          xalInstance)
                         .verify(loc)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.xal_instance' op requires attribute "
                        "'instName'"});
  // Now the other way round, with instName set and module missing, to show that both are required
  // on their own.
  xalInstance.module = nullptr;
  xalInstance.instName = builder.getStringAttr("i");
  EXPECT_TRUE(failed(XALInstanceOpAdaptor(ValueRange(), DictionaryAttr(),
                                          xalInstance)
                         .verify(loc)));
  EXPECT_EQ(take(), std::vector<std::string>{
                        "'pulvo.xal_instance' op requires attribute "
                        "'module'"});
  xalInstance.module = FlatSymbolRefAttr::get(&context, "m");
  EXPECT_TRUE(succeeded(
      XALInstanceOpAdaptor(ValueRange(), DictionaryAttr(), xalInstance)
          .verify(loc)));

  // Operands alone are enough to build this adaptor, as the return operation has no properties to
  // pass.
  EXPECT_TRUE(succeeded(ReturnOpAdaptor(ValueRange()).verify(loc)));
  EXPECT_TRUE(take().empty());
}

TEST_F(PropertiesTest, AdaptorCopiesTheRecord) {
  OpBuilder opBuilder(&context);
  // The type attribute wraps a plain Type, so it is cast back to the function type that the
  // builder takes.
  OwningOpRef<FuncOp> func = FuncOp::create(
      opBuilder, loc, "f", llvm::cast<FunctionType>(fnType.getValue()));
  func->setArgAttrsAttr(dictArray);
  FuncOpAdaptor adaptor(*func);
  EXPECT_EQ(adaptor.getProperties(), func->getProperties());
  EXPECT_EQ(adaptor.getFunctionType(), func->getFunctionType());
  EXPECT_EQ(adaptor.getArgAttrs(), std::optional<ArrayAttr>(dictArray));
  // The typed getter turns a null member into an empty optional.
  EXPECT_EQ(adaptor.getResAttrs(), std::nullopt);

  // A copy: changing the operation afterwards does not change the adaptor.
  func->removeArgAttrsAttr();
  // The attribute itself belongs to the context, so the handle in the copy stays valid after the
  // operation drops its own.
  EXPECT_EQ(adaptor.getArgAttrsAttr(), dictArray);
}

//===----------------------------------------------------------------------===//
// Bytecode records
//===----------------------------------------------------------------------===//

/// Hands out a fixed sequence of attributes; null stands for an absent
/// optional attribute.
class FakeReader : public DialectBytecodeReader {
public:
  // In each pair the flag gives the expected kind of read and the attribute the value to return.
  // The script is copied, so the writes recorded by a FakeWriter can be passed in directly.
  FakeReader(MLIRContext *context, Location loc,
             std::vector<std::pair<bool, Attribute>> script)
      : context(context), loc(loc), script(script.begin(), script.end()) {}

  /// The reads performed: true for an optional read.
  std::vector<bool> reads;

  // Goes through the normal diagnostic path, so errors raised while reading reach the fixture and
  // can be compared after take().
  InFlightDiagnostic emitError(const Twine &msg = {}) const override {
    return mlir::emitError(loc, msg);
  }
  FailureOr<const DialectVersion *>
  getDialectVersion(StringRef) const override {
    return failure();
  }
  MLIRContext *getContext() const override { return context; }
  uint64_t getBytecodeVersion() const override { return 6; }
  // The typed reads of the base class are built on this one: they fetch a plain attribute here,
  // then compare its class and report a mismatch. That report is the source of the "expected ...,
  // but got" texts in the tests.
  LogicalResult readAttribute(Attribute &result) override {
    return next(/*optional=*/false, result);
  }
  LogicalResult readOptionalAttribute(Attribute &result) override {
    return next(/*optional=*/true, result);
  }
  // The records under test consist of attributes, so the other kinds of read simply fail. A record
  // that starts to use one of them needs a real implementation here.
  LogicalResult readType(Type &) override { return failure(); }
  LogicalResult readVarInt(uint64_t &) override { return failure(); }
  LogicalResult readSignedVarInt(int64_t &) override { return failure(); }
  FailureOr<APInt> readAPIntWithKnownWidth(unsigned) override {
    return failure();
  }
  FailureOr<APFloat>
  readAPFloatWithKnownSemantics(const llvm::fltSemantics &) override {
    return failure();
  }
  LogicalResult readString(StringRef &) override { return failure(); }
  LogicalResult readBlob(ArrayRef<char> &) override { return failure(); }
  LogicalResult readBool(bool &) override { return failure(); }

private:
  FailureOr<AsmDialectResourceHandle> readResourceHandle() override {
    return failure();
  }
  // Shared by both kinds of read. The read is logged before anything else, so one past the end of
  // the script is counted too.
  LogicalResult next(bool optional, Attribute &result) {
    reads.push_back(optional);
    if (script.empty())
      return emitError("read past the end");
    // A wrong kind of read marks the test as failed but does not stop it; the value is still
    // handed out, so later reads stay in step with the script.
    EXPECT_EQ(script.front().first, optional) << "read " << reads.size();
    // Copied out first, as pop_front() destroys the entry.
    result = script.front().second;
    script.pop_front();
    return success();
  }

  MLIRContext *context;
  Location loc;
  // Entries not yet read. A deque because they are taken from the front.
  std::deque<std::pair<bool, Attribute>> script;
};

/// Records the writes performed: true for an optional write.
class FakeWriter : public DialectBytecodeWriter {
public:
  // Filled in call order, in the same pair form that FakeReader takes as its script.
  std::vector<std::pair<bool, Attribute>> writes;

  void writeAttribute(Attribute attr) override {
    writes.push_back({false, attr});
  }
  // A null attribute is recorded as it is, which lets a test see that an absent member still takes
  // up a slot.
  void writeOptionalAttribute(Attribute attr) override {
    writes.push_back({true, attr});
  }
  // The remaining writes are not expected from these records. ADD_FAILURE marks the test as failed
  // and lets it run on.
  void writeType(Type) override { ADD_FAILURE() << "unexpected type"; }
  void writeResourceHandle(const AsmDialectResourceHandle &) override {
    ADD_FAILURE() << "unexpected resource";
  }
  void writeVarInt(uint64_t) override { ADD_FAILURE() << "unexpected int"; }
  void writeSignedVarInt(int64_t) override {
    ADD_FAILURE() << "unexpected int";
  }
  void writeAPIntWithKnownWidth(const APInt &) override {
    ADD_FAILURE() << "unexpected int";
  }
  void writeAPFloatWithKnownSemantics(const APFloat &) override {
    ADD_FAILURE() << "unexpected float";
  }
  void writeOwnedString(StringRef) override {
    ADD_FAILURE() << "unexpected string";
  }
  void writeOwnedBlob(ArrayRef<char>) override {
    ADD_FAILURE() << "unexpected blob";
  }
  void writeOwnedBool(bool) override { ADD_FAILURE() << "unexpected bool"; }
  // The same version as the one FakeReader reports, so both directions follow the same encoding.
  int64_t getBytecodeVersion() const override { return 6; }
  FailureOr<const DialectVersion *>
  getDialectVersion(StringRef) const override {
    return failure();
  }
};

TEST_F(PropertiesTest, FuncBytecodeRecord) {
  OpBuilder opBuilder(&context);
  OwningOpRef<FuncOp> func = FuncOp::create(
      opBuilder, loc, "f", llvm::cast<FunctionType>(fnType.getValue()));
  // Sets one optional member and leaves arg_attrs null, so the record covers both cases.
  func->setResAttrsAttr(dictArray);

  // Property order; the optional members through the optional writes, a
  // null one written as absent.
  FakeWriter writer;
  func->writeProperties(writer);
  EXPECT_EQ(writer.writes, (std::vector<std::pair<bool, Attribute>>{
                               {true, Attribute()},
                               {false, fnType},
                               {true, dictArray}}));

  // Reading the same slots back gives the same record.
  FakeReader reader(&context, loc, writer.writes);
  // Starts without properties; readProperties adds the record to the state and fills it.
  OperationState state(loc, FuncOp::getOperationName());
  EXPECT_TRUE(succeeded(FuncOp::readProperties(reader, state)));
  EXPECT_EQ(state.getOrAddProperties<FuncOp::Properties>(),
            func->getProperties());
  EXPECT_TRUE(take().empty());
}

TEST_F(PropertiesTest, BytecodeReadStopsAtTheFirstWrongClass) {
  {
    // The second slot holds an array where function_type is expected. The third is there to show
    // that it is left unread.
    FakeReader reader(&context, loc,
                      {{true, Attribute()}, {false, dictArray},
                       {true, Attribute()}});
    OperationState state(loc, FuncOp::getOperationName());
    EXPECT_TRUE(failed(FuncOp::readProperties(reader, state)));
    EXPECT_EQ(take(), std::vector<std::string>{
                          "expected mlir::TypeAttr, but got: [{}]"});
    // Two reads, the good optional one and the failing one. The third slot was not asked for.
    EXPECT_EQ(reader.reads.size(), 2u);
  }
  {
    // One entry is enough: the first slot is arg_attrs, which wants an array, and the read ends
    // there.
    FakeReader reader(&context, loc, {{true, fnType}});
    OperationState state(loc, FuncOp::getOperationName());
    EXPECT_TRUE(failed(FuncOp::readProperties(reader, state)));
    EXPECT_EQ(take(), std::vector<std::string>{
                          "expected mlir::ArrayAttr, but got: (i32) -> i32"});
  }
  {
    // module is a required member, so it is read with the plain read and the flag is false.
    FakeReader reader(&context, loc, {{false, builder.getStringAttr("m")}});
    OperationState state(loc, InstanceOp::getOperationName());
    EXPECT_TRUE(failed(InstanceOp::readProperties(reader, state)));
    EXPECT_EQ(take(),
              std::vector<std::string>{
                  "expected mlir::FlatSymbolRefAttr, but got: \"m\""});
  }
  {
    // instName is read first; module is not read after its failure.
    FakeReader reader(&context, loc,
                      {{false, FlatSymbolRefAttr::get(&context, "m")},
                       {false, FlatSymbolRefAttr::get(&context, "m")}});
    OperationState state(loc, XALInstanceOp::getOperationName());
    EXPECT_TRUE(failed(XALInstanceOp::readProperties(reader, state)));
    EXPECT_EQ(take(), std::vector<std::string>{
                          "expected mlir::StringAttr, but got: @m"});
    // A reader that went on would have taken the second slot, which holds a valid module.
    EXPECT_EQ(reader.reads.size(), 1u);
  }
}

TEST_F(PropertiesTest, XALInstanceBytecodeRecord) {
  XALInstanceOp::Properties props;
  props.instName = builder.getStringAttr("i");
  props.module = FlatSymbolRefAttr::get(&context, "m");
  // Both members are required, hence two plain reads, with instName before module as in the
  // conversion.
  FakeReader reader(&context, loc,
                    {{false, props.instName}, {false, props.module}});
  OperationState state(loc, XALInstanceOp::getOperationName());
  EXPECT_TRUE(succeeded(XALInstanceOp::readProperties(reader, state)));
  // The state now holds the record, so getOrAddProperties returns it instead of adding an empty
  // one.
  EXPECT_EQ(state.getOrAddProperties<XALInstanceOp::Properties>(), props);
}

} // namespace
