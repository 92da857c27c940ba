//===- PulvoExecutionInterfaces.h - Execution hooks -------------*- C++ -*-===//
//
// The interfaces with which a simulator fires operations. Tokens are
// `llvm::Any` values holding an `llvm::APInt`, an `llvm::APFloat`, a tuple
// (`std::vector<llvm::Any>`, one token per element) or an `unsigned` index
// into the simulator's memory store.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVOEXECUTIONINTERFACES_H
#define PULVO_PULVOEXECUTIONINTERFACES_H

#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Value.h"
#include "llvm/ADT/Any.h"
#include "llvm/ADT/DenseMap.h"

#include <vector>

#include "pulvo/PulvoExecutionInterfaces.h.inc"

#endif // PULVO_PULVOEXECUTIONINTERFACES_H
