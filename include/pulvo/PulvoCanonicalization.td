//===- PulvoCanonicalization.td - Declarative rewrites -----*- tablegen -*-===//
//
// The declarative canonicalization patterns of the pulvo dialect. The
// generated file is included inside namespace korvu::pulvo by
// lib/pulvo/PulvoOps/Canonicalization.cpp, which also defines the helper
// predicates named below.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_CANONICALIZATION_TD
#define PULVO_CANONICALIZATION_TD

include "mlir/IR/PatternBase.td"
include "Pulvo.td"

// Constraints on a matched operation, bound by name in the source pattern
// (`(SomeOp:$op ...)` with `[(Constraint:$op)]`). There `$_self` stands for
// the operation's results: the result range of a fork, the one result value
// of the other operations.
def Pulvo_HasOneResult
    : Constraint<CPred<"$_self.size() == 1">, "has one result">;
def Pulvo_HasOneOperand
    : Constraint<CPred<"$_self.getDefiningOp()->getNumOperands() == 1">,
                 "has one operand">;

// An operation that reads one of its own results (possible in a graph region)
// cannot be replaced by its operand: the replacement would be the very value
// whose uses are being replaced.
def Pulvo_DoesNotReadItself
    : Constraint<CPred<"!readsOwnResult($_self)">,
                 "does not read its own result">;

// A sink moved from a buffer's output to its input would go round a closed
// cycle of buffers for ever.
def Pulvo_NotOnBufferCycle
    : Constraint<CPred<"!isOnBufferCycle($_self)">,
                 "is not on a closed cycle of buffers">;

// `pulvo.br` passes its token on unchanged.
def EliminateSimpleBranchesPattern
    : Pat<(BranchOp:$branch $operand), (replaceWithValue $operand),
          [(Pulvo_DoesNotReadItself:$branch)]>;

// A fork with one output is a plain wire.
def EliminateSimpleForksPattern
    : Pat<(ForkOp:$fork $operand), (replaceWithValue $operand),
          [(Pulvo_HasOneResult:$fork), (Pulvo_DoesNotReadItself:$fork)]>;

// A merge with one input is a plain wire.
def EliminateSimpleMergesPattern
    : Pat<(MergeOp:$merge $operands), (replaceWithValue $operands),
          [(Pulvo_HasOneOperand:$merge), (Pulvo_DoesNotReadItself:$merge)]>;

// Tokens that end in a sink need not be stored first: sink the buffer's
// input instead. The buffer stays for its other readers, if any.
def EliminateSunkBuffersPattern
    : Pat<(SinkOp (BufferOp:$buffer $operand, $slots, $bufferType,
                                    $initValues)),
          (SinkOp $operand),
          [(Pulvo_NotOnBufferCycle:$buffer)]>;

// A sink of a constant consumes nothing worth keeping.
def EliminateSunkConstantsPattern
    : Pattern<(SinkOp (ConstantOp $value, $ctrl)), []>;

#endif // PULVO_CANONICALIZATION_TD
