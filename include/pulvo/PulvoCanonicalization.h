//===- PulvoCanonicalization.h - Canonicalization patterns ------*- C++ -*-===//
//
// The declarative canonicalization patterns of the pulvo dialect, for pattern
// sets built outside the operations' own canonicalization hooks.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVOCANONICALIZATION_H
#define PULVO_PULVOCANONICALIZATION_H

namespace mlir {
class RewritePatternSet;
} // namespace mlir

namespace korvu {
namespace pulvo {

/// Adds, with the context of `patterns`, the declarative patterns
/// EliminateSimpleBranchesPattern, EliminateSimpleForksPattern,
/// EliminateSimpleMergesPattern, EliminateSunkBuffersPattern and
/// EliminateSunkConstantsPattern, in this order.
void populateWithGenerated(mlir::RewritePatternSet &patterns);

} // namespace pulvo
} // namespace korvu

#endif // PULVO_PULVOCANONICALIZATION_H
