//===- Host.cpp - A tiny host of pulvo ------------------------------------===//
//
// Builds a small circuit with pulvo's builders and an operation of the host's
// own dialect, verifies and prints it, fires its fork through the execution
// hooks, and checks that the host's operation carries pulvo's interface and
// trait. Returns 0 when everything holds.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoExecutionInterfaces.h"
#include "pulvo/PulvoInterfaces.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/APInt.h"
#include "llvm/ADT/Any.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/Support/raw_ostream.h"

#include <vector>

#include "Host-dialect-decls.inc"
#define GET_OP_CLASSES
#include "Host-op-decls.inc"

#include "Host-dialect-defs.inc"
#define GET_OP_CLASSES
#include "Host-op-defs.inc"

void host::HostDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "Host-op-defs.inc"
      >();
}

using namespace mlir;
namespace pulvo = korvu::pulvo;

static int fail(const char *what) {
  llvm::errs() << "host: " << what << "\n";
  return 1;
}

int runHost() {
  DialectRegistry registry;
  registry.insert<pulvo::PulvoDialect, host::HostDialect>();
  MLIRContext context(registry);
  context.loadDialect<pulvo::PulvoDialect, host::HostDialect>();

  // pulvo.func @pass(%a: i32) -> i32: a fork whose first copy goes through
  // the host's delay to the result and whose second copy is sunk.
  OpBuilder builder(&context);
  Location loc = builder.getUnknownLoc();
  OwningOpRef<ModuleOp> module = ModuleOp::create(loc);
  builder.setInsertionPointToEnd(module->getBody());
  Type i32 = builder.getI32Type();
  auto func = pulvo::FuncOp::create(builder, loc, "pass",
                                    builder.getFunctionType({i32}, {i32}));
  func.resolveArgAndResNames();
  Block *body = func.addEntryBlock();
  builder.setInsertionPointToEnd(body);
  Value input = body->getArgument(0);
  auto fork = pulvo::ForkOp::create(builder, loc, input, 2u);
  auto delay = host::DelayOp::create(builder, loc, i32, fork->getResult(0));
  pulvo::SinkOp::create(builder, loc, fork->getResult(1));
  pulvo::ReturnOp::create(builder, loc, ValueRange{delay.getResult()});

  if (failed(verify(*module)))
    return fail("the circuit does not verify");
  module->print(llvm::outs());

  if (!delay->hasTrait<OpTrait::HasClock>())
    return fail("host.delay lacks HasClock");
  auto sost = llvm::dyn_cast<pulvo::SOSTInterface>(delay.getOperation());
  if (!sost || sost.getDataType() != i32)
    return fail("host.delay lacks SOSTInterface");

  // Fire the fork on the token 7.
  llvm::DenseMap<Value, llvm::Any> valueMap;
  llvm::DenseMap<unsigned, unsigned> memoryMap;
  llvm::DenseMap<Value, double> timeMap;
  std::vector<std::vector<llvm::Any>> store;
  std::vector<Value> scheduleList;
  valueMap[input] = llvm::APInt(32, 7);
  timeMap[input] = 0.0;
  auto executable = llvm::cast<pulvo::ExecutableOpInterface>(
      fork.getOperation());
  if (!executable.tryExecute(valueMap, memoryMap, timeMap, store,
                             scheduleList))
    return fail("the fork did not fire");
  for (Value result : fork->getResults()) {
    auto it = valueMap.find(result);
    if (it == valueMap.end() ||
        llvm::any_cast<llvm::APInt>(it->second) != 7)
      return fail("a fork result lacks the token");
  }
  llvm::outs() << "fork fired: " << scheduleList.size() << " tokens\n";
  return 0;
}
