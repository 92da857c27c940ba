//===- PulvoDataflowSupport.h - Helpers of the dataflow operations -*- C++ -*-===//
//
// Declarations that the dataflow operations share; included by PulvoOps.h
// before the operation classes.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVODATAFLOWSUPPORT_H
#define PULVO_PULVODATAFLOWSUPPORT_H

#include "mlir/IR/Operation.h"

namespace korvu {
namespace pulvo {} // namespace pulvo
} // namespace korvu

#endif // PULVO_PULVODATAFLOWSUPPORT_H
