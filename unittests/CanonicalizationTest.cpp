//===- CanonicalizationTest.cpp - Canonicalization patterns ---------------===//
//
// The patterns that the operations' hooks and populateWithGenerated add, and
// single applications of each pattern through a rewriter whose listener
// records the reasons that the declarative patterns give for not matching.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoCanonicalization.h"
#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

//===----------------------------------------------------------------------===//
// Registration
//===----------------------------------------------------------------------===//

struct PatternInfo {
  // Namespace-qualified name of the pattern class, such as
  // "korvu::pulvo::EliminateSimpleForksPattern". Renaming a class or moving it to another
  // namespace changes this string and so the tables below.
  std::string debugName;
  unsigned benefit;
  std::string root;
  // Names of the operations the pattern declares that it may create, in declared order. The
  // comparison is by sequence, so the same names in another order count as a difference.
  std::vector<std::string> generatedOps;
};

// Lets EXPECT_EQ compare whole vectors of PatternInfo: the vector comparison calls this for its
// elements, so a difference in number, order or any field fails the test.
bool operator==(const PatternInfo &l, const PatternInfo &r) {
  return l.debugName == r.debugName && l.benefit == r.benefit &&
         l.root == r.root && l.generatedOps == r.generatedOps;
}

// GoogleTest prints the elements of a mismatching vector through this operator. Without it a
// failure would show the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const PatternInfo &info) {
  os << "{" << info.debugName << ", benefit " << info.benefit << ", root "
     << info.root << ", creates [";
  for (const std::string &name : info.generatedOps)
    os << name << " ";
  return os << "]}";
}

// Turns a pattern set into plain values that can be compared and printed. It walks the native C++
// patterns in the order in which they were added, so callers can check registration order as well
// as content.
std::vector<PatternInfo> describe(RewritePatternSet &set,
                                  MLIRContext *context) {
  std::vector<PatternInfo> infos;
  for (const std::unique_ptr<RewritePattern> &pattern :
       set.getNativePatterns()) {
    // These two checks are expectations that hold for every pattern in either test, so they live
    // here instead of in PatternInfo. They do not stop the loop, and the remaining patterns are
    // still described.
    EXPECT_TRUE(pattern->getDebugLabels().empty())
        << pattern->getDebugName().str();
    EXPECT_EQ(pattern->getContext(), context) << pattern->getDebugName().str();
    // The root kind is optional, as a pattern may match any operation. Testing it first keeps the
    // dereference valid, and "<any>" makes such a pattern visible in a mismatch.
    PatternInfo info{pattern->getDebugName().str(),
                     pattern->getBenefit().getBenefit(),
                     pattern->getRootKind()
                         ? pattern->getRootKind()->getStringRef().str()
                         : std::string("<any>"),
                     {}};
    for (OperationName name : pattern->getGeneratedOps())
      info.generatedOps.push_back(name.getStringRef().str());
    infos.push_back(info);
  }
  return infos;
}

class CanonicalizationHooksTest : public ::testing::Test {
protected:
  // The dialect has to be loaded before a test asks the context for registered operations; loading
  // is what registers the pulvo operations, and without it the loop over them would find none.
  CanonicalizationHooksTest() { context.getOrLoadDialect<PulvoDialect>(); }
  MLIRContext context;
};

