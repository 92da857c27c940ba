//===- ExecutionTest.cpp - Firing operations on concrete tokens -----------===//

#include "PulvoTestSupport.h"

#include "pulvo/PulvoExecutionInterfaces.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/Parser/Parser.h"
#include "llvm/ADT/APFloat.h"
#include "llvm/ADT/APInt.h"

#include <optional>
#include <string>
#include <vector>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

using Tuple = std::vector<llvm::Any>;

/// Loads a function and stops the test when it does not parse and verify.
#define LOAD(...) ASSERT_NO_FATAL_FAILURE(load(__VA_ARGS__))

// The width is part of the token: APInt values of different widths must not be compared with each
// other. The tests therefore pass 64 for index-typed values and 1 for flags, and rely on 32
// elsewhere.
llvm::Any intToken(uint64_t value, unsigned width = 32) {
  return llvm::APInt(width, value);
}

/// A simulator's state around one function parsed from text.
class ExecutionTest : public pulvo_test::PulvoTest {
protected:
  /// Parses `pulvo.func @f(<args>) { <body> return }` and verifies it.
  /// With `verified` unset the function is only parsed.
  void load(llvm::StringRef args, llvm::StringRef body, bool verified = true) {
    // The return is appended after the body, so operation 0 is the first one written in `body`. An
    // empty body leaves the return as operation 0.
    std::string text = "pulvo.func @f(" + args.str() + ") {\n" + body.str() +
                       "\n  return\n}\n";
    // Verification is switched off in the parser and done separately below. This lets a test load
    // an operation that the verifier would reject and see how firing or allocation deals with it.
    // Assigning to `parsed` destroys the previous module, and with it the values that older map
    // entries are keyed by.
    parsed = parseSourceString<ModuleOp>(
        text, ParserConfig(&context, /*verifyAfterParse=*/false));
    // A failed assertion returns from this helper alone. The LOAD macro passes the failure on to
    // the test, which would otherwise go on with a null or outdated function.
    ASSERT_TRUE(parsed) << text;
    if (verified) {
      ASSERT_TRUE(succeeded(verify(*parsed))) << text;
    }
    func = llvm::cast<FuncOp>(parsed->getBody()->front());
  }

  Value arg(unsigned i) { return func.front().getArgument(i); }

  /// The `n`-th operation of the function body.
  Operation *op(unsigned n = 0) {
    // Counts from the start of the entry block in textual order; `n` must be smaller than the
    // number of operations, the closing return included.
    auto it = func.front().begin();
    std::advance(it, n);
    return &*it;
  }

  /// Fires `target`; its reports go to `reports`.
  bool fire(Operation *target) {
    // The operation works directly on the fixture's maps and lists, so a test prepares them before
    // the call and inspects them after it. `reports` is overwritten on each call and holds the
    // messages of the latest one; the result tells whether the operation said it fired.
    bool fired = false;
    reports = collectMessages([&] {
      fired = llvm::cast<ExecutableOpInterface>(target).tryExecute(
          valueMap, memoryMap, timeMap, store, scheduleList);
    });
    return fired;
  }

  /// Allocates `target`, a memory; its reports go to `reports`.
  bool allocate(Operation *target) {
    // Works like `fire`, but through the memory interface. It touches the memory map, the store
    // and the store times, not the token maps.
    bool done = false;
    reports = collectMessages([&] {
      done = llvm::cast<MemoryOpInterface>(target).allocateMemory(
          memoryMap, store, storeTimes);
    });
    return done;
  }

  // Enters a token together with its time. An empty `llvm::Any` is a legitimate token here, used
  // for none-typed values. Tests that need a token without a time write to `valueMap` directly.
  void put(Value value, llvm::Any token, double time = 0.0) {
    valueMap[value] = std::move(token);
    timeMap[value] = time;
  }

  // Decided by the presence of the key, not by the content: a value that holds an empty
  // `llvm::Any` is full.
  bool full(Value value) { return valueMap.count(value) != 0; }

  /// The integer token of `value`, nothing when it holds none.
  std::optional<llvm::APInt> intOf(Value value) {
    // Uses find rather than the index operator, which would insert an entry and make the value
    // look full. The pointer form of any_cast gives null for a token of another kind, so an empty
    // or floating-point token ends up as nothing.
    auto it = valueMap.find(value);
    if (it == valueMap.end())
      return std::nullopt;
    if (const auto *v = llvm::any_cast<llvm::APInt>(&it->second))
      return *v;
    return std::nullopt;
  }

  // Drops the bit width, so tests that care about the width use `intOf`. The integer must fit in
  // 64 bits.
  std::optional<uint64_t> valueOf(Value value) {
    std::optional<llvm::APInt> v = intOf(value);
    if (!v)
      return std::nullopt;
    return v->getZExtValue();
  }

  // Keeps "no time entered" apart from a time of 0.0, which several tests need to tell.
  std::optional<double> timeOf(Value value) {
    auto it = timeMap.find(value);
    if (it == timeMap.end())
      return std::nullopt;
    return it->second;
  }

  // Copies the range into a vector so that it can be compared with the schedule list, order and
  // length included.
  static std::vector<Value> valuesOf(ValueRange range) {
    return std::vector<Value>(range.begin(), range.end());
  }

  // Owns the module that `func`, the operations and the values used as map keys belong to. It has
  // to stay alive as long as they are used, and a new load invalidates them.
  OwningOpRef<ModuleOp> parsed;
  FuncOp func;
  llvm::DenseMap<Value, llvm::Any> valueMap;
  // Maps the id of a memory to its index in `store`. The id is an arbitrary number, the index
  // follows the order of allocation.
  llvm::DenseMap<unsigned, unsigned> memoryMap;
  llvm::DenseMap<Value, double> timeMap;
  // The outer index picks the memory, the inner one the cell. An external memory gets its outer
  // index from a token instead of from the memory map.
  std::vector<std::vector<llvm::Any>> store;
  std::vector<double> storeTimes;
  // Kept between firings. The generic rule and the control merge replace its contents with their
  // results; merge, mux, load and the like add to what is there; a sink leaves it alone.
  std::vector<Value> scheduleList;
  std::vector<std::string> reports;
};

//===----------------------------------------------------------------------===//
// Which operations carry which interface
//===----------------------------------------------------------------------===//

TEST_F(ExecutionTest, InterfacesPerOperation) {
  // Lists all 24 operations of the dialect. In the table, each general operation is also
  // executable, since the general interface computes outputs while the executable one decides when
  // to fire. An external memory is executable but has nothing to allocate, because its cells are
  // found through a token.
  struct Case {
    const char *name;
    bool executable, general, memory;
  } cases[] = {
      {"fork", true, true, false},           {"br", true, true, false},
      {"buffer", true, true, false},         {"constant", true, true, false},
      {"join", true, true, false},           {"sync", true, true, false},
      {"pack", true, true, false},           {"unpack", true, true, false},
      {"store", true, true, false},          {"merge", true, false, false},
      {"control_merge", true, false, false}, {"mux", true, false, false},
      {"cond_br", true, false, false},       {"sink", true, false, false},
      {"load", true, false, false},          {"memory", true, false, true},
      {"extmemory", true, false, false},     {"func", false, false, false},
      {"return", false, false, false},       {"instance", false, false, false},
      {"xal_instance", false, false, false}, {"lazy_fork", false, false, false},
      {"source", false, false, false},       {"never", false, false, false},
  };
  for (const Case &c : cases) {
    std::string name = std::string("pulvo.") + c.name;
    std::optional<RegisteredOperationName> info =
        RegisteredOperationName::lookup(name, &context);
    ASSERT_TRUE(info) << name;
    EXPECT_EQ(info->hasInterface<ExecutableOpInterface>(), c.executable)
        << name;
    EXPECT_EQ(info->hasInterface<GeneralOpInterface>(), c.general) << name;
    EXPECT_EQ(info->hasInterface<MemoryOpInterface>(), c.memory) << name;
  }
}

//===----------------------------------------------------------------------===//
// The generic firing rule
//===----------------------------------------------------------------------===//

