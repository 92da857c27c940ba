//===- LoweringInstanceGraphTest.cpp - Instance graph, single use, forks --===//

#include "PulvoTestSupport.h"

#include "pulvo/PulvoUtils.h"

#include "mlir/IR/AsmState.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace korvu::pulvo;

namespace {

// Checks three lowering helpers: finding the top function from the instance graph, requiring
// exactly one use of each value, and putting a fork behind a value with several uses. The first
// two are driven by tables of IR text that the shared fixture parses, where an empty expected
// error means success and anything else must match the diagnostic. Further graph tests cover what
// happens to the containers a caller passes in, on success and on failure. The fork tests build
// their IR with a builder and follow single operands, because the order in which uses are rewired
// is part of the result.
class LoweringTest : public pulvo_test::PulvoTest {
protected:
  // One of the sources below uses `test.wrap` and similar operations that belong to no loaded
  // dialect. The parser rejects those unless the context allows them.
  LoweringTest() { context.allowUnregisteredDialects(); }

  /// Parses `text` without verifying it, so that instances may name
  /// functions that do not exist.
  OwningOpRef<ModuleOp> parse(llvm::StringRef text) {
    ParserConfig config(&context, /*verifyAfterParse=*/false);
    OwningOpRef<ModuleOp> parsed = parseSourceString<ModuleOp>(text, config);
    // A fatal assertion cannot be used in a function that returns a value, so this one records the
    // failure and the callers that need a module assert on it again.
    EXPECT_TRUE(parsed) << text.str();
    return parsed;
  }
};

//===----------------------------------------------------------------------===//
// resolveInstanceGraph
//===----------------------------------------------------------------------===//

struct GraphCase {
  // This becomes part of the GoogleTest name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char *name;
  const char *ir;
  /// Empty on success.
  const char *error;
  // Left empty in failing cases, where it is not compared. The test then checks that the caller's
  // string was not touched.
  const char *top;
  // The expected order puts a function before the ones it instantiates.
  std::vector<std::string> sorted;
};

// In the first case B is declared first and instantiated three times, but A instantiates it too,
// so it must come last: top, A, B. A cycle is printed as the whole path from the start of the
// search. With A->B, B->C and C->B the text is A->B->C->B, although A is not on the cycle. The
// starting point does not follow the source order either: in the mutual case B is declared first
// and the path still starts at A.
const GraphCase graphCases[] = {
    {"TopOverSharedChild",
     R"(pulvo.func @B() { return }
        pulvo.func @A() { instance @B() : () -> ()
                          return }
        pulvo.func @top() { instance @A() : () -> ()
                            instance @B() : () -> ()
                            instance @B() : () -> ()
                            return })",
     "", "top", {"top", "A", "B"}},
    {"SingleFunction", "pulvo.func @only()", "", "only", {"only"}},
    {"InstantiatedNameThatIsNoFunction",
     R"(pulvo.func @top() { instance @ghost() : () -> ()
                            return })",
     "", "top", {"top", "ghost"}},
    {"ChannelInstancesDoNotCount",
     R"(pulvo.func @A(!xal.channel<i32>)
        pulvo.func @top(%c: !murn.clock, %r: i1, %x: !xal.channel<i32>) {
          pulvo.xal_instance @A "a0" clk %c rst %r(%x) : (!xal.channel<i32>) -> ()
          return })",
     "'builtin.module' op multiple candidate top-level modules detected (A, "
     "top). Please remove one of these from the source program.",
     "", {}},
    {"TwoUninstantiatedFunctions",
     "pulvo.func @zeta() pulvo.func @alpha()",
     "'builtin.module' op multiple candidate top-level modules detected "
     "(alpha, zeta). Please remove one of these from the source program.",
     "", {}},
    // Names compare byte by byte: capitals come before small letters.
    {"CandidatesInByteOrder",
     "pulvo.func @b() pulvo.func @a() pulvo.func @B()",
     "'builtin.module' op multiple candidate top-level modules detected "
     "(B, a, b). Please remove one of these from the source program.",
     "", {}},
    {"MutualInstances",
     R"(pulvo.func @B() { instance @A() : () -> ()
                          return }
        pulvo.func @A() { instance @B() : () -> ()
                          return })",
     "'builtin.module' op cannot deduce top level function - cycle detected "
     "in instance graph (A->B->A).",
     "", {}},
    {"SelfInstance",
     R"(pulvo.func @A() { instance @A() : () -> ()
                          return })",
     "'builtin.module' op cannot deduce top level function - cycle detected "
     "in instance graph (A->A).",
     "", {}},
    {"CycleBelowTheStartOfTheSearch",
     R"(pulvo.func @C() { instance @B() : () -> ()
                          return }
        pulvo.func @B() { instance @C() : () -> ()
                          return }
        pulvo.func @A() { instance @B() : () -> ()
                          return })",
     "'builtin.module' op cannot deduce top level function - cycle detected "
     "in instance graph (A->B->C->B).",
     "", {}},
    {"NoFunction", "",
     "'builtin.module' op cannot deduce top level function - the module has "
     "no function.",
     "", {}},
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const GraphCase &c, std::ostream *os) { *os << c.name; }

