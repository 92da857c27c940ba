//===- CanonicalizeBench.cpp - Canonicalization of large circuits ---------===//
//
// Times the canonicalization of generated circuits of about N operations.
// Each circuit is canonicalized by MLIR's canonicalizer pass as a host runs
// it (top-down worklist, region simplification on) and by the greedy driver
// with its default worklist order (bottom-up) and region simplification off.
//
// These circuits canonicalize in linear time under both drivers: a chain of
// forks, a binary tree of forks, multiplexers over chains of forks and
// buffers of their own, and cells that give every pattern work.
//
// The others show where the time grows with the square of N under one
// driver or both, because the rewrites that the patterns must make rebuild
// a whole fork or walk a whole chain each time; the quadratic runs go to
// 10^4 operations only:
// - a sink behind a chain of buffers under the bottom-up driver: the sink
//   moves one buffer per rewrite, and the buffers it left stay in place, dead
//   but not yet erased, so the check for a closed cycle of buffers walks the
//   rest of the chain each time;
// - multiplexers reading results of one wide fork under the top-down
//   canonicalizer: each multiplexer that goes leaves one fork result unused,
//   and the driver revisits the fork at once, so the unused-results pattern
//   rebuilds the fork once per multiplexer;
// - multiplexers along one chain of forks under the bottom-up driver: each
//   walks the chain above it before the chain is fused, and after the fusion
//   the wide fork is rebuilt once per multiplexer as above;
// - a chain of forks with a branch between each fork and the next: each
//   branch that goes joins one more fork to the fork fused so far, which is
//   rebuilt each time, under either driver.
//
// Arguments of each benchmark: N, and the driver (0: canonicalizer pass,
// 1: greedy driver, bottom-up, without region simplification).
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Rewrite/FrozenRewritePatternSet.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"
#include "mlir/Transforms/Passes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

/// The body of `pulvo.func @bench(%x: i32, %s: i2, %c: i1, %n: none)`.
struct Body {
  OpBuilder &builder;
  Location loc;
  Value x, s, c, n;
};

using CircuitBuilder = std::function<void(Body &, int64_t)>;

/// A chain of forks, each fed by result 1 of the one before; result 0 of
/// each goes to a sink. Two operations per fork.
void buildForkChain(Body &b, int64_t ops) {
  Value prev = b.x;
  for (int64_t i = 0, e = ops / 2; i < e; ++i) {
    auto fork = ForkOp::create(b.builder, b.loc, prev, 2u);
    SinkOp::create(b.builder, b.loc, fork.getResult(0));
    prev = fork.getResult(1);
  }
  SinkOp::create(b.builder, b.loc, prev);
}

/// A binary tree of forks [2], grown breadth-first; the leaves' results go to
/// sinks. About two operations per fork.
void buildForkTree(Body &b, int64_t ops) {
  std::deque<Value> open{b.x};
  for (int64_t i = 0, e = ops / 2; i < e; ++i) {
    Value input = open.front();
    open.pop_front();
    auto fork = ForkOp::create(b.builder, b.loc, input, 2u);
    open.push_back(fork.getResult(0));
    open.push_back(fork.getResult(1));
  }
  for (Value leaf : open)
    SinkOp::create(b.builder, b.loc, leaf);
}

/// Multiplexers whose three data operands all reach %x through buffers and
/// forks. Six operations per multiplexer.
void buildMuxChains(Body &b, int64_t ops) {
  for (int64_t i = 0, e = ops / 6; i < e; ++i) {
    auto first =
        BufferOp::create(b.builder, b.loc, b.x, 1, BufferTypeEnum::seq);
    auto fork = ForkOp::create(b.builder, b.loc, first.getResult(), 2u);
    auto second = BufferOp::create(b.builder, b.loc, fork.getResult(1), 2,
                                   BufferTypeEnum::fifo);
    auto copies = ForkOp::create(b.builder, b.loc, second.getResult(), 2u);
    auto mux = MuxOp::create(b.builder, b.loc, b.s,
                             ValueRange{fork.getResult(0), copies.getResult(0),
                                        copies.getResult(1)});
    SinkOp::create(b.builder, b.loc, mux.getResult());
  }
}

/// One sink behind a chain of buffers.
void buildSunkBufferChain(Body &b, int64_t ops) {
  Value prev = b.x;
  for (int64_t i = 0, e = ops - 1; i < e; ++i)
    prev = BufferOp::create(b.builder, b.loc, prev, 1, BufferTypeEnum::seq)
               .getResult();
  SinkOp::create(b.builder, b.loc, prev);
}