// Arguments: %a, %b: i32 holding 5 at 2.0 and 7 at 4.0, %x: index holding 3
// at 1.0, %n: none holding an empty token at 3.0.
constexpr const char *kGenericArgs = "%a: i32, %b: i32, %x: index, %n: none";

// The time of the results is the latest operand time plus a latency: 1 for fork, join, sync and
// store, 0 for br and constant, and the slot count for a buffer. The join reads %b, %a and %n at
// 4.0, 2.0 and 3.0, so it fires at 4.0 and its result gets 5.0. The three-slot buffer takes %a at
// 2.0 and also ends at 5.0.
TEST_F(ExecutionTest, GenericOutputsAndLatencies) {
  struct Case {
    const char *body;
    std::vector<uint64_t> outputs; // integer value of each result
    double time;                   // of every result
  } cases[] = {
      {"%r:2 = fork [2] %a : i32", {5, 5}, 3.0},
      {"%r = br %b : i32", {7}, 4.0},
      {"%r = buffer [3] seq %a : i32", {5}, 5.0},
      {"%r = buffer [1] seq %b {initValues = [1]} : i32", {7}, 5.0},
      {"%r = constant %n {value = 42 : i32} : i32", {42}, 3.0},
      {"%r = join %b, %a, %n : i32, i32, none", {7}, 5.0},
      {"%r:2 = sync %b, %a : i32, i32", {7, 5}, 5.0},
      // Data to the data result, address to the address result.
      {"%d, %ad = store [%x] %a, %n : index, i32", {5, 3}, 4.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    LOAD(kGenericArgs, c.body);
    // Each case parses a new module, so the entries of the previous case are keyed by values that
    // no longer exist.
    valueMap.clear();
    timeMap.clear();
    put(arg(0), intToken(5), 2.0);
    put(arg(1), intToken(7), 4.0);
    put(arg(2), intToken(3, 64), 1.0);
    put(arg(3), llvm::Any(), 3.0);
    // Filled beforehand with two arguments, so that the comparison at the end shows the list being
    // replaced and not extended.
    scheduleList = {arg(0), arg(1)};

    Operation *target = op();
    ASSERT_TRUE(fire(target));
    EXPECT_TRUE(reports.empty());
    for (Value in : target->getOperands())
      EXPECT_FALSE(full(in));
    // Must be checked before the loop, because zip stops silently at the shorter of the two
    // ranges.
    ASSERT_EQ(target->getNumResults(), c.outputs.size());
    for (auto [out, expected] : llvm::zip(target->getResults(), c.outputs)) {
      EXPECT_EQ(valueOf(out), expected);
      EXPECT_EQ(timeOf(out), c.time);
    }
    // The schedule list holds exactly the results.
    EXPECT_EQ(scheduleList, valuesOf(target->getResults()));
  }
}

TEST_F(ExecutionTest, ConstantTokenHasTheAttributeWidth) {
  LOAD("%n: none", "%r = constant %n {value = -1 : i64} : i64");
  put(arg(0), llvm::Any());
  ASSERT_TRUE(fire(op()));
  std::optional<llvm::APInt> value = intOf(op()->getResult(0));
  ASSERT_TRUE(value);
  // The token takes its width from the i64 attribute. At 32 bits the value would be all ones as
  // well, so the width is checked on its own.
  EXPECT_EQ(value->getBitWidth(), 64u);
  EXPECT_TRUE(value->isAllOnes());
}

// The tokens are written straight into `valueMap`, without times. This lets the test see that a
// refused firing leaves no time entries behind, and later that a successful one fills in the
// missing ones.
TEST_F(ExecutionTest, GenericRuleWaits) {
  LOAD("%a: i32, %b: i32", "%r:2 = sync %a, %b : i32, i32\n"
                           "%f:2 = fork [2] %a : i32");
  Operation *sync = op(0);
  Operation *fork = op(1);
  Value stale = fork->getResult(0);
  scheduleList = {stale};

  // An operand is missing.
  valueMap[arg(0)] = intToken(1);
  // %a is full but %b is not, so the sync has to wait and leave %a in place.
  EXPECT_FALSE(fire(sync));
  // A result is still full.
  valueMap[fork->getResult(1)] = intToken(9);
  // The fork has its operand, yet one of its two results still holds a 9. A single full result is
  // enough to stop the generic rule.
  EXPECT_FALSE(fire(fork));

  EXPECT_EQ(valueMap.size(), 2u);
  EXPECT_EQ(valueOf(arg(0)), 1u);
  EXPECT_EQ(valueOf(fork->getResult(1)), 9u);
  // Nothing read with insertion, nothing scheduled.
  EXPECT_TRUE(timeMap.empty());
  EXPECT_EQ(scheduleList, std::vector<Value>{stale});

  // Once everything is in place, the sync passes both tokens at once.
  valueMap[arg(1)] = intToken(2);
  ASSERT_TRUE(fire(sync));
  EXPECT_EQ(valueOf(sync->getResult(0)), 1u);
  EXPECT_EQ(valueOf(sync->getResult(1)), 2u);
  // Missing times count as 0.0 and are entered.
  EXPECT_EQ(timeOf(arg(0)), 0.0);
  EXPECT_EQ(timeOf(arg(1)), 0.0);
  // Both operand times default to 0.0, and the sync adds its latency of 1.
  EXPECT_EQ(timeOf(sync->getResult(0)), 1.0);
}

// The slot count sets the latency and not a capacity. The first token enters at 1.0 and appears at
// 1.0 + 4 = 5.0. The second is refused as long as the first sits on the result, although the
// buffer is declared with four slots.
TEST_F(ExecutionTest, BufferHoldsOneTokenAtATime) {
  LOAD("%a: i32", "%r = buffer [4] seq %a : i32");
  Operation *buffer = op();
  put(arg(0), intToken(1), 1.0);
  ASSERT_TRUE(fire(buffer));
  EXPECT_EQ(timeOf(buffer->getResult(0)), 5.0);
  put(arg(0), intToken(2), 2.0);
  EXPECT_FALSE(fire(buffer));
  EXPECT_EQ(valueOf(buffer->getResult(0)), 1u);
  EXPECT_EQ(valueOf(arg(0)), 2u);
}

// Each step adds a latency of 1 to the latest input: the pack gets 1.0 and 2.0 and yields 3.0, the
// unpack turns that into 4.0. The elements travel as tokens, so the flag comes out one bit wide,
// just as it went in.
TEST_F(ExecutionTest, PackThenUnpack) {
  LOAD("%a: i32, %b: i1", "%t = pack %a, %b : tuple<i32, i1>\n"
                          "%u:2 = unpack %t : tuple<i32, i1>");
  Operation *pack = op(0);
  Operation *unpack = op(1);
  put(arg(0), intToken(5), 1.0);
  put(arg(1), intToken(1, 1), 2.0);

  ASSERT_TRUE(fire(pack));
  Value tuple = pack->getResult(0);
  ASSERT_TRUE(full(tuple));
  // Points into the map entry itself, so it is valid only until the unpack consumes the tuple.
  const auto *elements = llvm::any_cast<Tuple>(&valueMap[tuple]);
  ASSERT_TRUE(elements);
  EXPECT_EQ(elements->size(), 2u);
  EXPECT_EQ(timeOf(tuple), 3.0);

  ASSERT_TRUE(fire(unpack));
  EXPECT_FALSE(full(tuple));
  EXPECT_EQ(valueOf(unpack->getResult(0)), 5u);
  std::optional<llvm::APInt> flag = intOf(unpack->getResult(1));
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->getBitWidth(), 1u);
  EXPECT_TRUE(flag->isOne());
  EXPECT_EQ(timeOf(unpack->getResult(1)), 4.0);
  EXPECT_EQ(scheduleList, valuesOf(unpack->getResults()));
}

