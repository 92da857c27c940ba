//===- CanonicalizeBench.cpp - Canonicalization of large circuits ---------===//
//
// Times the canonicalization of generated circuits of about N operations.
// Each circuit is canonicalized by MLIR's canonicalizer pass as a host runs
// it (top-down worklist, region simplification on) and by the greedy driver
// with its default worklist order (bottom-up) and region simplification off.
// Every operation gets a location of its own, as when the circuit is read
// from a file, and every run gets a fresh context, so that the locations
// that the rewrites fuse are made anew each time.
//
// These circuits canonicalize in linear time under both drivers:
// multiplexers over short chains of forks and buffers of their own, and
// cells that give every pattern work.
//
// The others take time that grows with the square of N under one driver or
// both, because the rewrites that the patterns must make rebuild a whole
// fork, fuse a whole list of locations or walk a whole chain each time; the
// quadratic runs go to 10^4 operations only:
// - a chain, a ring or a binary tree of forks, under either driver: each
//   fusion of a parent and a child builds a fork as wide as the two
//   together, and the forks fused so far grow into one;
// - a chain of forks with a branch or a merge of one operand between each
//   fork and the next, under either driver: each that goes makes one more
//   pair of forks to fuse;
// - a sink behind a chain of buffers, under either driver: each rewrite moves
//   the sink one buffer up and gives the new sink the location fused from the
//   old sink's and the buffer's, one location longer each time. The context
//   keeps every one of them, so the memory grows with the square of N too
//   (counter heap_kept: the bytes the context still holds once the module
//   is gone). Under the bottom-up driver the buffers the sink left behind
//   are not yet erased when it moves on, so its check for a closed cycle of
//   buffers walks the rest of the chain each time as well;
// - multiplexers reading a chain of buffers, one at each buffer, under
//   either driver: each walks the chain above it back to its start;
// - a ring of buffers with a sink at each buffer, under either driver: each
//   sink's check for a closed cycle of buffers walks the ring;
// - multiplexers reading results of one wide fork under the top-down
//   canonicalizer: each multiplexer that goes leaves one fork result unused,
//   and the driver revisits the fork at once, so the unused-results pattern
//   rebuilds the fork once per multiplexer;
// - multiplexers along one chain of forks under the bottom-up driver: each
//   multiplexer reached before the chain above it is fused walks that
//   chain, and once the chain has grown into one wide fork, each
//   multiplexer that goes has it rebuilt as above.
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
#include "llvm/ADT/STLFunctionalExtras.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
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

/// A chain of forks with an operation that `passOn` builds between each fork
/// and the next. Three operations per fork.
void buildForkChainThrough(Body &b, int64_t ops,
                           llvm::function_ref<Value(Body &, Value)> passOn) {
  Value prev = b.x;
  for (int64_t i = 0, e = ops / 3; i < e; ++i) {
    auto fork = ForkOp::create(b.builder, b.loc, prev, 2u);
    SinkOp::create(b.builder, b.loc, fork.getResult(0));
    prev = passOn(b, fork.getResult(1));
  }
  SinkOp::create(b.builder, b.loc, prev);
}

void buildForkChainThroughBranches(Body &b, int64_t ops) {
  buildForkChainThrough(b, ops, [](Body &b, Value value) -> Value {
    return BranchOp::create(b.builder, b.loc, value).getResult();
  });
}

void buildForkChainThroughMerges(Body &b, int64_t ops) {
  buildForkChainThrough(b, ops, [](Body &b, Value value) -> Value {
    return MergeOp::create(b.builder, b.loc, ValueRange{value}).getResult();
  });
}

/// A chain of buffers with a multiplexer at each buffer that reads it and
/// %x. Three operations per buffer.
void buildMuxesAlongBufferChain(Body &b, int64_t ops) {
  Value prev = b.x;
  for (int64_t i = 0, e = ops / 3; i < e; ++i) {
    prev = BufferOp::create(b.builder, b.loc, prev, 1, BufferTypeEnum::seq)
               .getResult();
    auto mux = MuxOp::create(b.builder, b.loc, b.c, ValueRange{prev, b.x});
    SinkOp::create(b.builder, b.loc, mux.getResult());
  }
}

/// A closed ring of buffers with a sink at each buffer. Two operations per
/// buffer.
void buildSunkBufferRing(Body &b, int64_t ops) {
  int64_t size = std::max<int64_t>(ops / 2, 1);
  // The first buffer reads the last; it is built reading %x and rewired.
  auto first = BufferOp::create(b.builder, b.loc, b.x, 1, BufferTypeEnum::seq);
  SinkOp::create(b.builder, b.loc, first.getResult());
  Value prev = first.getResult();
  for (int64_t i = 1; i < size; ++i) {
    prev = BufferOp::create(b.builder, b.loc, prev, 1, BufferTypeEnum::seq)
               .getResult();
    SinkOp::create(b.builder, b.loc, prev);
  }
  first->setOperand(0, prev);
}