// Compares what each operation's hook adds with a fixed table. The table is keyed by the operation
// whose hook is called, which need not be the operation the pattern matches: the hook of
// pulvo.buffer adds a pattern rooted at pulvo.sink.
TEST_F(CanonicalizationHooksTest, EachOperationAddsItsPatternsInOrder) {
  const PatternInfo simpleForks{
      "korvu::pulvo::EliminateSimpleForksPattern", 1, "pulvo.fork", {}};
  const PatternInfo forkToFork{
      "(anonymous namespace)::EliminateForkToForkPattern", 1, "pulvo.fork", {}};
  const PatternInfo unusedResults{
      "(anonymous namespace)::EliminateUnusedForkResultsPattern",
      1,
      "pulvo.fork",
      {}};
  // The rewrite puts a new sink on the buffer's operand, hence pulvo.sink among the created
  // operations. The pattern for sunk constants below just removes the sink and so lists none. Both
  // have benefit 2, the others 1.
  const PatternInfo sunkBuffers{"korvu::pulvo::EliminateSunkBuffersPattern",
                                2,
                                "pulvo.sink",
                                {"pulvo.sink"}};
  const PatternInfo simpleBranches{
      "korvu::pulvo::EliminateSimpleBranchesPattern", 1, "pulvo.br", {}};
  const PatternInfo simpleMerges{
      "korvu::pulvo::EliminateSimpleMergesPattern", 1, "pulvo.merge", {}};
  const PatternInfo simpleControlMerges{
      "(anonymous namespace)::EliminateSimpleControlMergesPattern",
      1,
      "pulvo.control_merge",
      {}};
  const PatternInfo simpleMuxes{
      "(anonymous namespace)::EliminateSimpleMuxesPattern", 1, "pulvo.mux", {}};
  const PatternInfo unaryMuxes{
      "(anonymous namespace)::EliminateUnaryMuxesPattern", 1, "pulvo.mux", {}};
  const PatternInfo cbranchIntoMux{
      "(anonymous namespace)::EliminateCBranchIntoMuxPattern",
      1,
      "pulvo.mux",
      {}};
  const PatternInfo sunkConstants{
      "korvu::pulvo::EliminateSunkConstantsPattern", 2, "pulvo.sink", {}};

  // Vector order is part of the expectation. For pulvo.mux, for example, the hook must add the
  // simple, the unary and then the conditional branch pattern.
  std::map<std::string, std::vector<PatternInfo>> expected = {
      {"pulvo.fork", {simpleForks, forkToFork, unusedResults}},
      {"pulvo.buffer", {sunkBuffers}},
      {"pulvo.br", {simpleBranches}},
      {"pulvo.merge", {simpleMerges}},
      {"pulvo.control_merge", {simpleControlMerges}},
      {"pulvo.mux", {simpleMuxes, unaryMuxes, cbranchIntoMux}},
      {"pulvo.constant", {sunkConstants}},
  };

  // Every registered operation of the dialect, through the registry as the
  // canonicalizer asks it; those not in the table add nothing.
  size_t seen = 0;
  // The context also lists operations of other dialects, such as builtin.module, so the namespace
  // check skips those before their hooks are asked.
  for (RegisteredOperationName op : context.getRegisteredOperations()) {
    if (op.getDialectNamespace() != "pulvo")
      continue;
    RewritePatternSet set(&context);
    op.getCanonicalizationPatterns(set, &context);
    std::string name = op.getStringRef().str();
    auto it = expected.find(name);
    // An operation missing from the table is compared with an empty list instead of being skipped,
    // so a pattern added to a further hook fails here until the table names it.
    std::vector<PatternInfo> want =
        it == expected.end() ? std::vector<PatternInfo>() : it->second;
    EXPECT_EQ(describe(set, &context), want) << name;
    // Counts the table entries that were met. An entry whose operation is not registered would
    // never be compared in the loop; the final check that all seven were seen catches a misspelled
    // or removed name.
    seen += it != expected.end();
  }
  EXPECT_EQ(seen, expected.size());

  // The static hook is the same function.
  RewritePatternSet direct(&context);
  ForkOp::getCanonicalizationPatterns(direct, &context);
  EXPECT_EQ(describe(direct, &context), expected["pulvo.fork"]);
}

// A dialect can add canonicalization patterns of its own, apart from those of its operations. This
// one is expected to add none, so the hooks checked above are the whole source.
TEST_F(CanonicalizationHooksTest, DialectAddsNoPatterns) {
  RewritePatternSet set(&context);
  context.getLoadedDialect<PulvoDialect>()->getCanonicalizationPatterns(set);
  EXPECT_TRUE(set.getNativePatterns().empty());
}

// Checks the five patterns that populateWithGenerated adds and their order, which follows the
// pattern names here and not the operations. The patterns in the anonymous namespace are not among
// them.
TEST_F(CanonicalizationHooksTest, PopulateWithGeneratedAddsTheDeclarativeOnes) {
  // Any context with the dialect loaded serves; the set's own is used.
  MLIRContext other;
  other.getOrLoadDialect<PulvoDialect>();
  RewritePatternSet set(&other);
  populateWithGenerated(set);
  std::vector<PatternInfo> want = {
      {"korvu::pulvo::EliminateSimpleBranchesPattern", 1, "pulvo.br", {}},
      {"korvu::pulvo::EliminateSimpleForksPattern", 1, "pulvo.fork", {}},
      {"korvu::pulvo::EliminateSimpleMergesPattern", 1, "pulvo.merge", {}},
      {"korvu::pulvo::EliminateSunkBuffersPattern",
       2,
       "pulvo.sink",
       {"pulvo.sink"}},
      {"korvu::pulvo::EliminateSunkConstantsPattern", 2, "pulvo.sink", {}},
  };
  // describe also checks each pattern's context against `other`, which shows that the patterns
  // were built with the context of the set that was passed in.
  EXPECT_EQ(describe(set, &other), want);
}

//===----------------------------------------------------------------------===//
// Single applications
//===----------------------------------------------------------------------===//

/// Records every failure reason reported to the rewriter.
struct FailureRecorder : public RewriterBase::Listener {
  void
  notifyMatchFailure(Location loc,
                     function_ref<void(Diagnostic &)> reasonCallback) override {
    // The diagnostic is a local object that is never emitted; it only serves as a buffer for the
    // callback to write its reason into.
    Diagnostic diag(loc, DiagnosticSeverity::Remark);
    reasonCallback(diag);
    // The text is rendered at once because the callback is a function_ref, valid just for the
    // duration of this call. The location is kept beside it, as it can differ from that of the
    // matched root.
    failures.push_back({loc, diag.str()});
  }
  // Reasons in the order reported. CanonicalizationPatternTest::apply empties the list before each
  // application.
  std::vector<std::pair<Location, std::string>> failures;
};

/// Parses circuits and applies one pattern once to one of their operations.
/// Operations are found by their name locations (`loc("name")`).
class CanonicalizationPatternTest : public ::testing::Test {
protected:
  // Gathers the patterns of all registered operations into one set, from which pattern() later
  // picks by name. The member initializer can take the address of `context` because that member is
  // declared, and so constructed, first; the dialect must be loaded before the loop.
  CanonicalizationPatternTest() : patterns(&context) {
    context.getOrLoadDialect<PulvoDialect>();
    for (RegisteredOperationName op : context.getRegisteredOperations())
      op.getCanonicalizationPatterns(patterns, &context);
  }

