//===- PulvoTestSupport.h - Shared fixture of the unit tests ----*- C++ -*-===//
//
// The fixture the unit tests build on: a context with the dialect loaded, a
// builder, a module, functions to build operations in, and captured
// diagnostics. Also a probe that prints the shared SOST body of an operation
// through MLIR's own printer.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_UNITTESTS_PULVOTESTSUPPORT_H
#define PULVO_UNITTESTS_PULVOTESTSUPPORT_H

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoInterfaces.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/Operation.h"
#include "mlir/IR/OwningOpRef.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Support/TypeID.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pulvo_test {

/// A context with the pulvo dialect loaded and an empty module; `builder`
/// inserts at the end of the module.
///
/// The context runs on the test's thread (verification in particular), and
/// death tests use the "threadsafe" style, which runs the test anew in a
/// child process.
class PulvoTest : public ::testing::Test {
protected:
  PulvoTest() : builder(&context), loc(mlir::UnknownLoc::get(&context)) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    context.getOrLoadDialect<korvu::pulvo::PulvoDialect>();
    module = mlir::ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module->getBody());
    i1 = builder.getI1Type();
    i16 = builder.getI16Type();
    i32 = builder.getI32Type();
    i64 = builder.getI64Type();
    index = builder.getIndexType();
    none = builder.getNoneType();
  }

  //===--------------------------------------------------------------------===//
  // Functions
  //===--------------------------------------------------------------------===//

  /// Adds `pulvo.func @name` with the signature `inputs` -> `results` to the
  /// end of the module, with an entry block whose arguments have the input
  /// types and with its argument and result names filled in. The builder is
  /// left at the end of the (empty) body.
  korvu::pulvo::FuncOp makeFunc(mlir::TypeRange inputs,
                                mlir::TypeRange results = {},
                                llvm::StringRef name = "f") {
    builder.setInsertionPointToEnd(module->getBody());
    auto func = korvu::pulvo::FuncOp::create(
        builder, loc, name, builder.getFunctionType(inputs, results));
    func.resolveArgAndResNames();
    mlir::Block *body = func.addEntryBlock();
    builder.setInsertionPointToEnd(body);
    return func;
  }

  /// The body of a new function `@f` with inputs of `types` and no results,
  /// made by `makeFunc`: the builder is left at its end.
  mlir::Block *makeBody(mlir::TypeRange types) {
    return &makeFunc(types).front();
  }

  //===--------------------------------------------------------------------===//
  // Diagnostics
  //===--------------------------------------------------------------------===//

  /// Runs `fn` and returns the messages of the diagnostics it reports, which
  /// go nowhere else.
  std::vector<std::string> collectMessages(llvm::function_ref<void()> fn) {
    std::vector<std::string> collected;
    mlir::ScopedDiagnosticHandler handler(&context, [&](mlir::Diagnostic &d) {
      collected.push_back(d.str());
      return mlir::success();
    });
    fn();
    return collected;
  }

  /// Runs `check` with diagnostics captured and returns the first message,
  /// empty if none; `failedCheck` tells whether the check failed.
  std::string firstMessage(llvm::function_ref<mlir::LogicalResult()> check,
                           bool &failedCheck) {
    std::vector<std::string> collected =
        collectMessages([&] { failedCheck = mlir::failed(check()); });
    return collected.empty() ? std::string() : collected.front();
  }

  /// The messages of verifying `op` (with everything nested in it).
  std::vector<std::string> verifyMessages(mlir::Operation *op) {
    return collectMessages([&] { (void)mlir::verify(op); });
  }

  /// The first message of verifying `op`, or the empty string when it
  /// verifies. Expects a message exactly when verification fails.
  std::string verifyMessage(mlir::Operation *op) {
    bool failedVerify = false;
    std::string message =
        firstMessage([&] { return mlir::verify(op); }, failedVerify);
    EXPECT_EQ(failedVerify, !message.empty())
        << "verifying " << op->getName().getStringRef().str() << ": "
        << message;
    return message;
  }

  /// From here on keeps the message and the location of every diagnostic
  /// that no closer handler takes in `messages` and `locations`.
  void keepDiagnostics() {
    keptDiagnostics.emplace(&context, [this](mlir::Diagnostic &d) {
      messages.push_back(d.str());
      locations.push_back(d.getLocation());
      return mlir::success();
    });
  }

  /// Takes the messages kept so far (and forgets their locations).
  std::vector<std::string> take() {
    std::vector<std::string> result;
    result.swap(messages);
    locations.clear();
    return result;
  }

  //===--------------------------------------------------------------------===//
  // Printing
  //===--------------------------------------------------------------------===//

  /// `op` as it prints on its own.
  static std::string print(mlir::Operation *op) {
    std::string text;
    llvm::raw_string_ostream os(text);
    op->print(os);
    return text;
  }

  /// `attr` as it prints, which is also how messages show it.
  static std::string print(mlir::Attribute attr) {
    std::string text;
    llvm::raw_string_ostream os(text);
    attr.print(os);
    return text;
  }

  mlir::MLIRContext context{mlir::MLIRContext::Threading::DISABLED};
  mlir::OpBuilder builder;
  mlir::Location loc;
  mlir::OwningOpRef<mlir::ModuleOp> module;
  mlir::Type i1, i16, i32, i64, index, none;
  /// Filled once `keepDiagnostics` is called.
  std::vector<std::string> messages;
  std::vector<mlir::Location> locations;

private:
  std::optional<mlir::ScopedDiagnosticHandler> keptDiagnostics;
};

/// A function `@f(%a: i32, %b: i32, %n: none, %w: i64)` with an empty body,
/// into which `builder` inserts.
class DataflowOpTest : public PulvoTest {
protected:
  DataflowOpTest() {
    func = makeFunc({i32, i32, none, i64});
    mlir::Block &body = func.front();
    a = body.getArgument(0);
    b = body.getArgument(1);
    n = body.getArgument(2);
    w = body.getArgument(3);
  }

  korvu::pulvo::FuncOp func;
  mlir::Value a, b, n, w;
};

//===----------------------------------------------------------------------===//
// SOST body probe
//===----------------------------------------------------------------------===//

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

#endif // PULVO_UNITTESTS_PULVOTESTSUPPORT_H