TEST_F(ExecutionTest, EmptyPackAndShortTuple) {
  LOAD("%t2: tuple<i32, i32>", "%t = pack : tuple<>\n"
                               "%u:2 = unpack %t2 : tuple<i32, i32>");
  // A pack without inputs fires into the empty tuple.
  ASSERT_TRUE(fire(op(0)));
  const auto *empty = llvm::any_cast<Tuple>(&valueMap[op(0)->getResult(0)]);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  // A tuple token with fewer elements than results leaves the rest empty.
  Operation *unpack = op(1);
  // One element for two results. The second result still becomes full, but with an empty token,
  // and the firing goes through without a report.
  put(unpack->getOperand(0), Tuple{intToken(8)});
  ASSERT_TRUE(fire(unpack));
  EXPECT_EQ(valueOf(unpack->getResult(0)), 8u);
  ASSERT_TRUE(full(unpack->getResult(1)));
  EXPECT_FALSE(valueMap[unpack->getResult(1)].has_value());
}

// With no results to wait for, the rule needs just the operand. Replacing the schedule list with
// the results then means emptying it.
TEST_F(ExecutionTest, GenericFiringWithoutResults) {
  LOAD("%t: tuple<>", "unpack %t : tuple<>");
  Operation *unpack = op();
  valueMap[arg(0)] = Tuple{};
  scheduleList = {arg(0)};
  ASSERT_TRUE(fire(unpack));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(valueMap.empty());
  // The operand's missing time is entered; there is no result to time.
  EXPECT_EQ(timeMap.size(), 1u);
  EXPECT_EQ(timeOf(arg(0)), 0.0);
  // The schedule list holds exactly the results: none.
  EXPECT_TRUE(scheduleList.empty());
}

// There is one map entry for %a, while the sync reads it once for each of its two operands. The
// first read takes the token out, so the second finds nothing and result 1 becomes full with an
// empty token.
TEST_F(ExecutionTest, ValueNamedTwice) {
  LOAD("%a: i32", "%r:2 = sync %a, %a : i32, i32");
  put(arg(0), intToken(4));
  ASSERT_TRUE(fire(op()));
  EXPECT_FALSE(full(arg(0)));
  EXPECT_EQ(valueOf(op()->getResult(0)), 4u);
  ASSERT_TRUE(full(op()->getResult(1)));
  EXPECT_FALSE(valueMap[op()->getResult(1)].has_value());
}

// Calls the computation without the firing rule: plain lists of tokens in operand and result
// order, with no maps, times or schedule. The body may use %n ahead of the operation that defines
// it, which keeps the operations under test at positions 0 and 1.
TEST_F(ExecutionTest, ExecuteOnItsOwn) {
  LOAD("%a: i32, %b: i32", "%r:3 = fork [3] %a : i32\n"
                           "%s, %sa = store [%a] %b, %n : i32, i32\n"
                           "%n = source");
  std::vector<llvm::Any> ins{intToken(6)}, outs;
  llvm::cast<GeneralOpInterface>(op(0)).execute(ins, outs);
  ASSERT_EQ(outs.size(), 3u);
  for (llvm::Any &out : outs)
    EXPECT_EQ(llvm::any_cast<llvm::APInt>(out), llvm::APInt(32, 6));

  std::vector<llvm::Any> storeIns{intToken(1), intToken(2), llvm::Any()};
  // The list still holds the three tokens of the fork, while the store has two results.
  outs.clear();
  llvm::cast<GeneralOpInterface>(op(1)).execute(storeIns, outs);
  // Inputs arrive as address, data, control and leave as data, address. So the tokens 1 and 2 come
  // back in the order 2, 1.
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(outs[0]), llvm::APInt(32, 2));
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(outs[1]), llvm::APInt(32, 1));
}

// The address goes to the first address result; the others get empty
// tokens like every result the rule leaves empty.
TEST_F(ExecutionTest, StoreWithSeveralAddressResults) {
  // The quoted generic form spells out each result type, which allows two address results for a
  // single address.
  LOAD("%x: index, %a: i32, %n: none",
       "%r:3 = \"pulvo.store\"(%x, %a, %n) : (index, i32, none) -> "
       "(i32, index, index)");
  Operation *st = op();
  put(arg(0), intToken(3, 64), 1.0);
  put(arg(1), intToken(5), 2.0);
  put(arg(2), llvm::Any(), 0.5);
  scheduleList = {arg(0)};

  ASSERT_TRUE(fire(st));
  EXPECT_TRUE(reports.empty());
  for (Value in : st->getOperands())
    EXPECT_FALSE(full(in));
  Value extra = st->getResult(2);
  EXPECT_EQ(valueOf(st->getResult(0)), 5u);
  EXPECT_EQ(valueOf(st->getResult(1)), 3u);
  ASSERT_TRUE(full(extra));
  EXPECT_FALSE(valueMap[extra].has_value());
  // The latest operand is the data at 2.0; the store's latency of 1 makes it 3.0 for each result,
  // the empty one included.
  for (Value out : st->getResults())
    EXPECT_EQ(timeOf(out), 3.0);
  EXPECT_EQ(scheduleList, valuesOf(st->getResults()));

  // Called on its own, `execute` fills one token per result and keeps the
  // length of a list that already has them.
  auto general = llvm::cast<GeneralOpInterface>(st);
  // Starts once from an empty output list and once from one with three empty slots. Both must end
  // with three tokens, so `execute` has to fill existing slots instead of appending to them.
  for (size_t prepared : {0u, 3u}) {
    SCOPED_TRACE(prepared);
    std::vector<llvm::Any> ins{intToken(1), intToken(2), llvm::Any()};
    std::vector<llvm::Any> outs(prepared);
    reports = collectMessages([&] { general.execute(ins, outs); });
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(llvm::any_cast<llvm::APInt>(outs[0]), llvm::APInt(32, 2));
    EXPECT_EQ(llvm::any_cast<llvm::APInt>(outs[1]), llvm::APInt(32, 1));
    EXPECT_FALSE(outs[2].has_value());
  }
}

//===----------------------------------------------------------------------===//
// Refused firings
//===----------------------------------------------------------------------===//

