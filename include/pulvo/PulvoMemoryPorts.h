//===- PulvoMemoryPorts.h - The memory port model ---------------*- C++ -*-===//
//
// The port layout shared by `pulvo.memory` and `pulvo.extmemory`; included by
// PulvoOps.h before the operation classes.
//
// A memory has `stCount` (st) store ports and `ldCount` (ld) load ports. Its
// port inputs are the operand group `inputs` (every operand of a memory, every
// operand after the memref of an external memory); input p is the p-th value
// of that group. With i counting store ports and j load ports:
//
//   input 2i          store port i, the data to store        stData<i>
//   input 2i + 1      store port i, the address              stAddr<i>
//   input 2st + j     load port j, the address               ldAddr<j>
//   result j          load port j, the loaded data           ldData<j>
//   result ld + i     store port i, the done token           stDone<i>
//   result ld+st+j    load port j, the done token            ldDone<j>
//
// So the layout asks for 2st + ld inputs and st + 2ld results. The memref
// operand of an external memory is named "extmem".
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVOMEMORYPORTS_H
#define PULVO_PULVOMEMORYPORTS_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Operation.h"
#include "mlir/IR/Value.h"
#include "llvm/ADT/SmallVector.h"

#include <cstdint>
#include <string>

namespace korvu {
namespace pulvo {

/// One load port of a memory. The values are handles into the operation.
struct MemLoadInterface {
  /// The load port number.
  unsigned index;
  /// The address input.
  mlir::Value addressIn;
  /// The loaded data.
  mlir::Value dataOut;
  /// The done token.
  mlir::Value doneOut;
};

/// One store port of a memory. The values are handles into the operation.
struct MemStoreInterface {
  /// The store port number.
  unsigned index;
  /// The address input.
  mlir::Value addressIn;
  /// The data to store.
  mlir::Value dataIn;
  /// The done token.
  mlir::Value doneOut;
};

/// The port name of input `index` (an index into `inputs`) of a memory with
/// `stCount` store ports. Indices past the last port get load address names.
std::string getMemoryOperandName(unsigned stCount, unsigned index);

/// The port name of result `index` of a memory with `ldCount` load ports and
/// `stCount` store ports. Indices past the last port get load done names.
std::string getMemoryResultName(unsigned ldCount, unsigned stCount,
                                unsigned index);

namespace detail {

/// Whether `numInputs` port inputs and `numResults` results hold every port
/// of a memory with `ldCount` load ports and `stCount` store ports.
inline bool memoryPortsFit(unsigned ldCount, unsigned stCount,
                           unsigned numInputs, unsigned numResults) {
  // Computed in 64 bits: the counts are arbitrary 32-bit values.
  uint64_t ld = ldCount, st = stCount;
  return 2 * st + ld <= numInputs && st + 2 * ld <= numResults;
}

/// The low 32 bits of a count property, which need not be a 32-bit integer
/// on an operation that has not been verified.
inline unsigned getCountValue(mlir::IntegerAttr count) {
  return static_cast<unsigned>(
      count.getValue().zextOrTrunc(32).getZExtValue());
}

/// Reads the two counts of a memory operation and the position of its first
/// port input. Fails when either count is absent or the operation's operands
/// and results do not hold every port.
template <typename MemOpT>
bool getFittingMemoryCounts(MemOpT op, unsigned &ldCount, unsigned &stCount,
                            unsigned &firstInput) {
  if (!op.getProperties().ldCount || !op.getProperties().stCount)
    return false;
  ldCount = getCountValue(op.getProperties().ldCount);
  stCount = getCountValue(op.getProperties().stCount);
  // Every group before `inputs` is a single operand, so the group's index is
  // also the position of its first operand. The inputs are counted from the
  // operand list itself: the group's generated bounds are meaningless on an
  // operation that lacks the operands before it.
  firstInput = MemOpT::odsIndex_inputs;
  unsigned numOperands = op->getNumOperands();
  if (numOperands < firstInput)
    return false;
  return memoryPortsFit(ldCount, stCount, numOperands - firstInput,
                        op->getNumResults());
}

} // namespace detail

/// The load ports of `op`, a `MemoryOp` or an `ExternalMemoryOp`, in
/// ascending port order. An operation whose operands and results do not hold
/// every port of its counts (possible for an external memory, whose counts
/// are not verified), or that lacks a count, gives an empty list: nothing is
/// read past its operands or results.
template <typename MemOpT>
llvm::SmallVector<MemLoadInterface, 1u> getLoadPorts(MemOpT op) {
  llvm::SmallVector<MemLoadInterface, 1u> ports;
  unsigned ldCount, stCount, first;
  if (!detail::getFittingMemoryCounts(op, ldCount, stCount, first))
    return ports;
  for (unsigned j = 0; j < ldCount; ++j)
    ports.push_back({j, op->getOperand(first + 2 * stCount + j),
                     op->getResult(j),
                     op->getResult(ldCount + stCount + j)});
  return ports;
}

/// The store ports of `op`, a `MemoryOp` or an `ExternalMemoryOp`, in
/// ascending port order; empty in the same cases as `getLoadPorts`.
template <typename MemOpT>
llvm::SmallVector<MemStoreInterface, 1u> getStorePorts(MemOpT op) {
  llvm::SmallVector<MemStoreInterface, 1u> ports;
  unsigned ldCount, stCount, first;
  if (!detail::getFittingMemoryCounts(op, ldCount, stCount, first))
    return ports;
  for (unsigned i = 0; i < stCount; ++i)
    ports.push_back({i, op->getOperand(first + 2 * i + 1),
                     op->getOperand(first + 2 * i),
                     op->getResult(ldCount + i)});
  return ports;
}

} // namespace pulvo
} // namespace korvu

#endif // PULVO_PULVOMEMORYPORTS_H
