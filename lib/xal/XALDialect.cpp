//===- XALDialect.cpp - The xal channel dialect ---------------------------===//

#include "xal/XALDialect.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace korvu::xal;

#include "xal/XALDialect.cpp.inc"

#define GET_TYPEDEF_CLASSES
#include "xal/XALTypes.cpp.inc"

// Registers the dialect's types by expanding the generated type list into addTypes; a type absent
// from that list stays unregistered.
void XALDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "xal/XALTypes.cpp.inc"
      >();
}
