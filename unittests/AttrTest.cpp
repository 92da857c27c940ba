//===- AttrTest.cpp - The buffer-kind enumeration and attribute -----------===//

#include "PulvoTestSupport.h"

#include "mlir/AsmParser/AsmParser.h"

#include <string>

using namespace mlir;
using korvu::pulvo::BufferTypeEnumAttr;
using korvu::pulvo::PulvoDialect;

namespace {

// The enumeration and its functions stand at global scope.
static_assert(std::is_same_v<std::underlying_type_t<::BufferTypeEnum>,
                             uint32_t>);

// Pins down the buffer-kind enumeration and the attribute that wraps it. The plain tests call the
// free conversion functions and need no context, while the fixture tests create, print and parse
// attributes in the fixture's `context`. Printing and parsing are tied together: each keyword the
// printer writes for a valid kind is read back to the identical attribute.
TEST(BufferTypeEnumTest, Stringify) {
  EXPECT_EQ(static_cast<uint32_t>(::BufferTypeEnum::seq), 0u);
  EXPECT_EQ(static_cast<uint32_t>(::BufferTypeEnum::fifo), 1u);
  EXPECT_EQ(::stringifyBufferTypeEnum(::BufferTypeEnum::seq), "seq");
  EXPECT_EQ(::stringifyBufferTypeEnum(::BufferTypeEnum::fifo), "fifo");
  // No enumerator has the value 2, and the function answers with an empty string instead of
  // failing. The printing test further down depends on this.
  EXPECT_EQ(::stringifyBufferTypeEnum(static_cast<::BufferTypeEnum>(2)), "");
}

TEST(BufferTypeEnumTest, SymbolizeText) {
  // Matching is exact: other letter case, a trailing blank, a longer word or the number of a kind
  // gives no value.
  struct Case {
    const char *text;
    std::optional<::BufferTypeEnum> expected;
  } cases[] = {
      {"seq", ::BufferTypeEnum::seq},
      {"fifo", ::BufferTypeEnum::fifo},
      {"", std::nullopt},
      {"Seq", std::nullopt},
      {"FIFO", std::nullopt},
      {"seq ", std::nullopt},
      {"fifos", std::nullopt},
      {"0", std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(::symbolizeBufferTypeEnum(llvm::StringRef(c.text)), c.expected)
        << '"' << c.text << '"';
}

TEST(BufferTypeEnumTest, SymbolizeValue) {
  EXPECT_EQ(::symbolizeBufferTypeEnum(uint32_t(0)), ::BufferTypeEnum::seq);
  EXPECT_EQ(::symbolizeBufferTypeEnum(uint32_t(1)), ::BufferTypeEnum::fifo);
  // 2 is the first value past the last enumerator, and 0xffffffff the largest the underlying type
  // holds.
  EXPECT_EQ(::symbolizeBufferTypeEnum(uint32_t(2)), std::nullopt);
  EXPECT_EQ(::symbolizeBufferTypeEnum(uint32_t(0xffffffff)), std::nullopt);
}

using BufferTypeEnumAttrTest = pulvo_test::PulvoTest;

TEST_F(BufferTypeEnumAttrTest, UniquedPerContext) {
  auto seq = BufferTypeEnumAttr::get(&context, ::BufferTypeEnum::seq);
  auto fifo = BufferTypeEnumAttr::get(&context, ::BufferTypeEnum::fifo);
  // Attributes are uniqued within a context, so asking twice for the same kind yields the same
  // storage, and equality compares just that.
  EXPECT_EQ(seq, BufferTypeEnumAttr::get(&context, ::BufferTypeEnum::seq));
  EXPECT_NE(seq, fifo);
  EXPECT_EQ(seq.getValue(), ::BufferTypeEnum::seq);
  EXPECT_EQ(fifo.getValue(), ::BufferTypeEnum::fifo);
  EXPECT_EQ(seq.getContext(), &context);

  // A second context has its own storage, so the same kind compares unequal across the two. The
  // dialect must be loaded there before its attribute can be created.
  MLIRContext other;
  other.getOrLoadDialect<PulvoDialect>();
  auto otherSeq = BufferTypeEnumAttr::get(&other, ::BufferTypeEnum::seq);
  EXPECT_NE(otherSeq, seq);
  EXPECT_EQ(otherSeq.getValue(), ::BufferTypeEnum::seq);
  EXPECT_EQ(otherSeq.getContext(), &other);
}

TEST_F(BufferTypeEnumAttrTest, PrintsMnemonicBlankAndKeyword) {
  EXPECT_EQ(print(BufferTypeEnumAttr::get(&context, ::BufferTypeEnum::seq)),
            "#pulvo<buffer_type_enum seq>");
  EXPECT_EQ(print(BufferTypeEnumAttr::get(&context, ::BufferTypeEnum::fifo)),
            "#pulvo<buffer_type_enum fifo>");
  // A value outside the enumeration prints as the empty keyword: the dialect
  // still writes the mnemonic and the blank, the attribute nothing.
  EXPECT_EQ(print(BufferTypeEnumAttr::get(
                &context, static_cast<::BufferTypeEnum>(2))),
            "#pulvo<buffer_type_enum >");
}

TEST_F(BufferTypeEnumAttrTest, ParsesKeywordsAndStrings) {
  struct Case {
    const char *text;
    ::BufferTypeEnum expected;
  } cases[] = {
      {"#pulvo<buffer_type_enum seq>", ::BufferTypeEnum::seq},
      {"#pulvo<buffer_type_enum fifo>", ::BufferTypeEnum::fifo},
      {"#pulvo<buffer_type_enum \"seq\">", ::BufferTypeEnum::seq},
      {"#pulvo<buffer_type_enum \"fifo\">", ::BufferTypeEnum::fifo},
  };
  for (const Case &c : cases) {
    Attribute attr = parseAttribute(c.text, &context);
    // A failed parse returns a null attribute, which must not reach the print call below.
    ASSERT_TRUE(attr) << c.text;
    EXPECT_EQ(attr, BufferTypeEnumAttr::get(&context, c.expected)) << c.text;
    // The quoted form prints back without quotes.
    EXPECT_EQ(print(attr), std::string("#pulvo<buffer_type_enum ") +
                               ::stringifyBufferTypeEnum(c.expected).str() +
                               ">");
  }
}

TEST_F(BufferTypeEnumAttrTest, ParseErrors) {
  struct Case {
    const char *text;
    // Messages are listed in the order they are emitted: first the cause, then the parameter it
    // belongs to. An unknown mnemonic gives one message, as no parameter is reached.
    std::vector<std::string> messages;
  } cases[] = {
      {"#pulvo<buffer_type_enum Seq>",
       {"expected ::BufferTypeEnum to be one of: seq, fifo",
        "failed to parse BufferTypeEnumAttr parameter 'value' which is to be "
        "a `::BufferTypeEnum`"}},
      {"#pulvo<buffer_type_enum>",
       {"expected valid keyword or string",
        "failed to parse BufferTypeEnumAttr parameter 'value' which is to be "
        "a `::BufferTypeEnum`"}},
      {"#pulvo<kind seq>", {"unknown attribute `kind` in dialect `pulvo`"}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> messages;
    // Returning success marks the diagnostic as handled, so it is not passed on to other handlers.
    // The handler is scoped to one case and collects into that case's list.
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
      EXPECT_EQ(diag.getSeverity(), DiagnosticSeverity::Error);
      messages.push_back(diag.str());
      return success();
    });
    EXPECT_FALSE(parseAttribute(c.text, &context)) << c.text;
    EXPECT_EQ(messages, c.messages) << c.text;
  }
}

} // namespace