class ResolveInstanceGraphTest
    : public LoweringTest,
      public ::testing::WithParamInterface<GraphCase> {};

TEST_P(ResolveInstanceGraphTest, Resolves) {
  const GraphCase &c = GetParam();
  OwningOpRef<ModuleOp> parsed = parse(c.ir);
  ASSERT_TRUE(parsed);

  InstanceGraph graph;
  // A marker value rather than an empty string, so that a failing call that clears the name can be
  // told from one that leaves it alone.
  std::string top = "unset";
  SmallVector<std::string> sorted;
  bool failedResolve = false;
  std::string message = firstMessage(
      [&] { return resolveInstanceGraph(*parsed, graph, top, sorted); },
      failedResolve);

  // The text and the failure flag are checked separately. A call that fails silently, or one that
  // reports an error and still succeeds, does not pass.
  EXPECT_EQ(message, c.error);
  // The first character of an empty C string is its terminator, so the right-hand side is true
  // exactly when an error is expected.
  EXPECT_EQ(failedResolve, *c.error != '\0');
  if (!failedResolve) {
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.end()),
              c.sorted);
  } else {
    EXPECT_EQ(top, "unset");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveInstanceGraphTest, ::testing::ValuesIn(graphCases),
    [](const ::testing::TestParamInfo<GraphCase> &info) {
      return std::string(info.param.name);
    });

TEST_F(LoweringTest, InstanceGraphHoldsEveryNameOnce) {
  OwningOpRef<ModuleOp> parsed = parse(R"(
    pulvo.func @leaf()
    pulvo.func @top() { instance @leaf() : () -> ()
                        instance @leaf() : () -> ()
                        instance @ghost() : () -> ()
                        return })");
  InstanceGraph graph;
  std::string top;
  SmallVector<std::string> sorted;
  ASSERT_TRUE(succeeded(resolveInstanceGraph(*parsed, graph, top, sorted)));
  // Two instances of `leaf` collapse into one entry of the set, and `ghost` gets a key of its own
  // although no function has that name.
  InstanceGraph expected = {
      {"ghost", {}}, {"leaf", {}}, {"top", {"ghost", "leaf"}}};
  EXPECT_EQ(graph, expected);
  // `ghost` and `leaf` do not depend on each other. They come out in name order, not in the order
  // of the instances, where `leaf` is first.
  EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.end()),
            (std::vector<std::string>{"top", "ghost", "leaf"}));
}