// Firings refused before anything is consumed.
TEST_F(ExecutionTest, Refusals) {
  struct Case {
    const char *args, *body;
    const char *message;
  } cases[] = {
      {"%a: i32",
       "%u:2 = unpack %t : tuple<i32, i32>\n"
       "%t = pack %a, %a : tuple<i32, i32>",
       "'pulvo.unpack' op expects a tuple token"},
      {"%n: none", "%r = constant %n {value = 2.5 : f32} : f32",
       "'pulvo.constant' op has no integer value to execute"},
      {"%a: index, %b: index, %d: i32, %n: none",
       "%r:3 = store [%a, %b] %d, %n : index, index, i32",
       "'pulvo.store' op executes with exactly one address only"},
      {"%a: index, %d: i32, %n: none",
       "%r = \"pulvo.store\"(%a, %d, %n) : (index, i32, none) -> i32",
       "'pulvo.store' op has no address result to send the address to"},
      {"%a: index, %b: index, %d: i32, %c: none",
       "%r:3 = load [%a, %b] %d, %c : index, index, i32",
       "'pulvo.load' op executes with exactly one address only"},
      {"%a: index, %d: i32, %c: none",
       "%r = \"pulvo.load\"(%a, %d, %c) : (index, i32, none) -> i32",
       "'pulvo.load' op has no address result to send the address to"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    LOAD(c.args, c.body);
    valueMap.clear();
    Operation *target = op();
    // Each operand gets an integer token, so a missing token cannot be the reason for the refusal.
    // For the unpack this integer is itself the problem, as it needs a tuple.
    for (Value in : target->getOperands())
      put(in, intToken(1));
    size_t before = valueMap.size();
    EXPECT_FALSE(fire(target));
    // Exactly one message is expected, so a refusal must neither go unreported nor be reported
    // twice.
    EXPECT_EQ(reports, std::vector<std::string>{c.message});
    // Nothing consumed, nothing produced.
    EXPECT_EQ(valueMap.size(), before);
    for (Value out : target->getResults())
      EXPECT_FALSE(full(out));
  }
}

// Operations that lack what their firing needs: a verifier rejects the first
// three, the external memory's counts are not verified.
TEST_F(ExecutionTest, IncompleteOperations) {
  struct Case {
    const char *args, *body;
    bool allocate;
    const char *message;
  } cases[] = {
      {"%a: i32",
       "%r = \"pulvo.buffer\"(%a) <{bufferType = #pulvo<buffer_type_enum "
       "seq>}> : (i32) -> i32",
       false,
       "'pulvo.buffer' op has no integer slots attribute to take its "
       "latency from"},
      {"",
       "\"pulvo.memory\"() <{ldCount = 0 : i32, stCount = 0 : i32, "
       "memRefType = memref<4xi32>, lsq = false}> : () -> ()",
       true, "'pulvo.memory' op has no id or memref type to allocate"},
      {"",
       "\"pulvo.memory\"() <{ldCount = 0 : i32, stCount = 0 : i32, "
       "id = 0 : i32, memRefType = memref<?xi32>, lsq = false}> : () -> ()",
       true, "'pulvo.memory' op cannot allocate a memory of dynamic shape"},
      {"%mem: memref<4xi32>, %l: index",
       "%r:2 = extmemory[ld = 2, st = 0] (%mem : memref<4xi32>) (%l) "
       "{id = 0 : i32} : (index) -> (i32, none)",
       false, "'pulvo.extmemory' op has no ports that fit its counts"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    // Verification is skipped for the whole table, which is what lets the first three operations
    // get as far as firing or allocation.
    LOAD(c.args, c.body, /*verified=*/false);
    valueMap.clear();
    // One memory of four cells is already present, so the token 0 given to the external memory is
    // valid and the mismatch of its counts is what gets reported: two loads are declared, but
    // there is one address input.
    store.assign(1, std::vector<llvm::Any>(4, intToken(0)));
    Operation *target = op();
    // A memref operand takes a store index held as an unsigned, other operands take an integer
    // token. With the kinds mixed up, the firing would be refused for a different reason.
    for (Value in : target->getOperands())
      put(in, in.getType() == MemRefType::get({4}, i32) ? llvm::Any(0u)
                                                        : intToken(1));
    size_t before = valueMap.size();
    EXPECT_FALSE(c.allocate ? allocate(target) : fire(target));
    EXPECT_EQ(reports, std::vector<std::string>{c.message});
    EXPECT_EQ(valueMap.size(), before);
    // The store keeps its one prepared memory: a refused allocation must not append cells before
    // it finds out that it cannot go on.
    EXPECT_EQ(store.size(), 1u);
  }
}

TEST_F(ExecutionTest, JoinWithoutOperands) {
  LOAD("", "");
  builder.setInsertionPointToStart(&func.front());
  // Inserted ahead of the return with the builder of the fixture. A join passes on the token of
  // its first operand, so without operands there is nothing to pass and the firing has to be
  // refused.
  auto join = JoinOp::create(builder, loc, ValueRange());
  EXPECT_FALSE(fire(join));
  EXPECT_EQ(reports,
            std::vector<std::string>{"'pulvo.join' op has no operand to "
                                     "execute on"});
  EXPECT_FALSE(full(join.getResult()));
}

// The firing rule would wait for missing operands, but a direct call does not go through it.
// `execute` therefore has to check its input by itself and leave the output list empty on failure.
// The unpack gets the right number of tokens here, but the wrong kind.
TEST_F(ExecutionTest, ExecuteWithTooFewTokens) {
  LOAD("%a: i32, %b: i32", "%r:2 = sync %a, %b : i32, i32\n"
                           "%u:2 = unpack %t : tuple<i32, i32>\n"
                           "%t = pack %a, %b : tuple<i32, i32>");
  std::vector<llvm::Any> ins{intToken(1)}, outs;
  reports = collectMessages(
      [&] { llvm::cast<GeneralOpInterface>(op(0)).execute(ins, outs); });
  EXPECT_EQ(reports, std::vector<std::string>{
                         "'pulvo.sync' op expects 2 input tokens, got 1"});
  EXPECT_TRUE(outs.empty());

  reports = collectMessages(
      [&] { llvm::cast<GeneralOpInterface>(op(1)).execute(ins, outs); });
  EXPECT_EQ(reports, std::vector<std::string>{
                         "'pulvo.unpack' op expects a tuple token"});
  EXPECT_TRUE(outs.empty());
}

//===----------------------------------------------------------------------===//
// Merges and control merges
//===----------------------------------------------------------------------===//

TEST_F(ExecutionTest, MergeChoices) {
  // The operands are scanned in order and each full one overwrites the result, so the last one
  // wins. Each full operand after the first adds a report: with all three full the result is 10 +
  // 2 = 12 at time 3.0, with two reports. A merge has no latency, so the result takes the winner's
  // time.
  struct Case {
    const char *name;
    std::vector<unsigned> fullOperands; // operand i holds 10+i at time i+1
    std::optional<uint64_t> result;     // token of the result afterwards
    double resultTime;
    std::vector<std::string> reports;
  } cases[] = {
      {"one", {1}, 11, 2.0, {}},
      {"two",
       {0, 2},
       12,
       3.0,
       {"'pulvo.merge' op More than one valid input to Merge!"}},
      {"three",
       {0, 1, 2},
       12,
       3.0,
       {"'pulvo.merge' op More than one valid input to Merge!",
        "'pulvo.merge' op More than one valid input to Merge!"}},
      // The result keeps what it held.
      {"none", {}, 99, 9.0, {"'pulvo.merge' op No valid input to Merge!"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LOAD("%a: i32, %b: i32, %c: i32", "%m = merge %a, %b, %c : i32");
    valueMap.clear();
    timeMap.clear();
    Operation *merge = op();
    Value result = merge->getResult(0);
    // A token still on the result is replaced.
    put(result, intToken(99), 9.0);
    for (unsigned i : c.fullOperands)
      put(arg(i), intToken(10 + i), i + 1.0);
    scheduleList = {arg(0)};

    // A merge claims to have fired in every case of the table, even with no input at all. Then it
    // reports the problem, keeps the 99 on its result and schedules the result nevertheless.
    EXPECT_TRUE(fire(merge));
    EXPECT_EQ(reports, c.reports);
    for (unsigned i = 0; i < 3; ++i)
      EXPECT_FALSE(full(arg(i)));
    EXPECT_EQ(valueOf(result), c.result);
    EXPECT_EQ(timeOf(result), c.resultTime);
    // The result is added behind the earlier entry, in contrast to the generic rule, which would
    // have dropped arg(0).
    EXPECT_EQ(scheduleList, (std::vector<Value>{arg(0), result}));
  }
}

// Chooses like the plain merge and also yields the position of the chosen operand. The second
// firing finds operands 0 and 1 full, so the data becomes 11 and the index 1. The third has no
// input and leaves both results as they were, yet still counts as fired.
TEST_F(ExecutionTest, ControlMergeChoices) {
  LOAD("%a: i32, %b: i32, %c: i32",
       "%r:2 = control_merge %a, %b, %c : i32, i2");
  Operation *cmerge = op();
  Value data = cmerge->getResult(0), index = cmerge->getResult(1);
  scheduleList = {arg(0)};
  put(arg(2), intToken(12), 4.0);

  EXPECT_TRUE(fire(cmerge));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(valueOf(data), 12u);
  std::optional<llvm::APInt> i = intOf(index);
  ASSERT_TRUE(i);
  // 32 bits wide whatever the index type.
  EXPECT_EQ(i->getBitWidth(), 32u);
  EXPECT_EQ(i->getZExtValue(), 2u);
  EXPECT_EQ(timeOf(data), 4.0);
  EXPECT_EQ(timeOf(index), 4.0);
  // The earlier entry arg(0) is gone: this operation replaces the schedule list, while a plain
  // merge extends it.
  EXPECT_EQ(scheduleList, (std::vector<Value>{data, index}));

  put(arg(0), intToken(10), 1.0);
  put(arg(1), intToken(11), 2.0);
  EXPECT_TRUE(fire(cmerge));
  EXPECT_EQ(reports, std::vector<std::string>{
                         "'pulvo.control_merge' op More than one valid input "
                         "to CMerge!"});
  EXPECT_EQ(valueOf(data), 11u);
  EXPECT_EQ(valueOf(index), 1u);

  EXPECT_TRUE(fire(cmerge));
  EXPECT_EQ(reports, std::vector<std::string>{
                         "'pulvo.control_merge' op No valid input to CMerge!"});
  EXPECT_EQ(valueOf(data), 11u);
  EXPECT_EQ(scheduleList, (std::vector<Value>{data, index}));
}

//===----------------------------------------------------------------------===//
// Multiplexers and conditional branches
//===----------------------------------------------------------------------===//

TEST_F(ExecutionTest, MuxChoices) {
  LOAD("%s: i2, %a: i32, %b: i32, %c: i32",
       "%m = mux %s [%a, %b, %c] : i2, i32");
  Operation *mux = op();
  Value select = arg(0), result = mux->getResult(0);

  // No select: nothing changes.
  put(arg(1), intToken(10), 1.0);
  EXPECT_FALSE(fire(mux));
  // Looking for the absent select must not enter a time for it.
  EXPECT_FALSE(timeOf(select));

  // Select 1 waits for data operand 1 even though operand 0 is full.
  put(select, intToken(1, 2), 5.0);
  EXPECT_FALSE(fire(mux));
  EXPECT_TRUE(full(select));
  EXPECT_TRUE(full(arg(1)));
  // Waiting for a token is a normal state, so it returns false without a message.
  EXPECT_TRUE(reports.empty());

  put(arg(2), intToken(11), 3.0);
  scheduleList = {arg(1)};
  ASSERT_TRUE(fire(mux));
  EXPECT_EQ(valueOf(result), 11u);
  EXPECT_EQ(timeOf(result), 5.0);
  EXPECT_FALSE(full(select));
  EXPECT_FALSE(full(arg(2)));
  // Only the select and the chosen input are consumed. The token on operand 0 stays for a later
  // select.
  EXPECT_TRUE(full(arg(1)));
  EXPECT_EQ(scheduleList, (std::vector<Value>{arg(1), result}));

  // The chosen input's time counts when it is later.
  put(select, intToken(2, 2), 1.0);
  put(arg(3), intToken(12), 7.0);
  // The result still holds the 11 of the previous firing. The mux does not wait for it to be taken
  // away, unlike the generic rule.
  ASSERT_TRUE(fire(mux));
  EXPECT_EQ(valueOf(result), 12u);
  EXPECT_EQ(timeOf(result), 7.0);
}

// An i2 select can hold 3, but the data operands are numbered 0 to 2. An empty or floating-point
// token cannot be read as an index at all. In each case the select and the three data tokens stay
// where they are, four entries in total.
TEST_F(ExecutionTest, MuxRefusals) {
  struct Case {
    llvm::Any select;
    const char *message;
  } cases[] = {
      {intToken(3, 2), "'pulvo.mux' op select value 3 has no data operand"},
      {llvm::APFloat(1.0), "'pulvo.mux' op expects an integer select token"},
      {llvm::Any(), "'pulvo.mux' op expects an integer select token"},
  };
  for (const Case &c : cases) {
    LOAD("%s: i2, %a: i32, %b: i32, %c: i32",
         "%m = mux %s [%a, %b, %c] : i2, i32");
    valueMap.clear();
    Operation *mux = op();
    put(arg(0), c.select);
    for (unsigned i = 1; i < 4; ++i)
      put(arg(i), intToken(i));
    EXPECT_FALSE(fire(mux));
    EXPECT_EQ(reports, std::vector<std::string>{c.message});
    EXPECT_EQ(valueMap.size(), 4u);
    EXPECT_FALSE(full(mux->getResult(0)));
  }
}

TEST_F(ExecutionTest, ConditionalBranchChoices) {
  struct Case {
    llvm::Any condition;
    bool toTrue;
  } cases[] = {
      {intToken(0, 1), false},
      {intToken(1, 1), true},
      // Any set bit of any width counts.
      {intToken(0x100, 64), true},
      {intToken(0, 64), false},
  };
  for (const Case &c : cases) {
    LOAD("%c: i1, %d: i32", "%t, %f = cond_br %c, %d : i32");
    valueMap.clear();
    timeMap.clear();
    scheduleList.clear();
    Operation *br = op();
    Value chosen = br->getResult(c.toTrue ? 0 : 1);
    // The result not chosen must get neither a token nor a time, since whatever reads it should
    // not see this firing.
    Value other = br->getResult(c.toTrue ? 1 : 0);
    put(arg(0), c.condition, 2.0);
    put(arg(1), intToken(7), 1.0);
    ASSERT_TRUE(fire(br));
    EXPECT_EQ(valueOf(chosen), 7u);
    // The later of the condition at 2.0 and the data at 1.0, without a latency.
    EXPECT_EQ(timeOf(chosen), 2.0);
    EXPECT_FALSE(full(other));
    EXPECT_FALSE(timeOf(other));
    EXPECT_FALSE(full(arg(0)));
    EXPECT_FALSE(full(arg(1)));
    EXPECT_EQ(scheduleList, std::vector<Value>{chosen});
  }
}

// The custom rules write their results whether or not they are still full.
TEST_F(ExecutionTest, CustomRulesReplaceFullResults) {
  LOAD("%s: i1, %a: i32, %b: i32, %c: i1, %d: i32",
       "%m = mux %s [%a, %b] : i1, i32\n"
       "%t, %f = cond_br %c, %d : i32");
  Operation *mux = op(0), *br = op(1);
  Value muxResult = mux->getResult(0);
  Value trueResult = br->getResult(0), falseResult = br->getResult(1);
  put(muxResult, intToken(90), 9.0);
  put(trueResult, intToken(91), 9.0);
  put(falseResult, intToken(92), 9.0);

  // A select of 0 picks %a at 2.0. The old result time of 9.0 plays no part in the new one, which
  // is max(1.0, 2.0).
  put(arg(0), intToken(0, 1), 1.0);
  put(arg(1), intToken(5), 2.0);
  ASSERT_TRUE(fire(mux));
  EXPECT_EQ(valueOf(muxResult), 5u);
  EXPECT_EQ(timeOf(muxResult), 2.0);

  put(arg(3), intToken(1, 1), 1.0);
  put(arg(4), intToken(6), 3.0);
  // The true result goes from 91 to 6, and its time from 9.0 back to 3.0. Times may therefore
  // decrease on a value.
  ASSERT_TRUE(fire(br));
  EXPECT_EQ(valueOf(trueResult), 6u);
  EXPECT_EQ(timeOf(trueResult), 3.0);
  // The result not chosen keeps its token and time.
  EXPECT_EQ(valueOf(falseResult), 92u);
  EXPECT_EQ(timeOf(falseResult), 9.0);
  EXPECT_TRUE(reports.empty());
}

// Data without a condition and a condition without data both wait. Unlike those two silent cases,
// a condition of the wrong kind is reported.
TEST_F(ExecutionTest, ConditionalBranchWaits) {
  LOAD("%c: i1, %d: i32", "%t, %f = cond_br %c, %d : i32");
  Operation *br = op();
  put(arg(1), intToken(7));
  EXPECT_FALSE(fire(br));
  valueMap.clear();
  valueMap[arg(0)] = intToken(1, 1);
  EXPECT_FALSE(fire(br));
  EXPECT_TRUE(full(arg(0)));
  EXPECT_TRUE(scheduleList.empty());

  // A condition that is not an integer is refused and stays.
  put(arg(0), llvm::APFloat(1.0));
  put(arg(1), intToken(7));
  EXPECT_FALSE(fire(br));
  EXPECT_EQ(reports, std::vector<std::string>{
                         "'pulvo.cond_br' op expects an integer condition "
                         "token"});
  EXPECT_TRUE(full(arg(0)));
  EXPECT_TRUE(full(arg(1)));
}

//===----------------------------------------------------------------------===//
// Sinks and loads
//===----------------------------------------------------------------------===//

TEST_F(ExecutionTest, Sink) {
  // A sink returns true with or without a token, so its return value does not show that something
  // was consumed. It has no results and leaves the schedule list as it finds it.
  LOAD("%a: i32", "sink %a : i32");
  scheduleList = {arg(0)};
  EXPECT_TRUE(fire(op()));
  EXPECT_TRUE(valueMap.empty());
  put(arg(0), intToken(3), 2.0);
  EXPECT_TRUE(fire(op()));
  EXPECT_FALSE(full(arg(0)));
  EXPECT_EQ(scheduleList, std::vector<Value>{arg(0)});
}

// One operation with two separate steps, each taking its own call. The address step needs address
// and control together and passes the address on at max(2.0, 4.0) = 4.0. The data step needs the
// data and passes it on at its own time, 1.0.
TEST_F(ExecutionTest, LoadPhases) {
  LOAD("%a: index, %d: i32, %c: none",
       "%data, %addr = load [%a] %d, %c : index, i32");
  Operation *ld = op();
  Value address = arg(0), data = arg(1), control = arg(2);
  Value dataResult = ld->getResult(0), addressResult = ld->getResult(1);

  // Nothing there, or only one of address and control: refused.
  EXPECT_FALSE(fire(ld));
  put(address, intToken(3, 64), 2.0);
  put(data, intToken(9), 1.0);
  // The data is there, but so is an address that still lacks its control. The data step does not
  // run in that state: it has to wait until both address and control are gone.
  EXPECT_FALSE(fire(ld));
  EXPECT_FALSE(full(dataResult));
  valueMap.erase(address);
  put(control, llvm::Any(), 4.0);
  // The mirror case, control without address, is refused as well although the data is still
  // waiting.
  EXPECT_FALSE(fire(ld));
  EXPECT_TRUE(scheduleList.empty());

  // Address phase: the data token waits for the next call.
  put(address, intToken(3, 64), 2.0);
  ASSERT_TRUE(fire(ld));
  EXPECT_EQ(valueOf(addressResult), 3u);
  EXPECT_EQ(timeOf(addressResult), 4.0);
  EXPECT_FALSE(full(address));
  EXPECT_FALSE(full(control));
  EXPECT_TRUE(full(data));
  EXPECT_FALSE(full(dataResult));
  EXPECT_EQ(scheduleList, std::vector<Value>{addressResult});

  // Data phase.
  ASSERT_TRUE(fire(ld));
  EXPECT_EQ(valueOf(dataResult), 9u);
  EXPECT_EQ(timeOf(dataResult), 1.0);
  EXPECT_FALSE(full(data));
  // Both steps append, so the address result scheduled by the first call is still in the list
  // after the second.
  EXPECT_EQ(scheduleList, (std::vector<Value>{addressResult, dataResult}));
  EXPECT_TRUE(reports.empty());
}

// Only the first address result takes part: the address phase fills it
// alone, the data phase fills the data result alone.
TEST_F(ExecutionTest, LoadWithSeveralAddressResults) {
  LOAD("%a: index, %d: i32, %c: none",
       "%r:3 = \"pulvo.load\"(%a, %d, %c) : (index, i32, none) -> "
       "(i32, index, index)");
  Operation *ld = op();
  Value dataResult = ld->getResult(0), addressResult = ld->getResult(1),
        extra = ld->getResult(2);
  put(arg(0), intToken(3, 64), 2.0);
  put(arg(1), intToken(9), 1.0);
  put(arg(2), llvm::Any(), 4.0);

  ASSERT_TRUE(fire(ld));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(valueOf(addressResult), 3u);
  EXPECT_EQ(timeOf(addressResult), 4.0);
  // Differs from a store, where the surplus address result gets an empty token. Here it stays
  // empty through both steps and is never scheduled.
  EXPECT_FALSE(full(extra));
  EXPECT_FALSE(full(dataResult));
  EXPECT_EQ(scheduleList, std::vector<Value>{addressResult});

  ASSERT_TRUE(fire(ld));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(valueOf(dataResult), 9u);
  EXPECT_FALSE(full(extra));
  EXPECT_FALSE(timeOf(extra));
  EXPECT_EQ(scheduleList, (std::vector<Value>{addressResult, dataResult}));
}

//===----------------------------------------------------------------------===//
// Memories
//===----------------------------------------------------------------------===//

TEST_F(ExecutionTest, Allocation) {
  // The ids 7, 2, 7, 9 are out of order and repeat on purpose. Indices are given out by
  // allocation, so 7, 2 and 9 get 0, 1 and 2, and the second use of 7 gets none, even though its
  // shape and element type differ from the first.
  LOAD("", "memory[ld = 0, st = 0] () {id = 7 : i32, lsq = false} : "
           "memref<4xi8>, () -> ()\n"
           "memory[ld = 0, st = 0] () {id = 2 : i32, lsq = false} : "
           "memref<3xf32>, () -> ()\n"
           "memory[ld = 0, st = 0] () {id = 7 : i32, lsq = false} : "
           "memref<5xi16>, () -> ()\n"
           "memory[ld = 0, st = 0] () {id = 9 : i32, lsq = false} : "
           "memref<1xi1>, () -> ()");
  // Three entries against an empty store. The first allocation has to cut the list to one zero
  // entry instead of appending a fourth.
  storeTimes = {1.0, 2.0, 3.0};

  ASSERT_TRUE(allocate(op(0)));
  EXPECT_EQ(store.size(), 1u);
  // Brought to the length of the store, whatever it was.
  EXPECT_EQ(storeTimes, std::vector<double>{0.0});
  // A lookup gives 0 for a missing key too, so the size of the map checked further down is what
  // confirms the entry itself.
  EXPECT_EQ(memoryMap.lookup(7), 0u);
  ASSERT_EQ(store[0].size(), 4u);
  for (llvm::Any &cell : store[0])
    EXPECT_EQ(llvm::any_cast<llvm::APInt>(cell), llvm::APInt(8, 0));

  ASSERT_TRUE(allocate(op(1)));
  EXPECT_EQ(memoryMap.lookup(2), 1u);
  ASSERT_EQ(store[1].size(), 3u);
  for (llvm::Any &cell : store[1]) {
    const auto *value = llvm::any_cast<llvm::APFloat>(&cell);
    ASSERT_TRUE(value);
    // Floating-point cells are held in double precision even though the element type is f32, so a
    // token read from such a memory has double semantics.
    EXPECT_EQ(&value->getSemantics(), &llvm::APFloat::IEEEdouble());
    EXPECT_TRUE(value->isPosZero());
  }

  // The same id again: nothing changes.
  EXPECT_FALSE(allocate(op(2)));
  // Allocating a known id again returns false without a message. A caller cannot tell it from a
  // refusal by the result alone, only by the report.
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(storeTimes.size(), 2u);
  EXPECT_EQ(memoryMap.size(), 2u);

  ASSERT_TRUE(allocate(op(3)));
  EXPECT_EQ(memoryMap.lookup(9), 2u);
  EXPECT_EQ(storeTimes, (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(ExecutionTest, AllocationRefusesOtherElementTypes) {
  LOAD("", "memory[ld = 0, st = 0] () {id = 1 : i32, lsq = false} : "
           "memref<4xindex>, () -> ()");
  // Cells start out as typed zeros, and the index type is not accepted for that. The refusal must
  // come before any of the three containers changes.
  EXPECT_FALSE(allocate(op()));
  EXPECT_EQ(reports, std::vector<std::string>{
                         "'pulvo.memory' op cannot allocate cells of type "
                         "'index'"});
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(storeTimes.empty());
  EXPECT_TRUE(memoryMap.empty());
}

// Shapes whose cell count does not fit in 32 bits, also where the product
// of the dimensions wraps around in 64 bits (2^31 * 2^33 = 2^64), and shapes
// at the edge that do fit. Only the verifier rejects a shape of several
// dimensions, so these are allocated unverified.
struct CellCountCase {
  const char *shape;
  std::optional<size_t> cells; // nothing: refused
};

class AllocationCellCountTest
    : public ExecutionTest,
      public ::testing::WithParamInterface<CellCountCase> {};

TEST_P(AllocationCellCountTest, CountsOrRefuses) {
  // The shape is pasted in front of the element type: "3x5x7" gives memref<3x5x7xi8> and 3 * 5 * 7
  // = 105 cells.
  std::string memory =
      std::string("memory[ld = 0, st = 0] () {id = 1 : i32, lsq = false} : "
                  "memref<") +
      GetParam().shape + "xi8>, () -> ()";
  LOAD("", memory, /*verified=*/false);
  // Shapes without a count must be refused before any cells are created; trying to allocate them
  // first could exhaust the memory of the test process.
  if (!GetParam().cells) {
    EXPECT_FALSE(allocate(op()));
    EXPECT_EQ(reports, std::vector<std::string>{
                           "'pulvo.memory' op has too many cells to allocate"});
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(storeTimes.empty());
    EXPECT_TRUE(memoryMap.empty());
    return;
  }
  ASSERT_TRUE(allocate(op()));
  EXPECT_TRUE(reports.empty());
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(store[0].size(), *GetParam().cells);
}

// The first shape is exactly 2^32, one more than 32 bits can hold; the second is 2^32 + 65536. The
// third wraps to 0 in 64 bits and would pass as an empty memory if only the final product were
// examined. The fourth is 2^64 - 2^33 + 1, which is negative when read as a signed number. A zero
// dimension makes the fifth shape empty, however large the other one is.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AllocationCellCountTest,
    ::testing::Values(CellCountCase{"4294967296", std::nullopt},
                      CellCountCase{"65536x65537", std::nullopt},
                      CellCountCase{"2147483648x8589934592", std::nullopt},
                      CellCountCase{"4294967295x4294967295", std::nullopt},
                      CellCountCase{"0x9223372036854775807", 0},
                      CellCountCase{"3x5x7", 105}),
    [](const ::testing::TestParamInfo<CellCountCase> &info) {
      // Test names may contain letters, digits and underscores; the shapes consist of digits and
      // "x" and fit.
      return std::string("memref_") + info.param.shape;
    });

// One store port and one load port: inputs stData0, stAddr0, ldAddr0;
// results ldData0, stDone0, ldDone0.
constexpr const char *kOneEachArgs = "%d: i32, %a: index, %l: index";
constexpr const char *kOneEach =
    "%r:3 = memory[ld = 1, st = 1] (%d, %a, %l) {id = 0 : i32, lsq = false} "
    ": memref<4xi32>, (i32, index, index) -> (i32, none, none)";

// Store ports run before load ports within one call, so a load from the cell being stored sees the
// new 42. The times are kept apart all the same: the loaded data takes the time of its own
// address, 2.0, although the stored data arrived at 3.0.
TEST_F(ExecutionTest, MemoryStoreThenLoad) {
  LOAD(kOneEachArgs, kOneEach);
  Operation *memory = op();
  ASSERT_TRUE(allocate(memory));
  put(arg(0), intToken(42), 3.0);
  put(arg(1), intToken(2, 64), 1.0);
  put(arg(2), intToken(2, 64), 2.0);

  ASSERT_TRUE(fire(memory));
  EXPECT_TRUE(reports.empty());
  Value ldData = memory->getResult(0), stDone = memory->getResult(1),
        ldDone = memory->getResult(2);
  EXPECT_EQ(valueOf(ldData), 42u);
  EXPECT_EQ(timeOf(ldData), 2.0);
  for (Value done : {stDone, ldDone}) {
    std::optional<llvm::APInt> token = intOf(done);
    ASSERT_TRUE(token);
    // The done results have type none, but their tokens are one-bit zeros and not empty tokens as
    // elsewhere.
    EXPECT_EQ(token->getBitWidth(), 1u);
    EXPECT_TRUE(token->isZero());
  }
  EXPECT_EQ(timeOf(stDone), 3.0);
  EXPECT_EQ(timeOf(ldDone), 2.0);
  // The list follows the order of firing, store port first, and not the order of the results,
  // where the load data comes first.
  EXPECT_EQ(scheduleList, (std::vector<Value>{stDone, ldData, ldDone}));
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_FALSE(full(arg(i)));
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[0][2]), llvm::APInt(32, 42));
  EXPECT_EQ(storeTimes, std::vector<double>{0.0});

  // Only the load port is ready: it fires, the call reports not every port.
  put(arg(2), intToken(1, 64));
  // The result is true only if every port fired in this call. False therefore does not mean that
  // nothing happened: the load went through and read the untouched zero of cell 1.
  EXPECT_FALSE(fire(memory));
  EXPECT_EQ(valueOf(ldData), 0u);
}

TEST_F(ExecutionTest, MemoryStorePortWaitsForBothInputs) {
  LOAD(kOneEachArgs, kOneEach);
  Operation *memory = op();
  ASSERT_TRUE(allocate(memory));
  Value ldData = memory->getResult(0), stDone = memory->getResult(1),
        ldDone = memory->getResult(2);
  // A recognisable value in the cell that both ports will address. If the half-ready store went
  // ahead, the 8 would change.
  store[0][1] = intToken(8);

  // Data without address: the store port waits, the load port fires.
  put(arg(0), intToken(42), 1.0);
  put(arg(2), intToken(1, 64), 2.0);
  put(ldData, intToken(99), 9.0);
  EXPECT_FALSE(fire(memory));
  // A waiting port is no error, so the call returns false without a message.
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(full(arg(0)));
  EXPECT_FALSE(full(stDone));
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[0][1]), llvm::APInt(32, 8));
  // A token still on a result is replaced.
  EXPECT_EQ(valueOf(ldData), 8u);
  EXPECT_EQ(timeOf(ldData), 2.0);
  EXPECT_TRUE(full(ldDone));
  EXPECT_EQ(scheduleList, (std::vector<Value>{ldData, ldDone}));

  // Address without data: likewise.
  valueMap.erase(arg(0));
  put(arg(1), intToken(1, 64), 1.0);
  // The load address was consumed by the previous call, so now neither port is ready.
  EXPECT_FALSE(fire(memory));
  EXPECT_TRUE(full(arg(1)));
  EXPECT_FALSE(full(stDone));
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[0][1]), llvm::APInt(32, 8));
}