  /// Parses `body` as the body of
  /// `pulvo.func @f(%a: i32, %b: i32, %n: none, %c: i1, %s: index)
  /// -> (results)`.
  bool parse(llvm::StringRef body, llvm::StringRef results = "") {
    // The arguments are shared by all circuits, so a body can use %a or %c without declaring them.
    // An empty `results` gives "-> ()", which goes with a bare "return".
    std::string text = "pulvo.func @f(%a: i32, %b: i32, %n: none, %c: i1, "
                       "%s: index) -> (" +
                       results.str() + ") {\n" + body.str() + "\n}\n";
    // Assigning a new module destroys the previous one, so operations and values obtained from an
    // earlier parse must not be used afterwards. The parser also verifies what it reads and yields
    // null on failure.
    module = parseSourceString<ModuleOp>(text, &context);
    return static_cast<bool>(module);
  }

  // Looks an operation up by the name in its location, since SSA names are not kept after parsing.
  // Operations without an explicit loc("...") have another kind of location and are passed over.
  // If a name occurs twice, the one visited last is returned, so names should be unique within a
  // circuit.
  Operation *find(llvm::StringRef name) {
    Operation *found = nullptr;
    module->walk([&](Operation *op) {
      if (auto loc = dyn_cast<NameLoc>(op->getLoc()))
        if (loc.getName() == name)
          found = op;
    });
    EXPECT_TRUE(found) << "no operation at loc(\"" << name.str() << "\")";
    return found;
  }

  // Locations are uniqued in the context, so the one built here equals the one the parser made for
  // the same loc("name") and can be compared directly.
  Location locOf(llvm::StringRef name) {
    return NameLoc::get(StringAttr::get(&context, name));
  }

  // Finds a pattern by class name whatever its namespace: "EliminateUnaryMuxesPattern" matches
  // "(anonymous namespace)::EliminateUnaryMuxesPattern". The leading "::" keeps a name from
  // matching the tail of a longer one. An unknown name ends the process, as there is no reference
  // to return.
  const RewritePattern &pattern(llvm::StringRef suffix) {
    for (const std::unique_ptr<RewritePattern> &p :
         patterns.getNativePatterns())
      if (p->getDebugName().ends_with(("::" + suffix).str()))
        return *p;
    llvm::report_fatal_error("no such pattern");
  }

  /// Applies `name` once to `op`, as a greedy driver would: insertion point
  /// before the root, failure reasons to the listener.
  LogicalResult apply(llvm::StringRef name, Operation *op) {
    // Drops the reasons of the previous application, so that the recorder speaks for the latest
    // call alone.
    recorder.failures.clear();
    PatternRewriter rewriter(&context);
    rewriter.setListener(&recorder);
    rewriter.setInsertionPoint(op);
    // Calls the pattern directly, without a driver: benefits play no part, nothing is folded or
    // cleaned up, and no one checks that `op` has the pattern's root kind. On success `op` may
    // have been erased, so callers look operations up again.
    return pattern(name).matchAndRewrite(op, rewriter);
  }

  // Each circuit has a single function with one return, so the walk finds exactly that one. Its
  // operands show what the results became after a rewrite.
  ReturnOp getReturn() {
    ReturnOp ret;
    module->walk([&](ReturnOp op) { ret = op; });
    return ret;
  }

  // Collects the operations of one type; in the flat bodies used here that is their order in the
  // block. The result is a snapshot, so tests call this again after a rewrite instead of keeping
  // the old handles.
  template <typename OpT> std::vector<OpT> all() {
    std::vector<OpT> ops;
    module->walk([&](OpT op) { ops.push_back(op); });
    return ops;
  }

  // Function argument by position: 0 is %a, 1 is %b, 2 is %n, 3 is %c and 4 is %s. It goes through
  // the return's block, which the rewrites leave in place.
  Value arg(unsigned i) { return getReturn()->getBlock()->getArgument(i); }

  // Declared first and thus destroyed last: the patterns and the module both refer to the context
  // and must go before it.
  MLIRContext context;
  RewritePatternSet patterns;
  OwningOpRef<ModuleOp> module;
  FailureRecorder recorder;
};

struct FailureCase {
  // Class name without its namespace, as pattern() takes it.
  const char *pattern;
  const char *body;
  // Location name of the operation to which the pattern is applied.
  const char *root;
  const char *reason;
  // Location name at which the reason is expected. It is "def" and not "root" when the operation
  // defining the sink's operand has the wrong type, because that operation is then the one
  // reported.
  const char *at;
};

