//===- PulvoDialect.cpp - The pulvo dialect -------------------------------===//

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoAttrs.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace korvu::pulvo;

#include "pulvo/PulvoDialect.cpp.inc"
#include "pulvo/PulvoEnums.cpp.inc"

#define GET_ATTRDEF_CLASSES
#include "pulvo/PulvoAttrs.cpp.inc"

void PulvoDialect::initialize() {
  // The operation list is generated in the order of the registration table.
  addOperations<
#define GET_OP_LIST
#include "pulvo/PulvoOps.cpp.inc"
      >();
  registerAttributes();
}

void PulvoDialect::registerAttributes() {
  addAttributes<
#define GET_ATTRDEF_LIST
#include "pulvo/PulvoAttrs.cpp.inc"
      >();
}
