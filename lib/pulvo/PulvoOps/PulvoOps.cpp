//===- PulvoOps.cpp - Generated operation definitions ---------------------===//
//
// The generated definitions of every operation, and the helpers they share.
// The hand-written members of each family of operations live in the other
// files of this directory.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/Interfaces/FunctionImplementation.h"
#include "llvm/Support/ErrorHandling.h"

using namespace mlir;
using namespace korvu::pulvo;

void korvu::pulvo::detail::buildFromAttributeList(
    OperationState &state, TypeRange resultTypes, ValueRange operands,
    ArrayRef<NamedAttribute> attributes,
    function_ref<LogicalResult(Attribute, function_ref<InFlightDiagnostic()>)>
        convert) {
  state.addOperands(operands);
  state.addAttributes(attributes);
  // Converted without an emitter: the failure itself is fatal.
  if (!attributes.empty() &&
      failed(convert(state.attributes.getDictionary(state.getContext()),
                     nullptr)))
    llvm::report_fatal_error("Property conversion failed.");
  state.addTypes(resultTypes);
}

#define GET_OP_CLASSES
#include "pulvo/PulvoOps.cpp.inc"