TEST_F(CanonicalizationPatternTest, DeclarativePatternsReportWhyTheyFail) {
  // The cases with a root that reads its own result guard against replacing a value by itself. The
  // buffer cycles guard against endless rewriting: in the ring of three, a sink of %x would move
  // to %z, then %y, then %x again. The remaining cases have a wrong number of operands or results,
  // or a sink whose operand has no defining operation or one of the wrong type.
  const FailureCase cases[] = {
      {"EliminateSimpleForksPattern",
       R"(%f:2 = fork [2] %a : i32 loc("root")
          return)",
       "root", "entities '' failed to satisfy constraint: 'has one result'",
       "root"},
      {"EliminateSimpleForksPattern",
       R"(%f = fork [1] %f : i32 loc("root")
          sink %f : i32
          return)",
       "root",
       "entities '' failed to satisfy constraint: 'does not read its own "
       "result'",
       "root"},
      {"EliminateSimpleMergesPattern",
       R"(%m = merge %a, %b : i32 loc("root")
          sink %m : i32
          return)",
       "root", "entities '' failed to satisfy constraint: 'has one operand'",
       "root"},
      {"EliminateSimpleMergesPattern",
       R"(%m = merge %m : i32 loc("root")
          sink %m : i32
          return)",
       "root",
       "entities '' failed to satisfy constraint: 'does not read its own "
       "result'",
       "root"},
      {"EliminateSimpleBranchesPattern",
       R"(%y = br %y : i32 loc("root")
          sink %y : i32
          return)",
       "root",
       "entities '' failed to satisfy constraint: 'does not read its own "
       "result'",
       "root"},
      {"EliminateSunkBuffersPattern",
       R"(sink %a : i32 loc("root")
          return)",
       "root", "There's no operation that defines operand 0 of castedOp0",
       "root"},
      {"EliminateSunkBuffersPattern",
       R"(%k = constant %n {value = 1 : i32} : i32 loc("def")
          sink %k : i32 loc("root")
          return)",
       "root", "castedOp1 is not ::korvu::pulvo::BufferOp type", "def"},
      {"EliminateSunkBuffersPattern",
       R"(%x = buffer [1] seq %x : i32 loc("def")
          sink %x : i32 loc("root")
          return)",
       "root",
       "entities '' failed to satisfy constraint: 'is not on a closed cycle "
       "of buffers'",
       "root"},
      {"EliminateSunkBuffersPattern",
       R"(%x = buffer [1] seq %z : i32 loc("def")
          %y = buffer [2] fifo %x : i32
          %z = buffer [1] seq %y : i32
          sink %x : i32 loc("root")
          return)",
       "root",
       "entities '' failed to satisfy constraint: 'is not on a closed cycle "
       "of buffers'",
       "root"},
      {"EliminateSunkConstantsPattern",
       R"(sink %n : none loc("root")
          return)",
       "root", "There's no operation that defines operand 0 of castedOp0",
       "root"},
      {"EliminateSunkConstantsPattern",
       R"(%x = buffer [1] seq %a : i32 loc("def")
          sink %x : i32 loc("root")
          return)",
       "root", "castedOp1 is not ::korvu::pulvo::ConstantOp type", "def"},
  };
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on\n" + c.body);
    ASSERT_TRUE(parse(c.body));
    std::string before;
    // The temporary stream ends with the statement, so `before` is complete from here on.
    llvm::raw_string_ostream(before) << *module;

    EXPECT_TRUE(failed(apply(c.pattern, find(c.root))));
    // Exactly one reason is expected: matching stops at the first check that fails. The assertion
    // also protects the indexing below.
    ASSERT_EQ(recorder.failures.size(), 1u);
    EXPECT_EQ(recorder.failures[0].second, c.reason);
    EXPECT_EQ(recorder.failures[0].first, locOf(c.at));

    std::string after;
    llvm::raw_string_ostream(after) << *module;
    // A pattern that reports failure must not have changed the IR, since a driver takes failure to
    // mean that nothing happened. Comparing the printed module before and after checks this.
    EXPECT_EQ(before, after);
  }
}

TEST_F(CanonicalizationPatternTest, SunkPatternsReportMissingProperties) {
  ASSERT_TRUE(parse("return"));
  // Inserts before the return, so the operations built below land in the function body, each ahead
  // of the sink that uses it.
  OpBuilder builder(getReturn());
  Type i32 = builder.getI32Type();

  // Buffers and a constant without their required properties, as only a
  // builder can make them.
  OperationState noSlots(locOf("noSlots"), "pulvo.buffer");
  noSlots.addOperands(arg(0));
  noSlots.addTypes(i32);
  Operation *bufferWithoutSlots = builder.create(noSlots);
  Operation *sinkOfNoSlots =
      SinkOp::create(builder, locOf("sink1"), bufferWithoutSlots->getResult(0));

  OperationState noKind(locOf("noKind"), "pulvo.buffer");
  noKind.addOperands(arg(0));
  noKind.addTypes(i32);
  Operation *bufferWithoutKind = builder.create(noKind);
  // With slots present the first check passes, and the missing bufferType is what the pattern
  // reports.
  cast<BufferOp>(bufferWithoutKind).setSlots(2);
  Operation *sinkOfNoKind =
      SinkOp::create(builder, locOf("sink2"), bufferWithoutKind->getResult(0));

  OperationState noValue(locOf("noValue"), "pulvo.constant");
  noValue.addOperands(arg(2));
  noValue.addTypes(i32);
  Operation *constantWithoutValue = builder.create(noValue);
  Operation *sinkOfNoValue = SinkOp::create(builder, locOf("sink3"),
                                            constantWithoutValue->getResult(0));

  // In each case the root is the sink, but the reason is expected at the buffer or constant that
  // lacks the property.
  const struct {
    const char *pattern;
    Operation *root;
    const char *reason;
    const char *at;
  } cases[] = {
      {"EliminateSunkBuffersPattern", sinkOfNoSlots,
       "expected op 'pulvo.buffer' to have attribute 'slots' of type "
       "'::mlir::IntegerAttr'",
       "noSlots"},
      {"EliminateSunkBuffersPattern", sinkOfNoKind,
       "expected op 'pulvo.buffer' to have attribute 'bufferType' of type "
       "'::korvu::pulvo::BufferTypeEnumAttr'",
       "noKind"},
      {"EliminateSunkConstantsPattern", sinkOfNoValue,
       "expected op 'pulvo.constant' to have attribute 'value' of type "
       "'::mlir::TypedAttr'",
       "noValue"},
  };
  // All three cases share one module. That works because a failed match leaves the IR as it was,
  // so the sinks stay valid from one case to the next.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_TRUE(failed(apply(c.pattern, c.root)));
    ASSERT_EQ(recorder.failures.size(), 1u);
    EXPECT_EQ(recorder.failures[0].second, c.reason);
    EXPECT_EQ(recorder.failures[0].first, locOf(c.at));
  }
}

