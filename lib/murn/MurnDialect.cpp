//===- MurnDialect.cpp - The murn sequential-logic dialect ----------------===//

#include "murn/MurnDialect.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace korvu::murn;

#include "murn/MurnDialect.cpp.inc"

#define GET_TYPEDEF_CLASSES
#include "murn/MurnTypes.cpp.inc"

// Here the generated file expands to just the comma-separated type classes, which become the
// template arguments of `addTypes`.
void MurnDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "murn/MurnTypes.cpp.inc"
      >();
}
