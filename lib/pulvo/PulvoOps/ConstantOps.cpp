//===- ConstantOps.cpp - Constants ----------------------------------------===//

#include "pulvo/PulvoOps.h"

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// ConstantOp
//===----------------------------------------------------------------------===//

LogicalResult ConstantOp::verify() {
  // A missing value is rejected first, because the type comparison further down calls getType() on
  // it.
  TypedAttr value = getProperties().value;
  if (!value)
    return emitOpError("constant value must be a typed attribute; value is ")
           << value;
  // MLIR types are uniqued, so this is an exact match with no conversion: an i32 value for an i64
  // result fails.
  Type resultType = getResult().getType();
  if (value.getType() != resultType)
    return emitOpError("constant value type ")
           << value.getType() << " differs from operation result type "
           << resultType;
  return success();
}

std::string ConstantOp::getOperandName(unsigned) { return "ctrl"; }