// These patterns return failure without notifying the rewriter, so the recorder has to stay empty,
// in contrast to the declarative patterns above.
TEST_F(CanonicalizationPatternTest, HandWrittenPatternsFailSilently) {
  // Near misses, one for each hand-written pattern: a fork of a block argument has no parent fork,
  // an unused fork has no used result to keep, %a and %b are different values, and the index of
  // the control_merge goes to a mux instead of a sink.
  const std::pair<const char *, const char *> cases[] = {
      {"EliminateForkToForkPattern", "%f:2 = fork [2] %a : i32 loc(\"root\")"},
      {"EliminateUnusedForkResultsPattern",
       "%f:2 = fork [2] %a : i32 loc(\"root\")"},
      {"EliminateSimpleMuxesPattern",
       "%f = mux %c [%a, %b] : i1, i32 loc(\"root\")"},
      {"EliminateUnaryMuxesPattern",
       "%f = mux %c [%a, %b] : i1, i32 loc(\"root\")"},
      {"EliminateCBranchIntoMuxPattern",
       "%f = mux %c [%a, %b] : i1, i32 loc(\"root\")"},
      {"EliminateSimpleControlMergesPattern",
       "%f, %i = control_merge %a, %b : i32, index loc(\"root\")\n"
       "%g = mux %i [%a, %b] : index, i32"},
  };
  for (auto [name, body] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(parse(std::string(body) + "\nreturn"));
    EXPECT_TRUE(failed(apply(name, find("root"))));
    EXPECT_TRUE(recorder.failures.empty());
  }
}