TEST_F(ExecutionTest, MemoryPortsFireIndependently) {
  LOAD("%a: index, %b: index, %d0: i32, %x0: index, %d1: i32, %x1: index",
       "%r:4 = memory[ld = 2, st = 0] (%a, %b) {id = 0 : i32, lsq = false} "
       ": memref<4xi32>, (index, index) -> (i32, i32, none, none)\n"
       "%s:2 = memory[ld = 0, st = 2] (%d0, %x0, %d1, %x1) "
       "{id = 1 : i32, lsq = false} : memref<4xi32>, "
       "(i32, index, i32, index) -> (none, none)\n"
       "memory[ld = 0, st = 0] () {id = 2 : i32, lsq = false} : "
       "memref<4xi32>, () -> ()");
  // Allocated in textual order, so the ids 0, 1 and 2 match the store indices used below.
  for (unsigned i = 0; i < 3; ++i)
    ASSERT_TRUE(allocate(op(i)));

  // Of two load ports only the first has its address.
  put(arg(0), intToken(0, 64));
  EXPECT_FALSE(fire(op(0)));
  EXPECT_TRUE(full(op(0)->getResult(0)));
  EXPECT_FALSE(full(op(0)->getResult(1)));

  // Two stores to one cell: the later port's data remains. An address wider
  // than 32 bits selects by its low 32 bits.
  llvm::APInt wide(64, 1);
  // The address is 2^40 + 1. Its low 32 bits are 1, so the first store goes to cell 1 like the
  // second one, and is not out of range.
  wide.setBit(40);
  put(arg(2), intToken(5));
  put(arg(3), llvm::Any(wide));
  put(arg(4), intToken(6));
  put(arg(5), intToken(1, 64));
  // Port 0 writes 5 and port 1 then writes 6 to the same cell, so the order of the ports decides
  // what remains.
  EXPECT_TRUE(fire(op(1)));
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[1][1]), llvm::APInt(32, 6));

  // No ports: nothing to do, every port fired.
  scheduleList.clear();
  EXPECT_TRUE(fire(op(2)));
  EXPECT_TRUE(scheduleList.empty());
}

