//===- PulvoMemoryPorts.h - The memory port model ---------------*- C++ -*-===//
//
// Declarations of the memory port model; included by PulvoOps.h before the
// operation classes.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVOMEMORYPORTS_H
#define PULVO_PULVOMEMORYPORTS_H

#include "mlir/IR/Operation.h"

namespace korvu {
namespace pulvo {} // namespace pulvo
} // namespace korvu

#endif // PULVO_PULVOMEMORYPORTS_H