TEST_F(CanonicalizationPatternTest, DeclarativeRewrites) {
  // A branch, a fork [1] and a merge of one operand give way to their operand.
  ASSERT_TRUE(parse(R"(%y = br %a : i32 loc("br")
                       %f = fork [1] %b : i32 loc("fork")
                       %m = merge %n : none loc("merge")
                       return %y, %f, %m : i32, i32, none)",
                    "i32, i32, none"));
  EXPECT_TRUE(succeeded(apply("EliminateSimpleBranchesPattern", find("br"))));
  EXPECT_TRUE(succeeded(apply("EliminateSimpleForksPattern", find("fork"))));
  EXPECT_TRUE(succeeded(apply("EliminateSimpleMergesPattern", find("merge"))));
  EXPECT_TRUE(recorder.failures.empty());
  // The return now reads %a, %b and %n directly, and the operation count below shows that it is
  // the last operation in the body.
  EXPECT_EQ(getReturn()->getOperands(),
            (SmallVector<Value>{arg(0), arg(1), arg(2)}));
  EXPECT_EQ(
      module->getBody()->front().getRegion(0).front().getOperations().size(),
      1u);

  // A sink of a buffer moves one buffer down, at the location fused from the
  // sink's and the buffer's; the buffer stays.
  ASSERT_TRUE(parse(R"(%x = buffer [1] seq %a : i32 loc("lower")
                       %y = buffer [2] fifo %x : i32 loc("upper")
                       sink %y : i32 loc("sink")
                       return)"));
  // Looked up before the rewrite and used after it, which is valid because the pattern leaves the
  // buffer in the block.
  Operation *upper = find("upper");
  EXPECT_TRUE(succeeded(apply("EliminateSunkBuffersPattern", find("sink"))));
  std::vector<SinkOp> sinks = all<SinkOp>();
  ASSERT_EQ(sinks.size(), 1u);
  EXPECT_EQ(sinks[0].getOperand(), find("lower")->getResult(0));
  // The order of the fused locations matters for equality: the sink's comes first, then that of
  // the buffer it read.
  EXPECT_EQ(sinks[0]->getLoc(),
            FusedLoc::get(&context, {locOf("sink"), locOf("upper")}));
  EXPECT_EQ(sinks[0]->getAttrDictionary().size(), 0u);
  EXPECT_EQ(all<BufferOp>().size(), 2u);
  // The upper buffer has lost its only user. Removing it is not part of this pattern.
  EXPECT_TRUE(upper->use_empty());

  // A sink of a constant goes; the constant stays.
  ASSERT_TRUE(parse(R"(%k = constant %n {value = 1 : i32} : i32 loc("k")
                       sink %k : i32 loc("sink")
                       return)"));
  EXPECT_TRUE(succeeded(apply("EliminateSunkConstantsPattern", find("sink"))));
  EXPECT_TRUE(all<SinkOp>().empty());
  EXPECT_EQ(all<ConstantOp>().size(), 1u);
  EXPECT_TRUE(recorder.failures.empty());
}

TEST_F(CanonicalizationPatternTest, ForkToForkFusesAParentAndAChild) {
  ASSERT_TRUE(parse(R"(%p:3 = fork [3] %a : i32 loc("parent")
                       %q:2 = fork [2] %p#0 : i32 loc("child")
                       return %p#1, %p#2, %q#0, %q#1 : i32, i32, i32, i32)",
                    "i32, i32, i32, i32"));
  // The pattern is rooted at the child and reaches the parent through the child's operand. The new
  // fork has the parent's results first and the child's after them: 3 + 2 = 5, with %q#0 and %q#1
  // at 3 and 4.
  EXPECT_TRUE(succeeded(apply("EliminateForkToForkPattern", find("child"))));
  std::vector<ForkOp> forks = all<ForkOp>();
  ASSERT_EQ(forks.size(), 1u);
  ForkOp fused = forks[0];
  EXPECT_EQ(fused->getLoc(), locOf("parent"));
  EXPECT_EQ(fused.getOperand(), arg(0));
  ASSERT_EQ(fused->getNumResults(), 5u);
  // Result 0 fed the child.
  EXPECT_TRUE(fused.getResult(0).use_empty());
  EXPECT_EQ(getReturn()->getOperands(),
            (SmallVector<Value>{fused.getResult(1), fused.getResult(2),
                                fused.getResult(3), fused.getResult(4)}));

  // The unused result then goes, the others keeping their order.
  EXPECT_TRUE(succeeded(apply("EliminateUnusedForkResultsPattern", fused)));
  forks = all<ForkOp>();
  ASSERT_EQ(forks.size(), 1u);
  EXPECT_EQ(forks[0]->getNumResults(), 4u);
  EXPECT_EQ(forks[0]->getLoc(), locOf("parent"));
  EXPECT_EQ(getReturn()->getOperands(),
            (SmallVector<Value>(forks[0]->getResults())));
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(CanonicalizationPatternTest, ForkToForkFusesOnlyTheChildAndItsParent) {
  // Matched at a grandchild, only it and its parent go, into one fork at the
  // parent's location; the root and the other child stay as they are.
  ASSERT_TRUE(parse(R"(%g:2 = fork [2] %l#1 : i32 loc("grandchild")
                       %r:3 = fork [3] %root#1 : i32 loc("right")
                       %l:2 = fork [2] %root#0 : i32 loc("left")
                       %root:2 = fork [2] %a : i32 loc("root")
                       %lazy = lazy_fork [1] %g#0 : i32
                       return %r#0, %l#0, %g#0, %g#1, %lazy
                         : i32, i32, i32, i32, i32)",
                    "i32, i32, i32, i32, i32"));
  // Neither fork takes part in the rewrite, so both pointers stay valid and help to single out the
  // new fork below.
  Operation *root = find("root");
  Operation *right = find("right");
  EXPECT_TRUE(
      succeeded(apply("EliminateForkToForkPattern", find("grandchild"))));
  std::vector<ForkOp> forks = all<ForkOp>();
  // Four forks, less the two that are fused, plus the new one. The lazy_fork is a different
  // operation and is not counted.
  ASSERT_EQ(forks.size(), 3u);
  ForkOp fused;
  for (ForkOp fork : forks)
    if (fork != root && fork != right)
      fused = fork;
  ASSERT_TRUE(fused);
  EXPECT_EQ(fused->getLoc(), locOf("left"));
  EXPECT_EQ(fused.getOperand(), root->getResult(0));
  // left 0 1 | grandchild 0 1
  ASSERT_EQ(fused->getNumResults(), 4u);
  // %l#1 fed the grandchild and is now result 1 with no user. The grandchild's results follow
  // those of the left fork, so %g#0 and %g#1 are 2 and 3.
  EXPECT_TRUE(fused.getResult(1).use_empty());
  EXPECT_EQ(getReturn()->getOperands().take_front(4),
            (SmallVector<Value>{right->getResult(0), fused.getResult(0),
                                fused.getResult(2), fused.getResult(3)}));
  // Users other than the return are redirected too: the lazy_fork read %g#0, now result 2.
  EXPECT_EQ(all<LazyForkOp>()[0].getOperand(), fused.getResult(2));
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(CanonicalizationPatternTest, ForksFeedingEachOtherAreFused) {
  // A fork fed by its own result is not its own parent.
  ASSERT_TRUE(parse(R"(%f:2 = fork [2] %f#0 : i32 loc("root")
                       return %f#1 : i32)",
                    "i32"));
  EXPECT_TRUE(failed(apply("EliminateForkToForkPattern", find("root"))));

  // Two forks feeding each other become one that reads its own result, from
  // either of them; that one is then left alone.
  const struct {
    const char *child;
    // Index of the new fork's result that feeds its own operand.
    unsigned readsItself;
    // Indices in the new fork of the old %f#1, %g#1 and %g#2, in the order of the return.
    SmallVector<unsigned> returned;
  } cases[] = {
      // g 0 1 2 | f 0 1: f#0 fed g, so the new fork reads result 3.
      {"f", 3, {4, 1, 2}},
      // f 0 1 | g 0 1 2: g#0 fed f, so the new fork reads result 2.
      {"g", 2, {1, 3, 4}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.child);
    ASSERT_TRUE(parse(R"(%f:2 = fork [2] %g#0 : i32 loc("f")
                         %g:3 = fork [3] %f#0 : i32 loc("g")
                         return %f#1, %g#1, %g#2 : i32, i32, i32)",
                      "i32, i32, i32"));
    // The fork named here is the child and the other its parent. With "f" as the child, the
    // results of g come first, so %f#1 becomes 3 + 1 = 4 while %g#1 and %g#2 keep 1 and 2.
    EXPECT_TRUE(succeeded(apply("EliminateForkToForkPattern", find(c.child))));
    std::vector<ForkOp> forks = all<ForkOp>();
    ASSERT_EQ(forks.size(), 1u);
    ForkOp fused = forks[0];
    ASSERT_EQ(fused->getNumResults(), 5u);
    EXPECT_EQ(fused.getOperand(), fused.getResult(c.readsItself));
    // Result 0 fed the old child.
    EXPECT_TRUE(fused.getResult(0).use_empty());
    SmallVector<Value> returned;
    for (unsigned i : c.returned)
      returned.push_back(fused.getResult(i));
    EXPECT_EQ(getReturn()->getOperands(), returned);
    EXPECT_TRUE(succeeded(verify(*module)));
    // The fused fork is now its own operand's definer, the same shape as in the first circuit of
    // this test, so a second application has to fail. Otherwise a driver could go on rewriting it
    // forever.
    EXPECT_TRUE(failed(apply("EliminateForkToForkPattern", fused)));
  }
}

TEST_F(CanonicalizationPatternTest, UnusedForkResults) {
  // Result 1 unused: a fork [2] at the old location, reading the operand.
  ASSERT_TRUE(parse(R"(%f:3 = fork [3] %a {tag} : i32 loc("fork")
                       return %f#2, %f#0 : i32, i32)",
                    "i32, i32"));
  EXPECT_TRUE(
      succeeded(apply("EliminateUnusedForkResultsPattern", find("fork"))));
  std::vector<ForkOp> forks = all<ForkOp>();
  ASSERT_EQ(forks.size(), 1u);
  EXPECT_EQ(forks[0]->getNumResults(), 2u);
  EXPECT_EQ(forks[0]->getLoc(), locOf("fork"));
  EXPECT_EQ(forks[0].getOperand(), arg(0));
  // With %f#1 gone, %f#0 stays result 0 and %f#2 becomes result 1; the return had them in reverse
  // order and keeps that.
  EXPECT_EQ(getReturn()->getOperands(),
            (SmallVector<Value>{forks[0].getResult(1), forks[0].getResult(0)}));

  // All results used, or none: no rewrite.
  ASSERT_TRUE(parse(R"(%f:2 = fork [2] %a : i32 loc("used")
                       %g:2 = fork [2] %a : i32 loc("unused")
                       return %f#0, %f#1 : i32, i32)",
                    "i32, i32"));
  EXPECT_TRUE(failed(apply("EliminateUnusedForkResultsPattern", find("used"))));
  // Dropping all unused results here would leave a fork without results, so the pattern declines.
  EXPECT_TRUE(
      failed(apply("EliminateUnusedForkResultsPattern", find("unused"))));

  // A fork reading its own result keeps doing so after shrinking.
  ASSERT_TRUE(parse(R"(%f:3 = fork [3] %f#2 : i32 loc("fork")
                       return %f#0 : i32)",
                    "i32"));
  EXPECT_TRUE(
      succeeded(apply("EliminateUnusedForkResultsPattern", find("fork"))));
  forks = all<ForkOp>();
  ASSERT_EQ(forks.size(), 1u);
  ASSERT_EQ(forks[0]->getNumResults(), 2u);
  // %f#1 is dropped and %f#2, which fed the fork itself, moves to index 1. The operand must follow
  // it to the new fork and not refer to the erased one.
  EXPECT_EQ(forks[0].getOperand(), forks[0].getResult(1));
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(CanonicalizationPatternTest, Muxes) {
  // In "same" both data operands lead back to %a, one through the fork and the other through the
  // buffer and the fork. In "other" one of them comes through a lazy_fork, which the pattern does
  // not look through.
  ASSERT_TRUE(parse(R"(%f:2 = fork [2] %a : i32
                       %x = buffer [1] seq %f#1 : i32
                       %same = mux %c [%f#0, %x] : i1, i32 loc("same")
                       %l = lazy_fork [1] %a : i32
                       %other = mux %c [%f#0, %l] : i1, i32 loc("other")
                       %unary = mux %c [%b] : i1, i32 loc("unary")
                       %t, %e = cond_br %c, %b : i32
                       %both = mux %s [%t, %t] : index, i32 loc("both")
                       return %same, %other, %unary, %both : i32, i32, i32, i32)",
                    "i32, i32, i32, i32"));
  // The value itself, not a fork result; the fork and buffer stay.
  EXPECT_TRUE(succeeded(apply("EliminateSimpleMuxesPattern", find("same"))));
  EXPECT_EQ(getReturn()->getOperand(0), arg(0));
  EXPECT_EQ(all<ForkOp>().size(), 1u);
  EXPECT_EQ(all<BufferOp>().size(), 1u);
  EXPECT_TRUE(failed(apply("EliminateSimpleMuxesPattern", find("other"))));
  // This mux has two data operands, and the unary pattern takes just one.
  EXPECT_TRUE(failed(apply("EliminateUnaryMuxesPattern", find("other"))));

  EXPECT_TRUE(succeeded(apply("EliminateUnaryMuxesPattern", find("unary"))));
  EXPECT_EQ(getReturn()->getOperand(2), arg(1));

  // Both data operands the same result of one cond_br, whatever the select:
  // the branch's data operand.
  EXPECT_TRUE(succeeded(apply("EliminateCBranchIntoMuxPattern", find("both"))));
  // The return gets %b, the data that went into the cond_br, so the mux no longer depends on %s.
  EXPECT_EQ(getReturn()->getOperand(3), arg(1));
  EXPECT_EQ(all<ConditionalBranchOp>().size(), 1u);
  EXPECT_TRUE(recorder.failures.empty());

  // Two cond_brs, or three data operands: no rewrite.
  ASSERT_TRUE(parse(R"(%t, %e = cond_br %c, %a : i32
                       %u, %v = cond_br %c, %a : i32
                       %two = mux %c [%t, %v] : i1, i32 loc("two")
                       %three = mux %s [%t, %e, %t] : index, i32 loc("three")
                       return %two, %three : i32, i32)",
                    "i32, i32"));
  // Both branches carry %a under the same condition, but the operands have to come from one and
  // the same cond_br.
  EXPECT_TRUE(failed(apply("EliminateCBranchIntoMuxPattern", find("two"))));
  EXPECT_TRUE(failed(apply("EliminateCBranchIntoMuxPattern", find("three"))));
}

TEST_F(CanonicalizationPatternTest, MuxesThatWouldReplaceThemselvesStay) {
  // In each of these the value that would replace the mux is its own result or does not exist. %m
  // is forked and fed back to itself, %k is the data of the cond_br whose results it selects from,
  // and %g and %x feed each other with no source outside the ring.
  ASSERT_TRUE(parse(R"(%u = mux %c [%u] : i1, i32 loc("unary")
                       %f:2 = fork [2] %m : i32
                       %m = mux %c [%f#0, %f#1] : i1, i32 loc("copies")
                       %t, %e = cond_br %c, %k : i32
                       %k = mux %c [%t, %e] : i1, i32 loc("branch")
                       %x = buffer [1] seq %g#0 : i32
                       %g:3 = fork [3] %x : i32
                       %r = mux %c [%g#1, %g#2] : i1, i32 loc("ring")
                       return %u, %m, %k, %r : i32, i32, i32, i32)",
                    "i32, i32, i32, i32"));
  EXPECT_TRUE(failed(apply("EliminateUnaryMuxesPattern", find("unary"))));
  EXPECT_TRUE(failed(apply("EliminateSimpleMuxesPattern", find("unary"))));
  EXPECT_TRUE(failed(apply("EliminateSimpleMuxesPattern", find("copies"))));
  EXPECT_TRUE(failed(apply("EliminateCBranchIntoMuxPattern", find("branch"))));
  // The walk from the data operands closes a cycle of forks and buffers.
  EXPECT_TRUE(failed(apply("EliminateSimpleMuxesPattern", find("ring"))));
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(CanonicalizationPatternTest, SimpleControlMerges) {
  ASSERT_TRUE(parse(R"(%r, %i = control_merge %a, %b : i32, index loc("cm")
                       sink %i : index
                       %y = br %r : i32
                       return %r, %y : i32, i32)",
                    "i32, i32"));
  // The index has a single use, a sink, so nothing needs it and a plain merge can take the place
  // of the control_merge.
  EXPECT_TRUE(
      succeeded(apply("EliminateSimpleControlMergesPattern", find("cm"))));
  EXPECT_TRUE(all<ControlMergeOp>().empty());
  // The sink has to go along with the control_merge, since the new merge has no index result for
  // it to read.
  EXPECT_TRUE(all<SinkOp>().empty());
  std::vector<MergeOp> merges = all<MergeOp>();
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_EQ(merges[0]->getLoc(), locOf("cm"));
  EXPECT_EQ(merges[0]->getOperands(), (SmallVector<Value>{arg(0), arg(1)}));
  EXPECT_EQ(merges[0]->getAttrDictionary().size(), 0u);
  // Both users of the data result, the return and the branch, now read the merge.
  EXPECT_EQ(getReturn()->getOperand(0), merges[0].getResult());
  EXPECT_EQ(all<BranchOp>()[0].getOperand(), merges[0].getResult());

  // Two sinks of the index: no rewrite.
  ASSERT_TRUE(parse(R"(%r, %i = control_merge %a, %b : i32, index loc("cm")
                       sink %i : index
                       sink %i : index
                       return %r : i32)",
                    "i32"));
  // Although the index is still merely discarded, the pattern accepts a single sink as its user
  // and no more.
  EXPECT_TRUE(failed(apply("EliminateSimpleControlMergesPattern", find("cm"))));
}

} // namespace