// Goes through the load port alone; the store port has no tokens and waits silently. A refused
// access must leave the address in place and produce neither data nor a done token.
TEST_F(ExecutionTest, MemoryRefusals) {
  LOAD(kOneEachArgs, kOneEach);
  Operation *memory = op();
  put(arg(2), intToken(0, 64));
  EXPECT_FALSE(fire(memory));
  EXPECT_EQ(reports,
            std::vector<std::string>{"'pulvo.memory' op is not allocated"});
  EXPECT_TRUE(full(arg(2)));

  ASSERT_TRUE(allocate(memory));
  struct Case {
    llvm::Any address;
    const char *message;
  } cases[] = {
      {intToken(4, 64), "'pulvo.memory' op address 4 is out of range of 4 "
                        "cells"},
      {llvm::APFloat(1.0), "'pulvo.memory' op expects an integer address "
                           "token"},
  };
  // Address 4 is the first one past the four cells. It is reported and not wrapped around to cell
  // 0.
  for (const Case &c : cases) {
    put(arg(2), c.address);
    EXPECT_FALSE(fire(memory));
    EXPECT_EQ(reports, std::vector<std::string>{c.message});
    EXPECT_TRUE(full(arg(2)));
    EXPECT_FALSE(full(memory->getResult(0)));
  }
}