TEST_F(LoweringTest, ResolutionAddsToWhatTheCallerPassed) {
  OwningOpRef<ModuleOp> parsed = parse(R"(
    pulvo.func @leaf()
    pulvo.func @top() { instance @leaf() : () -> ()
                        return })");
  // Names the caller already had stay behind the new ones.
  InstanceGraph graph;
  std::string top;
  SmallVector<std::string> sorted = {"earlier"};
  // The new names go in front as a block and keep their own order, so the caller's "earlier" ends
  // up last.
  ASSERT_TRUE(succeeded(resolveInstanceGraph(*parsed, graph, top, sorted)));
  EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.end()),
            (std::vector<std::string>{"top", "leaf", "earlier"}));

  // Entries already in the graph are kept and take part: `other` becomes a
  // second candidate.
  InstanceGraph seeded = {{"other", {}}};
  // Cleared so that the second call does not start with the names of the first.
  sorted.clear();
  bool failedResolve = false;
  EXPECT_EQ(firstMessage(
                [&] {
                  return resolveInstanceGraph(*parsed, seeded, top, sorted);
                },
                failedResolve),
            "'builtin.module' op multiple candidate top-level modules "
            "detected (other, top). Please remove one of these from the "
            "source program.");
  EXPECT_TRUE(failedResolve);
  // The call failed, yet the graph holds both the seeded entry and the edge from `top` to `leaf`
  // found in this module.
  EXPECT_TRUE(seeded.count("other"));
  EXPECT_EQ(seeded["top"], std::set<std::string>{"leaf"});
}

TEST_F(LoweringTest, FailedResolutionKeepsWhatWasAdded) {
  OwningOpRef<ModuleOp> parsed = parse(R"(
    pulvo.func @B() { instance @A() : () -> ()
                      return }
    pulvo.func @A() { instance @B() : () -> ()
                      return })");
  InstanceGraph graph;
  std::string top = "unset";
  SmallVector<std::string> sorted = {"earlier"};
  bool failedResolve = false;
  (void)firstMessage(
      [&] { return resolveInstanceGraph(*parsed, graph, top, sorted); },
      failedResolve);
  EXPECT_TRUE(failedResolve);
  EXPECT_EQ(top, "unset");
  InstanceGraph expected = {{"A", {"B"}}, {"B", {"A"}}};
  EXPECT_EQ(graph, expected);
  // Names are added to the list even when a cycle makes a valid order impossible. A caller has to
  // look at the returned result before using `sorted`, since a filled list does not mean success.
  EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.end()),
            (std::vector<std::string>{"A", "B", "earlier"}));
}

//===----------------------------------------------------------------------===//
// verifyAllValuesHasOneUse
//===----------------------------------------------------------------------===//

struct UseCase {
  // Used as a test name like the one in `GraphCase`, with the same limits on its characters.
  const char *name;
  const char *ir;
  /// Empty when every value has one use.
  const char *error;
};

// For an argument the message names the function and the argument's index, and for a result it
// names the defining op. In the last case both `%b`, which is argument 1, and fork result 1 are
// unused, and the result is the one reported.
const UseCase useCases[] = {
    {"EveryValueUsedOnce",
     R"(pulvo.func @f(%a: i32, %b: i32) -> (i32, i32) {
          %f:2 = fork [2] %a : i32
          sink %f#0 : i32
          return %f#1, %b : i32, i32
        })",
     ""},
    {"ExternalFunction", "pulvo.func @f(i32, i32) -> i32", ""},
    {"ArgumentWithoutUse",
     R"(pulvo.func @f(%a: i32, %b: i32, %c: i32) {
          sink %a : i32
          sink %b : i32
          return
        })",
     "'pulvo.func' op argument 2 has no uses."},
    {"ArgumentUsedTwice",
     R"(pulvo.func @f(%a: i32) {
          sink %a : i32
          sink %a : i32
          return
        })",
     "'pulvo.func' op argument 0 has multiple uses."},
    {"ResultUsedTwice",
     R"(pulvo.func @f(%a: i32) {
          %f:2 = fork [2] %a : i32
          sink %f#0 : i32
          sink %f#0 : i32
          return
        })",
     "'pulvo.fork' op result 0 has multiple uses."},
    {"LaterResultWithoutUse",
     R"(pulvo.func @f(%a: i32) {
          %f:2 = fork [2] %a : i32
          sink %f#0 : i32
          return
        })",
     "'pulvo.fork' op result 1 has no uses."},
    // Only the operations directly in the body are checked.
    {"NestedOperationsAreNotChecked",
     R"(pulvo.func @f(%a: i32) {
          "test.wrap"() ({
            %unused = "test.def"() : () -> i32
            "test.end"() : () -> ()
          }) : () -> ()
          sink %a : i32
          return
        })",
     ""},
    // Results are checked before the arguments.
    {"ResultsBeforeArguments",
     R"(pulvo.func @f(%a: i32, %b: i32) {
          %f:2 = fork [2] %a : i32
          sink %f#0 : i32
          return
        })",
     "'pulvo.fork' op result 1 has no uses."},
};

