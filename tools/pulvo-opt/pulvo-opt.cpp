//===- pulvo-opt.cpp - The pulvo host tool --------------------------------===//
//
// MLIR's opt driver with the pulvo dialect and its siblings registered, and
// MLIR's general-purpose passes.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoDialect.h"
#include "ryv/RyvDialect.h"

#include "mlir/IR/BuiltinDialect.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"

int main(int argc, char **argv) {
  mlir::registerTransformsPasses();

  mlir::DialectRegistry registry;
  registry.insert<mlir::BuiltinDialect, korvu::pulvo::PulvoDialect,
                  korvu::xal::XALDialect, korvu::murn::MurnDialect,
                  korvu::ryv::RyvDialect>();

  return mlir::asMainReturnCode(
      mlir::MlirOptMain(argc, argv, "pulvo optimizer driver\n", registry));
}