TEST_F(ExecutionTest, ExternalMemory) {
  LOAD("%mem: memref<4xi32>, %d: i32, %a: index, %l: index",
       "%r:3 = extmemory[ld = 1, st = 1] (%mem : memref<4xi32>) (%d, %a, %l) "
       "{id = 0 : i32} : (i32, index, index) -> (i32, none, none)");
  Operation *ext = op();
  Value memref = arg(0);

  // No memory token, an index past the store, a token of another kind.
  put(arg(3), intToken(1, 64));
  // In order: no token at all, index 0 while the store is still empty, and an APInt where an
  // unsigned index is expected. All three get the same message, and the load address stays.
  std::vector<std::optional<llvm::Any>> tokens = {std::nullopt, llvm::Any(0u),
                                                  intToken(0)};
  for (const std::optional<llvm::Any> &token : tokens) {
    if (token)
      put(memref, *token);
    EXPECT_FALSE(fire(ext));
    EXPECT_EQ(reports, std::vector<std::string>{
                           "'pulvo.extmemory' op has no valid memory token"});
    EXPECT_TRUE(full(arg(3)));
  }

  store.assign(2, std::vector<llvm::Any>(4, intToken(0)));
  store[1][1] = intToken(77);
  // The suffix matters: an Any is matched by exact type, so a plain 1 would be held as an int and
  // not be recognised as a memory token.
  put(memref, 1u);
  // Only the load port is ready.
  EXPECT_FALSE(fire(ext));
  EXPECT_EQ(valueOf(ext->getResult(0)), 77u);
  put(arg(1), intToken(5));
  put(arg(2), intToken(3, 64));
  put(arg(3), intToken(3, 64));
  // Both ports address cell 3 of memory 1. The store runs first, so the load returns the 5 and not
  // the initial 0.
  EXPECT_TRUE(fire(ext));
  EXPECT_EQ(valueOf(ext->getResult(0)), 5u);
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[1][3]), llvm::APInt(32, 5));
  // The memory token is read, never consumed.
  ASSERT_TRUE(full(memref));
  EXPECT_EQ(llvm::any_cast<unsigned>(valueMap[memref]), 1u);
}