/// A closed ring of forks, each fed by result 1 of the one before; result 0
/// of each goes to a sink. Two operations per fork.
void buildForkRing(Body &b, int64_t ops) {
  int64_t size = std::max<int64_t>(ops / 2, 1);
  auto first = ForkOp::create(b.builder, b.loc, b.x, 2u);
  SinkOp::create(b.builder, b.loc, first.getResult(0));
  Value prev = first.getResult(1);
  for (int64_t i = 1; i < size; ++i) {
    auto fork = ForkOp::create(b.builder, b.loc, prev, 2u);
    SinkOp::create(b.builder, b.loc, fork.getResult(0));
    prev = fork.getResult(1);
  }
  first->setOperand(0, prev);
}

/// A context with the dialect loaded and the canonicalization patterns of
/// every operation.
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

  // One line of a file per operation.
  StringAttr file = builder.getStringAttr("bench.mlir");
  unsigned line = 0;
  module->walk(
      [&](Operation *op) { op->setLoc(FileLineColLoc::get(file, ++line, 1)); });
  return module;
}

int64_t countOps(ModuleOp module) {
  int64_t count = 0;
  module->walk([&](Operation *) { ++count; });
  return count;
}

/// Bytes of heap in use.
double heapInUse() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_Canonicalize(benchmark::State &state, const CircuitBuilder &build) {
  int64_t requested = state.range(0);
  bool greedy = state.range(1) != 0;
  GreedyRewriteConfig config;
  config.setRegionSimplificationLevel(GreedySimplifyRegionLevel::Disabled);

  int64_t before = 0, after = 0;
  double kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto setup = std::make_unique<Setup>();
    PassManager pm(&setup->context, ModuleOp::getOperationName());
    pm.enableVerifier(false);
    pm.addPass(createCanonicalizerPass());
    double heapBefore = heapInUse();
    OwningOpRef<ModuleOp> module =
        buildModule(setup->context, build, requested);
    before = countOps(*module);
    state.ResumeTiming();

    bool ok =
        greedy
            ? succeeded(applyPatternsGreedily(*module, setup->patterns, config))
            : succeeded(pm.run(*module));

    state.PauseTiming();
    if (!ok || failed(verify(*module))) {
      state.SkipWithError("canonicalization failed or left invalid IR");
      break;
    }
    after = countOps(*module);
    // What the context still holds once the module is gone: the circuit's
    // own locations and types, and whatever the rewrites added.
    module = nullptr;
    kept = heapInUse() - heapBefore;
    setup.reset();
    state.ResumeTiming();
  }
  state.counters["ops_before"] = static_cast<double>(before);
  state.counters["ops_after"] = static_cast<double>(after);
  state.counters["heap_kept"] = benchmark::Counter(
      kept, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["time_per_op"] =
      benchmark::Counter(static_cast<double>(before),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

/// A circuit to canonicalize, and the drivers under which it takes time
/// quadratic in its size.
struct Shape {
  const char *name;
  void (*build)(Body &, int64_t);
  bool quadraticTopDown;
  bool quadraticBottomUp;
};

const Shape shapes[] = {
    {"MuxChains", buildMuxChains, false, false},
    {"Mixed", buildMixed, false, false},
    {"ForkChain", buildForkChain, true, true},
    {"ForkRing", buildForkRing, true, true},
    {"ForkTree", buildForkTree, true, true},
    {"ForkChainThroughBranches", buildForkChainThroughBranches, true, true},
    {"ForkChainThroughMerges", buildForkChainThroughMerges, true, true},
    {"SunkBufferChain", buildSunkBufferChain, true, true},
    {"MuxesAlongBufferChain", buildMuxesAlongBufferChain, true, true},
    {"SunkBufferRing", buildSunkBufferRing, true, true},
    {"MuxesOnOneFork", buildMuxesOnOneFork, true, false},
    {"MuxesAlongForkChain", buildMuxesAlongForkChain, false, true},
};

/// Registers a shape for N = 10^3, 3 * 10^3, 10^4, 3 * 10^4 and 10^5 under
/// both drivers, stopping at 10^4 under a driver that is quadratic for it.
void registerShape(const Shape &shape) {
  benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(
      ("BM_Canonicalize/" + std::string(shape.name)).c_str(), BM_Canonicalize,
      shape.build);
  for (int64_t driver : {0, 1}) {
    bool quadratic = driver ? shape.quadraticBottomUp : shape.quadraticTopDown;
    for (int64_t ops : {1000, 3000, 10000, 30000, 100000})
      if (ops <= 10000 || !quadratic)
        b->Args({ops, driver});
  }
  b->ArgNames({"ops", "greedy"})->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv) {
  for (const Shape &shape : shapes)
    registerShape(shape);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
