//===- Canonicalization.cpp - Canonicalization patterns -------------------===//
//
// The canonicalization patterns of the dataflow operations: the declarative
// ones generated from include/pulvo/PulvoCanonicalization.td, the
// hand-written ones below, and the operations' canonicalization hooks.
//
// The body of a `pulvo.func` is a graph region, so an operation may read its
// own result and forks and buffers may form closed cycles. Every pattern
// declines to match where its rewrite would replace a value by itself or
// would never end.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoCanonicalization.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/PatternMatch.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/SmallVector.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// Helpers of the declarative patterns
//===----------------------------------------------------------------------===//

/// Whether the operation defining `results` has one of them among its
/// operands.
static bool readsOwnResult(ValueRange results) {
  if (results.empty())
    return false;
  Operation *op = results.front().getDefiningOp();
  return op && llvm::any_of(op->getOperands(), [op](Value operand) {
           return operand.getDefiningOp() == op;
         });
}

/// Whether the buffer defining `result`, which a sink reads, lies on a closed
/// cycle of buffers, each fed by the result of the next: moving the sink to
/// the buffer's input would then move it round the cycle for ever.
static bool isOnBufferCycle(Value result) {
  auto buffer = result.getDefiningOp<BufferOp>();
  if (!buffer)
    return false;
  // The buffer after this one on a cycle reads its result and has its own
  // result read in turn. Without such a reader there is no cycle to look
  // for, and the walk below is saved. A sink that moves up a chain of
  // buffers, one buffer per rewrite, skips the walk where the buffers it
  // left behind are already erased; where the driver has not erased them
  // yet, each move walks the rest of the chain.
  if (llvm::none_of(result.getUsers(), [](Operation *user) {
        auto reader = dyn_cast<BufferOp>(user);
        return reader && !reader.getResult().use_empty();
      }))
    return false;
  llvm::SmallPtrSet<Operation *, 8> seen;
  Value value = buffer.getOperand();
  while (auto feeder = value.getDefiningOp<BufferOp>()) {
    if (feeder == buffer)
      return true;
    // A cycle that the buffer leads into without being part of it.
    if (!seen.insert(feeder).second)
      return false;
    value = feeder.getOperand();
  }
  return false;
}

namespace korvu {
namespace pulvo {
#include "pulvo/PulvoCanonicalization.inc"
} // namespace pulvo
} // namespace korvu

//===----------------------------------------------------------------------===//
// Hand-written patterns
//===----------------------------------------------------------------------===//

/// Follows `value` back through forks and buffers to the value they copy or
/// store, which may be a block argument. Answers null when the walk closes a
/// cycle of forks and buffers.
static Value getDematerialized(Value value) {
  // Each fork or buffer passed leads on to its operand 0, so meeting one a
  // second time means the walk has come back to a value already seen.
  llvm::SmallPtrSet<Operation *, 8> passed;
  while (true) {
    Operation *op = value.getDefiningOp();
    if (!op || !isa<ForkOp, BufferOp>(op))
      return value;
    if (!passed.insert(op).second)
      return Value();
    value = op->getOperand(0);
  }
}

namespace {

/// Fuses a fork (the child) into the fork that feeds it (the parent): one new
/// fork of the parent's operand whose results are the parent's, then the
/// child's. The new result that fed the child is left without a use, for
/// EliminateUnusedForkResultsPattern to remove. Each rewrite builds a fork as
/// wide as the two together, so a chain of forks fused one pair at a time
/// costs time quadratic in its length.
struct EliminateForkToForkPattern : public OpRewritePattern<ForkOp> {
  EliminateForkToForkPattern(MLIRContext *context)
      : OpRewritePattern<ForkOp>(context, /*benefit=*/1) {
    // The same name whatever the compiler's spelling of the namespace.
    setDebugName("(anonymous namespace)::EliminateForkToForkPattern");
  }

  LogicalResult matchAndRewrite(ForkOp child,
                                PatternRewriter &rewriter) const override {
    auto parent = child.getOperand().getDefiningOp<ForkOp>();
    // A fork fed by its own result would be its own parent and be erased
    // twice. Any other pair is fused, two forks feeding each other included:
    // the new fork then reads its own result and stays.
    if (!parent || parent == child)
      return failure();

    unsigned parentSize = parent->getNumResults();
    unsigned childSize = child->getNumResults();
    auto fused = ForkOp::create(rewriter, parent.getLoc(), parent.getOperand(),
                                parentSize + childSize);
    // The child reads one of the parent's results, so afterwards it reads
    // one of the new fork's.
    for (auto [oldResult, newResult] :
         llvm::zip(parent.getResults(), fused.getResults()))
      rewriter.replaceAllUsesWith(oldResult, newResult);
    rewriter.replaceOp(child, fused.getResults().drop_front(parentSize));
    rewriter.eraseOp(parent);
    return success();
  }
};

/// Shrinks a fork to the results that are read, keeping their order.
struct EliminateUnusedForkResultsPattern : public OpRewritePattern<ForkOp> {
  EliminateUnusedForkResultsPattern(MLIRContext *context)
      : OpRewritePattern<ForkOp>(context, /*benefit=*/1) {
    setDebugName("(anonymous namespace)::EliminateUnusedForkResultsPattern");
  }