/// Cells of fourteen operations that give every pattern work: a branch, a
/// fork of a fork, a control merge whose index is sunk, a merge of one
/// operand, a multiplexer over a conditional branch, a sunk buffer, a sunk
/// constant and a multiplexer over copies of one value.
void buildMixed(Body &b, int64_t ops) {
  OpBuilder &builder = b.builder;
  Location loc = b.loc;
  for (int64_t i = 0, e = ops / 14; i < e; ++i) {
    auto branch = BranchOp::create(builder, loc, b.x);
    auto fork = ForkOp::create(builder, loc, branch.getResult(), 3u);
    auto inner = ForkOp::create(builder, loc, fork.getResult(0), 2u);
    auto controlMerge = ControlMergeOp::create(
        builder, loc, ValueRange{fork.getResult(1), inner.getResult(0)},
        builder.getIndexType());
    SinkOp::create(builder, loc, controlMerge.getIndex());
    auto merge =
        MergeOp::create(builder, loc, ValueRange{controlMerge.getResult()});
    auto condBranch =
        ConditionalBranchOp::create(builder, loc, b.c, merge.getResult());
    auto select = MuxOp::create(
        builder, loc, b.c,
        ValueRange{condBranch.getTrueResult(), condBranch.getFalseResult()});
    auto buffer = BufferOp::create(builder, loc, select.getResult(), 2,
                                   BufferTypeEnum::fifo);
    SinkOp::create(builder, loc, buffer.getResult());
    auto constant = ConstantOp::create(
        builder, loc, builder.getI32Type(),
        builder.getI32IntegerAttr(static_cast<int32_t>(i)), b.n);
    SinkOp::create(builder, loc, constant.getResult());
    auto copies = MuxOp::create(
        builder, loc, b.c, ValueRange{fork.getResult(2), inner.getResult(1)});
    SinkOp::create(builder, loc, copies.getResult());
  }
}

/// Multiplexers that read two results of one fork each. Two operations per
/// multiplexer.
void buildMuxesOnOneFork(Body &b, int64_t ops) {
  unsigned muxes = static_cast<unsigned>(ops / 2);
  auto fork = ForkOp::create(b.builder, b.loc, b.x, 2 * muxes);
  for (unsigned i = 0; i < muxes; ++i) {
    auto mux = MuxOp::create(
        b.builder, b.loc, b.c,
        ValueRange{fork.getResult(2 * i), fork.getResult(2 * i + 1)});
    SinkOp::create(b.builder, b.loc, mux.getResult());
  }
}

/// Multiplexers hanging off one chain of forks, each reading a fork result
/// and a buffer of another. Four operations per multiplexer.
void buildMuxesAlongForkChain(Body &b, int64_t ops) {
  Value prev = b.x;
  for (int64_t i = 0, e = ops / 4; i < e; ++i) {
    auto fork = ForkOp::create(b.builder, b.loc, prev, 3u);
    auto buffer = BufferOp::create(b.builder, b.loc, fork.getResult(1), 1,
                                   BufferTypeEnum::seq);
    auto mux = MuxOp::create(b.builder, b.loc, b.c,
                             ValueRange{fork.getResult(0), buffer.getResult()});
    SinkOp::create(b.builder, b.loc, mux.getResult());
    prev = fork.getResult(2);
  }
  SinkOp::create(b.builder, b.loc, prev);
}

/// A chain of forks with a branch between each fork and the next. Three
/// operations per fork.
void buildForkChainThroughBranches(Body &b, int64_t ops) {
  Value prev = b.x;
  for (int64_t i = 0, e = ops / 3; i < e; ++i) {
    auto fork = ForkOp::create(b.builder, b.loc, prev, 2u);
    SinkOp::create(b.builder, b.loc, fork.getResult(0));
    prev = BranchOp::create(b.builder, b.loc, fork.getResult(1)).getResult();
  }
  SinkOp::create(b.builder, b.loc, prev);
}

/// Holds the context and the patterns shared by all runs.
struct Setup {
  Setup() {
    context.getOrLoadDialect<PulvoDialect>();
    RewritePatternSet set(&context);
    for (RegisteredOperationName op : context.getRegisteredOperations())
      op.getCanonicalizationPatterns(set, &context);
    patterns = FrozenRewritePatternSet(std::move(set));
  }
  MLIRContext context;
  FrozenRewritePatternSet patterns;
};

Setup &setup() {
  static Setup instance;
  return instance;
}

