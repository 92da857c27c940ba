//===- DataflowTestSupport.h - Fixture for dataflow op tests ----*- C++ -*-===//
//
// A fixture that builds operations inside the body of a `pulvo.func`, and a
// probe that prints the shared SOST body of an operation through MLIR's own
// printer.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_UNITTESTS_DATAFLOWTESTSUPPORT_H
#define PULVO_UNITTESTS_DATAFLOWTESTSUPPORT_H

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoInterfaces.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/Operation.h"
#include "mlir/Support/TypeID.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Verifier.h"

#include <gtest/gtest.h>

#include <string>

namespace pulvo_test {

/// A module holding `pulvo.func @f(%a: i32, %b: i32, %n: none, %w: i64)` with
/// an empty body block; `builder` inserts into that block.
class DataflowOpTest : public ::testing::Test {
protected:
  DataflowOpTest() : builder(&context) {
    context.getOrLoadDialect<korvu::pulvo::PulvoDialect>();
    loc = builder.getUnknownLoc();
    module = mlir::ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module.getBody());
    i32 = builder.getI32Type();
    i64 = builder.getI64Type();
    none = builder.getNoneType();
    func = korvu::pulvo::FuncOp::create(
        builder, loc, "f",
        builder.getFunctionType({i32, i32, none, i64}, {}));
    mlir::Block *body = builder.createBlock(
        &func.getBody(), {}, {i32, i32, none, i64}, {loc, loc, loc, loc});
    a = body->getArgument(0);
    b = body->getArgument(1);
    n = body->getArgument(2);
    w = body->getArgument(3);
    func.resolveArgAndResNames();
    builder.setInsertionPointToEnd(body);
  }
  ~DataflowOpTest() override { module->erase(); }

  /// Verifies `op` with diagnostics captured; returns the first message, or
  /// the empty string when `op` verifies.
  std::string verifyMessage(mlir::Operation *op) {
    std::string message;
    mlir::ScopedDiagnosticHandler handler(&context, [&](mlir::Diagnostic &d) {
      if (message.empty())
        message = d.str();
      return mlir::success();
    });
    if (mlir::succeeded(mlir::verify(op)))
      return std::string();
    return message.empty() ? std::string("<failed without message>")
                           : message;
  }

  mlir::MLIRContext context;
  mlir::OpBuilder builder;
  mlir::Location loc = mlir::UnknownLoc::get(&context);
  mlir::ModuleOp module;
  korvu::pulvo::FuncOp func;
  mlir::Type i32, i64, none;
  mlir::Value a, b, n, w;
};

class ProbeDialect : public mlir::Dialect {
public:
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(ProbeDialect)

  explicit ProbeDialect(mlir::MLIRContext *context)
      : mlir::Dialect(getDialectNamespace(), context,
                      mlir::TypeID::get<ProbeDialect>()) {
    allowUnknownOperations();
  }
  static llvm::StringRef getDialectNamespace() { return "probe"; }

  llvm::unique_function<void(mlir::Operation *, mlir::OpAsmPrinter &)>
  getOperationPrinter(mlir::Operation *op) const override {
    return &printProbe;
  }

private:
  static void printProbe(mlir::Operation *op, mlir::OpAsmPrinter &printer) {
    mlir::Operation *target = op->getNumOperands()
                                  ? op->getOperand(0).getDefiningOp()
                                  : op->getPrevNode();
    llvm::cast<korvu::pulvo::SOSTInterface>(target).sostPrint(
        printer, op->hasAttr("explicit"));
  }
};

/// Places a probe behind `target` and returns what the probe prints for it:
/// the SOST body of `target`, with the size when `explicitSize` is set.
/// `target` must stand in a block; the probe is erased again.
inline std::string printSOSTBody(mlir::Operation *target, bool explicitSize) {
  mlir::MLIRContext *context = target->getContext();
  context->getOrLoadDialect<ProbeDialect>();
  mlir::OpBuilder builder(context);
  builder.setInsertionPointAfter(target);
  mlir::OperationState state(target->getLoc(), "probe.print");
  if (target->getNumResults())
    state.addOperands(target->getResult(0));
  if (explicitSize)
    state.addAttribute("explicit", builder.getUnitAttr());
  mlir::Operation *probe = builder.create(state);

  std::string text;
  llvm::raw_string_ostream os(text);
  // Print from the enclosing operation so that values get their usual names.
  mlir::Operation *scope = target->getParentOp();
  scope->print(os, mlir::OpPrintingFlags().assumeVerified());
  probe->erase();

  // Keep the body behind the operation name of the probe's line.
  llvm::StringRef all(text);
  size_t start = all.find("probe.print");
  if (start == llvm::StringRef::npos)
    return text;
  llvm::StringRef line = all.drop_front(start + strlen("probe.print"));
  return line.take_until([](char c) { return c == '\n'; }).str();
}

} // namespace pulvo_test

#endif // PULVO_UNITTESTS_DATAFLOWTESTSUPPORT_H