  LogicalResult matchAndRewrite(ForkOp fork,
                                PatternRewriter &rewriter) const override {
    SmallVector<Value, 8> used;
    for (Value result : fork.getResults())
      if (!result.use_empty())
        used.push_back(result);
    if (used.empty() || used.size() == fork.getNumResults())
      return failure();

    rewriter.setInsertionPoint(fork);
    auto shrunk = ForkOp::create(rewriter, fork.getLoc(), fork.getOperand(),
                                 static_cast<unsigned>(used.size()));
    for (auto [oldResult, newResult] :
         llvm::zip_equal(used, shrunk.getResults()))
      rewriter.replaceAllUsesWith(oldResult, newResult);
    rewriter.eraseOp(fork);
    return success();
  }
};

/// A multiplexer all of whose data inputs copy or store one value passes that
/// value on, whatever it selects.
struct EliminateSimpleMuxesPattern : public OpRewritePattern<MuxOp> {
  EliminateSimpleMuxesPattern(MLIRContext *context)
      : OpRewritePattern<MuxOp>(context, /*benefit=*/1) {
    setDebugName("(anonymous namespace)::EliminateSimpleMuxesPattern");
  }

  LogicalResult matchAndRewrite(MuxOp mux,
                                PatternRewriter &rewriter) const override {
    OperandRange data = mux.getDataOperands();
    if (data.empty())
      return failure();
    Value source = getDematerialized(data.front());
    if (!source || source == mux.getResult())
      return failure();
    for (Value operand : data)
      if (getDematerialized(operand) != source)
        return failure();
    rewriter.replaceOp(mux, source);
    return success();
  }
};

/// A multiplexer with one data input passes it on.
struct EliminateUnaryMuxesPattern : public OpRewritePattern<MuxOp> {
  EliminateUnaryMuxesPattern(MLIRContext *context)
      : OpRewritePattern<MuxOp>(context, /*benefit=*/1) {
    setDebugName("(anonymous namespace)::EliminateUnaryMuxesPattern");
  }

  LogicalResult matchAndRewrite(MuxOp mux,
                                PatternRewriter &rewriter) const override {
    if (mux->getNumOperands() != 2)
      return failure();
    Value data = mux->getOperand(1);
    if (data == mux.getResult())
      return failure();
    rewriter.replaceOp(mux, data);
    return success();
  }
};

/// A multiplexer that joins again both outputs of one conditional branch
/// passes on the branch's data input.
struct EliminateCBranchIntoMuxPattern : public OpRewritePattern<MuxOp> {
  EliminateCBranchIntoMuxPattern(MLIRContext *context)
      : OpRewritePattern<MuxOp>(context, /*benefit=*/1) {
    setDebugName("(anonymous namespace)::EliminateCBranchIntoMuxPattern");
  }

  LogicalResult matchAndRewrite(MuxOp mux,
                                PatternRewriter &rewriter) const override {
    if (mux->getNumOperands() != 3)
      return failure();
    auto branch = mux->getOperand(1).getDefiningOp<ConditionalBranchOp>();
    if (!branch)
      return failure();
    auto other = mux->getOperand(2).getDefiningOp<ConditionalBranchOp>();
    if (!other || other != branch)
      return failure();
    Value data = branch.getDataOperand();
    if (data == mux.getResult())
      return failure();

    rewriter.startOpModification(branch);
    rewriter.replaceOp(mux, data);
    rewriter.finalizeOpModification(branch);
    return success();
  }
};

/// A control merge whose index nobody reads, or only a sink, is a merge.
struct EliminateSimpleControlMergesPattern
    : public OpRewritePattern<ControlMergeOp> {
  EliminateSimpleControlMergesPattern(MLIRContext *context)
      : OpRewritePattern<ControlMergeOp>(context, /*benefit=*/1) {
    setDebugName("(anonymous namespace)::EliminateSimpleControlMergesPattern");
  }

  LogicalResult matchAndRewrite(ControlMergeOp controlMerge,
                                PatternRewriter &rewriter) const override {
    Value index = controlMerge.getIndex();
    SinkOp indexSink;
    if (!index.use_empty()) {
      if (!index.hasOneUse())
        return failure();
      indexSink = dyn_cast<SinkOp>(*index.getUsers().begin());
      if (!indexSink)
        return failure();
    }

    auto merge = MergeOp::create(rewriter, controlMerge.getLoc(),
                                 controlMerge->getOperands());
    for (OpOperand &use :
         llvm::make_early_inc_range(controlMerge.getResult().getUses())) {
      Operation *user = use.getOwner();
      rewriter.startOpModification(user);
      use.set(merge.getResult());
      rewriter.finalizeOpModification(user);
    }
    if (indexSink)
      rewriter.eraseOp(indexSink);
    rewriter.eraseOp(controlMerge);
    return success();
  }
};

} // namespace

//===----------------------------------------------------------------------===//
// Canonicalization hooks
//===----------------------------------------------------------------------===//

void ForkOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                         MLIRContext *context) {
  results.add<EliminateSimpleForksPattern, EliminateForkToForkPattern,
              EliminateUnusedForkResultsPattern>(context);
}

void BufferOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                           MLIRContext *context) {
  results.add<EliminateSunkBuffersPattern>(context);
}

void BranchOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                           MLIRContext *context) {
  results.add<EliminateSimpleBranchesPattern>(context);
}

void MergeOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                          MLIRContext *context) {
  results.add<EliminateSimpleMergesPattern>(context);
}

void ControlMergeOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                                 MLIRContext *context) {
  results.add<EliminateSimpleControlMergesPattern>(context);
}

void MuxOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                        MLIRContext *context) {
  results.add<EliminateSimpleMuxesPattern, EliminateUnaryMuxesPattern,
              EliminateCBranchIntoMuxPattern>(context);
}

void ConstantOp::getCanonicalizationPatterns(RewritePatternSet &results,
                                             MLIRContext *context) {
  results.add<EliminateSunkConstantsPattern>(context);
}