OwningOpRef<ModuleOp> buildModule(MLIRContext &context,
                                  const CircuitBuilder &build, int64_t ops) {
  OpBuilder builder(&context);
  Location loc = builder.getUnknownLoc();
  OwningOpRef<ModuleOp> module = ModuleOp::create(loc);
  builder.setInsertionPointToEnd(module->getBody());
  Type types[] = {builder.getI32Type(), builder.getIntegerType(2),
                  builder.getI1Type(), builder.getNoneType()};
  auto func =
      FuncOp::create(builder, loc, "bench", builder.getFunctionType(types, {}));
  Block *block =
      builder.createBlock(&func.getBody(), {}, types, {loc, loc, loc, loc});
  func.resolveArgAndResNames();
  builder.setInsertionPointToEnd(block);
  Body body{builder,
            loc,
            block->getArgument(0),
            block->getArgument(1),
            block->getArgument(2),
            block->getArgument(3)};
  build(body, ops);
  ReturnOp::create(builder, loc, ValueRange{});
  return module;
}

int64_t countOps(ModuleOp module) {
  int64_t count = 0;
  module->walk([&](Operation *) { ++count; });
  return count;
}

void runCanonicalization(benchmark::State &state, const CircuitBuilder &build) {
  Setup &s = setup();
  int64_t requested = state.range(0);
  bool greedy = state.range(1) != 0;

  PassManager pm(&s.context, ModuleOp::getOperationName());
  pm.enableVerifier(false);
  pm.addPass(createCanonicalizerPass());
  GreedyRewriteConfig config;
  config.setRegionSimplificationLevel(GreedySimplifyRegionLevel::Disabled);

  int64_t before = 0, after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OwningOpRef<ModuleOp> module = buildModule(s.context, build, requested);
    before = countOps(*module);
    state.ResumeTiming();

    bool ok =
        greedy ? succeeded(applyPatternsGreedily(*module, s.patterns, config))
               : succeeded(pm.run(*module));

    state.PauseTiming();
    if (!ok || failed(verify(*module))) {
      state.SkipWithError("canonicalization failed or left invalid IR");
      break;
    }
    after = countOps(*module);
    module = nullptr;
    state.ResumeTiming();
  }
  state.counters["ops_before"] = static_cast<double>(before);
  state.counters["ops_after"] = static_cast<double>(after);
  state.counters["time_per_op"] =
      benchmark::Counter(static_cast<double>(before),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

void BM_ForkChain(benchmark::State &state) {
  runCanonicalization(state, buildForkChain);
}
void BM_ForkTree(benchmark::State &state) {
  runCanonicalization(state, buildForkTree);
}
void BM_MuxChains(benchmark::State &state) {
  runCanonicalization(state, buildMuxChains);
}
void BM_SunkBufferChain(benchmark::State &state) {
  runCanonicalization(state, buildSunkBufferChain);
}
void BM_Mixed(benchmark::State &state) {
  runCanonicalization(state, buildMixed);
}

void BM_MuxesOnOneFork(benchmark::State &state) {
  runCanonicalization(state, buildMuxesOnOneFork);
}
void BM_MuxesAlongForkChain(benchmark::State &state) {
  runCanonicalization(state, buildMuxesAlongForkChain);
}
void BM_ForkChainThroughBranches(benchmark::State &state) {
  runCanonicalization(state, buildForkChainThroughBranches);
}

/// Registers N = 10^3, 10^4, 10^5 for both drivers, stopping at 10^4 for the
/// drivers listed as quadratic.
void registerSizes(benchmark::internal::Benchmark *b,
                   std::initializer_list<int64_t> quadraticDrivers) {
  for (int64_t driver : {0, 1})
    for (int64_t ops : {1000, 10000, 100000})
      if (ops <= 10000 ||
          std::find(quadraticDrivers.begin(), quadraticDrivers.end(), driver) ==
              quadraticDrivers.end())
        b->Args({ops, driver});
  b->ArgNames({"ops", "greedy"})->Unit(benchmark::kMillisecond);
}

void linear(benchmark::internal::Benchmark *b) { registerSizes(b, {}); }
void quadraticBottomUp(benchmark::internal::Benchmark *b) {
  registerSizes(b, {1});
}
void quadraticTopDown(benchmark::internal::Benchmark *b) {
  registerSizes(b, {0});
}
void quadraticBoth(benchmark::internal::Benchmark *b) {
  registerSizes(b, {0, 1});
}

} // namespace

BENCHMARK(BM_ForkChain)->Apply(linear);
BENCHMARK(BM_ForkTree)->Apply(linear);
BENCHMARK(BM_MuxChains)->Apply(linear);
BENCHMARK(BM_Mixed)->Apply(linear);
BENCHMARK(BM_SunkBufferChain)->Apply(quadraticBottomUp);
BENCHMARK(BM_MuxesOnOneFork)->Apply(quadraticTopDown);
BENCHMARK(BM_MuxesAlongForkChain)->Apply(quadraticBottomUp);
BENCHMARK(BM_ForkChainThroughBranches)->Apply(quadraticBoth);

BENCHMARK_MAIN();
