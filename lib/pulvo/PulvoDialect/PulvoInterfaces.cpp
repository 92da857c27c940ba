//===- PulvoInterfaces.cpp - Interfaces and traits of pulvo ---------------===//

#include "pulvo/PulvoInterfaces.h"

using namespace mlir;
using namespace korvu::pulvo;

#include "pulvo/PulvoInterfaces.cpp.inc"

bool korvu::pulvo::isControlOpImpl(Operation *op) {
  // A null `op` is accepted and gives false, as does an operation without the interface.
  if (auto sost = llvm::dyn_cast_or_null<SOSTInterface>(op))
    return sost.sostIsControl();
  return false;
}

LogicalResult korvu::pulvo::detail::verifySOSTInterface(Operation *op) {
  auto sost = llvm::cast<SOSTInterface>(op);
  unsigned size = sost.getSize();
  if (size == 0)
    return op->emitOpError()
           << "SOST operation's size must be at least 1, but has size "
           << size;

  Type dataType = sost.getDataType();
  // Every operand is compared, whatever its role, and the first mismatch ends the check; result
  // types are not looked at. With data type i32, operands (i32, i64) fail on the i64.
  for (Type operandType : op->getOperandTypes())
    if (operandType != dataType)
      return op->emitOpError()
             << "SOST operation reports having data type " << dataType
             << ", but one operand has type " << operandType;
  return success();
}

LogicalResult korvu::pulvo::detail::verifyMergeLikeOpInterface(Operation *op) {
  auto mergeLike = llvm::cast<MergeLikeOpInterface>(op);
  OperandRange dataOperands = mergeLike.getDataOperands();
  if (dataOperands.empty())
    return op->emitOpError("must have at least one data operand");

  // Reading result 0 requires an operation with at least one result. Only its type is compared,
  // and only with the data operands, so other operands and later results may differ in type here.
  Type resultType = op->getResult(0).getType();
  for (Value operand : dataOperands)
    if (operand.getType() != resultType)
      return op->emitOpError()
             << "operand has type " << operand.getType()
             << ", but result has type " << resultType;
  return success();
}