// Keeps failure output readable, as for `GraphCase`.
void PrintTo(const UseCase &c, std::ostream *os) { *os << c.name; }

class OneUseTest : public LoweringTest,
                   public ::testing::WithParamInterface<UseCase> {};

TEST_P(OneUseTest, Checks) {
  const UseCase &c = GetParam();
  OwningOpRef<ModuleOp> parsed = parse(c.ir);
  ASSERT_TRUE(parsed);
  // The check works on one function, so each source must have its function as the first operation
  // of the module. The cast asserts otherwise.
  auto func = cast<FuncOp>(&parsed->getBody()->front());
  std::vector<std::string> all = collectMessages([&] {
    // The result is checked inside the callback because `collectMessages` hands back the
    // diagnostics and not the callback's outcome.
    EXPECT_EQ(failed(verifyAllValuesHasOneUse(func)), *c.error != '\0');
  });
  if (*c.error == '\0') {
    // A successful check must not leave any diagnostic behind.
    EXPECT_TRUE(all.empty());
  } else {
    // Only the first failing value is reported.
    EXPECT_EQ(all, std::vector<std::string>{c.error});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OneUseTest, ::testing::ValuesIn(useCases),
                         [](const ::testing::TestParamInfo<UseCase> &info) {
                           return std::string(info.param.name);
                         });

//===----------------------------------------------------------------------===//
// insertFork
//===----------------------------------------------------------------------===//

using InsertForkTest = pulvo_test::DataflowOpTest;

TEST_F(InsertForkTest, EachUseGetsItsOwnResult) {
  // %a is used by a sink and twice by a join: three uses.
  auto sink = SinkOp::create(builder, loc, a);
  // Using `a` twice in one op shows that the fork is sized by uses and not by users: two users,
  // three results.
  auto join = JoinOp::create(builder, loc, none, ValueRange{a, a});
  SinkOp::create(builder, loc, join.getResult());
  ReturnOp::create(builder, loc, ValueRange{});

  // The use list holds the newest use first: the join's operands, then the
  // sink's.
  insertFork(a, /*isLazy=*/false, builder);

  Block &body = func.front();
  // `a` is a block argument with no defining op, so its fork has to stand at the very start of the
  // block to come before every use.
  auto fork = dyn_cast<ForkOp>(&body.front());
  ASSERT_TRUE(fork);
  EXPECT_EQ(fork->getNumResults(), 3u);
  EXPECT_EQ(fork.getOperand(), a);
  // The fork's own operand is now the one remaining use of `a`. Had the fork been rewired as well,
  // it would consume its own result.
  EXPECT_TRUE(a.hasOneUse());
  // Inside the join the results follow the operand order, 0 and then 1. The older sink is served
  // last and gets result 2.
  EXPECT_EQ(join.getOperand(0), fork->getResult(0));
  EXPECT_EQ(join.getOperand(1), fork->getResult(1));
  EXPECT_EQ(sink.getOperand(), fork->getResult(2));
  for (Value result : fork->getResults())
    EXPECT_TRUE(result.hasOneUse());
  EXPECT_EQ(fork->getLoc(), a.getLoc());
  EXPECT_EQ(verifyMessage(func), "");
}

TEST_F(InsertForkTest, ForkStandsBehindTheDefinition) {
  // A location different from `loc` shows that the fork takes over the location of the value's
  // definition.
  Location defLoc = FileLineColLoc::get(&context, "def.mlir", 3, 4);
  // This sink stands in front of the definition, so a fork placed at the block start instead of
  // behind the defining op would be noticed.
  auto sinkB = SinkOp::create(builder, loc, b);
  auto first = ForkOp::create(builder, defLoc, a, 1u);
  Value value = first->getResult(0);
  auto later = SinkOp::create(builder, loc, value);
  auto again = SinkOp::create(builder, loc, value);
  ReturnOp::create(builder, loc, ValueRange{});

  insertFork(value, /*isLazy=*/true, builder);

  // `getNextNode` returns null for the last operation of a block, which is why the cast has to
  // accept null.
  auto lazy = dyn_cast_or_null<LazyForkOp>(first->getNextNode());
  ASSERT_TRUE(lazy);
  EXPECT_EQ(lazy->getLoc(), defLoc);
  EXPECT_EQ(lazy->getNumResults(), 2u);
  EXPECT_TRUE(value.hasOneUse());
  // `again` was created after `later`, so its use is the newer one and takes result 0.
  EXPECT_EQ(again.getOperand(), lazy->getResult(0));
  EXPECT_EQ(later.getOperand(), lazy->getResult(1));
  EXPECT_EQ(sinkB->getNextNode(), first.getOperation());
}

TEST_F(InsertForkTest, ValueWithoutUsesGetsAnEmptyFork) {
  ReturnOp::create(builder, loc, ValueRange{});
  // A value without uses is not skipped: a fork with zero results is inserted, and the verifier
  // rejects it. Code that wants valid IR must not call this for unused values.
  insertFork(b, /*isLazy=*/false, builder);
  auto fork = dyn_cast<ForkOp>(&func.front().front());
  ASSERT_TRUE(fork);
  EXPECT_EQ(fork->getNumResults(), 0u);
  EXPECT_EQ(fork.getOperand(), b);
  EXPECT_EQ(verifyMessage(fork), "'pulvo.fork' op expected 1 or more results");
}

TEST_F(InsertForkTest, ResultOfForkedValueFeedsItsOwnDefinition) {
  // A feedback loop: the join uses its own result besides %n.
  auto join = JoinOp::create(builder, loc, none, ValueRange{n, n});
  // The result does not exist until the join has been created, so the join starts with `n` twice
  // and its second operand is replaced afterwards.
  join->setOperand(1, join.getResult());
  SinkOp::create(builder, loc, join.getResult());
  ReturnOp::create(builder, loc, ValueRange{});

  insertFork(join.getResult(), /*isLazy=*/false, builder);
  auto fork = dyn_cast_or_null<ForkOp>(join->getNextNode());
  ASSERT_TRUE(fork);
  EXPECT_EQ(fork->getNumResults(), 2u);
  // The loop's use has moved to the fork as well, which leaves the fork as the single consumer of
  // the join.
  EXPECT_TRUE(join.getResult().hasOneUse());
  EXPECT_EQ(join.getOperand(0), n);
  // The sink's use is the newer one and comes first.
  EXPECT_EQ(join.getOperand(1), fork->getResult(1));
  // The cast also checks that the user of result 0 is a sink, since it asserts on any other op.
  EXPECT_EQ(cast<SinkOp>(*fork->getResult(0).getUsers().begin()).getOperand(),
            fork->getResult(0));
  // The join now reads a fork result that is defined below it, and the function must still verify.
  EXPECT_EQ(verifyMessage(func), "");
}

} // namespace