//===----------------------------------------------------------------------===//
// Memory ids that a memory map reserves
//===----------------------------------------------------------------------===//

/// Runs with the ids -1 and -2, which a memory map keeps for its empty and
/// tombstone keys.
class ReservedMemoryIdTest : public ExecutionTest,
                             public ::testing::WithParamInterface<int32_t> {
protected:
  /// A memory without ports and id 0, then a memory with the reserved id and
  /// one store and one load port on the arguments of `kOneEachArgs`.
  void loadMemories() {
    // The load verifies the function, so a negative id is valid as far as the verifier goes. It is
    // allocation and firing that have to deal with it.
    LOAD(kOneEachArgs,
         "memory[ld = 0, st = 0] () {id = 0 : i32, lsq = false} : "
         "memref<4xi32>, () -> ()\n"
         "%r:3 = memory[ld = 1, st = 1] (%d, %a, %l) {id = " +
             std::to_string(GetParam()) +
             " : i32, lsq = false} : memref<4xi32>, (i32, index, index) -> "
             "(i32, none, none)");
  }

  std::string reservedMessage() {
    return "'pulvo.memory' op has id " + std::to_string(GetParam()) +
           ", which the memory map reserves";
  }
};

// The map is keyed by unsigned, so -1 becomes 4294967295 and -2 becomes 4294967294, the two keys a
// DenseMap uses to mark unused and erased slots. Looking up or inserting such a key is not
// allowed, so the id must be checked before the map is touched.
TEST_P(ReservedMemoryIdTest, AllocationRefused) {
  loadMemories();
  Operation *reserved = op(1);

  // Into empty state, then next to an allocated memory: nothing changes.
  EXPECT_FALSE(allocate(reserved));
  EXPECT_EQ(reports, std::vector<std::string>{reservedMessage()});
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(storeTimes.empty());
  EXPECT_TRUE(memoryMap.empty());

  ASSERT_TRUE(allocate(op(0)));
  EXPECT_FALSE(allocate(reserved));
  EXPECT_EQ(reports, std::vector<std::string>{reservedMessage()});
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(storeTimes.size(), 1u);
  EXPECT_EQ(memoryMap.size(), 1u);
  // The entry of the ordinary memory is still found after the refusal.
  EXPECT_EQ(memoryMap.lookup(0), 0u);
}

// Memory 0 is allocated with a 77 in cell 1, and the reserved memory is asked to store 42 at the
// same address. If its id were resolved to a default index of 0, the 77 would be overwritten.
TEST_P(ReservedMemoryIdTest, FiringRefused) {
  loadMemories();
  Operation *reserved = op(1);
  ASSERT_TRUE(allocate(op(0)));
  store[0][1] = intToken(77);
  put(arg(0), intToken(42));
  put(arg(1), intToken(1, 64));
  put(arg(2), intToken(1, 64));

  EXPECT_FALSE(fire(reserved));
  EXPECT_EQ(reports, std::vector<std::string>{reservedMessage()});
  // Nothing consumed or produced, and no other memory's cells touched.
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_TRUE(full(arg(i)));
  for (Value out : reserved->getResults())
    EXPECT_FALSE(full(out));
  EXPECT_TRUE(scheduleList.empty());
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[0][1]), llvm::APInt(32, 77));
  EXPECT_EQ(memoryMap.size(), 1u);
}

// An external memory finds its cells through its memory token: its id plays
// no part, whatever it is.
TEST_P(ReservedMemoryIdTest, ExternalMemoryFires) {
  LOAD("%mem: memref<4xi32>, %d: i32, %a: index, %l: index",
       "%r:3 = extmemory[ld = 1, st = 1] (%mem : memref<4xi32>) (%d, %a, %l) "
       "{id = " +
           std::to_string(GetParam()) +
           " : i32} : (i32, index, index) -> (i32, none, none)");
  Operation *ext = op();
  store.assign(1, std::vector<llvm::Any>(4, intToken(0)));
  // The token names store index 0 directly. No allocation takes place, and the memory map stays
  // empty throughout.
  put(arg(0), 0u);
  put(arg(1), intToken(5));
  put(arg(2), intToken(2, 64));
  put(arg(3), intToken(2, 64));

  EXPECT_TRUE(fire(ext));
  EXPECT_TRUE(reports.empty());
  // The 5 is stored in cell 2 and read back in the same call, just as with any other id.
  EXPECT_EQ(valueOf(ext->getResult(0)), 5u);
  EXPECT_EQ(llvm::any_cast<llvm::APInt>(store[0][2]), llvm::APInt(32, 5));
  EXPECT_TRUE(memoryMap.empty());
}

INSTANTIATE_TEST_SUITE_P(Ids, ReservedMemoryIdTest, ::testing::Values(-1, -2),
                         [](const ::testing::TestParamInfo<int32_t> &info) {
                           // The default names would not tell which key is meant, and a minus sign
                           // is not allowed in a test name.
                           return std::string(
                               info.param == -1 ? "EmptyKey" : "TombstoneKey");
                         });

} // namespace
