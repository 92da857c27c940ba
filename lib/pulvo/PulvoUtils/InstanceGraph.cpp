//===- InstanceGraph.cpp - Instance graph, single use, fork insertion -----===//

#include "pulvo/PulvoUtils.h"

#include "llvm/ADT/STLExtras.h"

using namespace mlir;

namespace korvu {
namespace pulvo {

//===----------------------------------------------------------------------===//
// resolveInstanceGraph
//===----------------------------------------------------------------------===//

namespace {

/// The depth-first search over an instance graph that orders the names and
/// finds cycles and the names nobody instantiates.
struct InstanceGraphSearch {
  InstanceGraphSearch(InstanceGraph &graph,
                      SmallVectorImpl<std::string> &sorted)
      : graph(graph), sorted(sorted) {}

  /// Searches `name`, reached along `path` (a copy of its own).
  void search(const std::string &name, SmallVector<std::string> path) {
    // A finished name is not searched again, so a function instantiated from several places is
    // sorted once. After a cycle is found, the remaining calls return here without doing anything.
    if (cycleFound || visited.count(name))
      return;
    path.push_back(name);
    // The name is already on the path that led here. It was appended before this test, so the
    // reported cycle ends with the repeated name, as in a->b->a.
    if (onPath.count(name)) {
      cycleFound = true;
      cycle = std::move(path);
      return;
    }
    onPath.insert(name);
    // The set stays where it is while the search inserts further names.
    const std::set<std::string> &children = graph[name];
    for (const std::string &child : children) {
      // Whatever is instantiated cannot be the top level. This happens for each edge, even if the
      // child has been searched before.
      candidates.erase(child);
      search(child, path);
    }
    onPath.erase(name);
    visited.insert(name);
    // A name is put in front after all its children, so instantiating functions precede
    // instantiated ones. If a instantiates b and c, the list grows from b to c, b and then a, c,
    // b.
    sorted.insert(sorted.begin(), name);
  }

  InstanceGraph &graph;
  SmallVectorImpl<std::string> &sorted;
  // Names whose whole subtree is done, as opposed to `onPath`, which holds those still being
  // searched. Meeting the former again is harmless, meeting the latter is a cycle.
  std::set<std::string> visited;
  std::set<std::string> onPath;
  std::set<std::string> candidates;
  bool cycleFound = false;
  SmallVector<std::string> cycle;
};

} // namespace

// Fills the graph, searches from every name not yet visited and takes the one candidate left as
// the top level. `topLevel` is written only on success, while the graph and the sorted list may
// have been filled when an error is returned.
LogicalResult resolveInstanceGraph(ModuleOp module,
                                   InstanceGraph &instanceGraph,
                                   std::string &topLevel,
                                   SmallVectorImpl<std::string> &sortedFuncs) {
  module.walk([&](FuncOp func) {
    // The lookup creates an entry even for a function without instances, which makes it a
    // candidate too. Several instances of the same function become one edge.
    std::set<std::string> &instances =
        instanceGraph[func.getName().str()];
    func.walk([&](InstanceOp instance) {
      instances.insert(instance.getModule().str());
    });
  });

  InstanceGraphSearch search(instanceGraph, sortedFuncs);
  // Collected before the search, which can add names to the graph that occur only as instances.
  for (const auto &entry : instanceGraph)
    search.candidates.insert(entry.first);

  for (auto it = instanceGraph.begin(); it != instanceGraph.end(); ++it) {
    if (!search.visited.count(it->first))
      search.search(it->first, {});
    if (search.cycleFound)
      break;
  }

  if (search.cycleFound) {
    InFlightDiagnostic diag = module.emitOpError(
        "cannot deduce top level function - cycle detected in instance "
        "graph (");
    llvm::interleave(
        search.cycle, [&](const std::string &name) { diag << name; },
        [&] { diag << "->"; });
    diag << ").";
    return failure();
  }
  if (search.candidates.size() == 1) {
    topLevel = *search.candidates.begin();
    return success();
  }
  // A graph that has functions but no cycle keeps at least one that nobody instantiates, so none
  // left means there was no function.
  if (search.candidates.empty())
    return module.emitOpError(
        "cannot deduce top level function - the module has no function.");

  InFlightDiagnostic diag =
      module.emitOpError("multiple candidate top-level modules detected (");
  llvm::interleave(
      search.candidates, [&](const std::string &name) { diag << name; },
      [&] { diag << ", "; });
  diag << "). Please remove one of these from the source program.";
  return failure();
}

//===----------------------------------------------------------------------===//
// verifyAllValuesHasOneUse
//===----------------------------------------------------------------------===//

/// Checks that `value` has exactly one use, reporting on `op` otherwise.
static LogicalResult checkOneUse(Value value, StringRef kind, unsigned number,
                                 Operation *op) {
  // Uses are counted per operand: an operation taking the value twice gives it two uses. Looking
  // one step past the first use is enough to tell.
  auto uses = value.getUses();
  if (uses.empty())
    return op->emitOpError() << kind << " " << number << " has no uses.";
  if (std::next(uses.begin()) != uses.end())
    return op->emitOpError() << kind << " " << number << " has multiple uses.";
  return success();
}

// Checks the results of the operations directly in the body's blocks, then the entry block's
// arguments, and stops at the first failure. A function without a body passes, as it has no entry
// block to ask for arguments.
LogicalResult verifyAllValuesHasOneUse(FuncOp func) {
  if (func.getBody().empty())
    return success();

  for (Block &block : func.getBody())
    for (Operation &op : block)
      for (auto [i, result] : llvm::enumerate(op.getResults()))
        if (failed(checkOneUse(result, "result", i, &op)))
          return failure();

  for (auto [i, argument] : llvm::enumerate(func.getBody().getArguments()))
    if (failed(checkOneUse(argument, "argument", i, func)))
      return failure();
  return success();
}

//===----------------------------------------------------------------------===//
// insertFork
//===----------------------------------------------------------------------===//

void insertFork(Value value, bool isLazy, OpBuilder &builder) {
  // Collected before the fork is created, since the fork uses the value as well and must keep it
  // as its operand. A user appears here once for each operand that holds the value.
  SmallVector<Operation *> users;
  for (OpOperand &use : value.getUses())
    users.push_back(use.getOwner());
  unsigned count = users.size();

  // The fork has to follow the value's definition. A value without a defining operation is a block
  // argument, available from the start of its block.
  if (Operation *def = value.getDefiningOp())
    builder.setInsertionPointAfter(def);
  else
    builder.setInsertionPointToStart(
        llvm::cast<BlockArgument>(value).getOwner());

  Operation *fork =
      isLazy ? LazyForkOp::create(builder, value.getLoc(), value, count)
                   .getOperation()
             : ForkOp::create(builder, value.getLoc(), value, count)
                   .getOperation();

  for (auto [i, user] : llvm::enumerate(users)) {
    for (OpOperand &operand : user->getOpOperands()) {
      if (operand.get() == value) {
        // Only one operand is replaced per entry. A user holding the value twice has two entries:
        // the first moves one operand to its fork result, the second finds the other operand.
        // Without the break the first entry would take both and leave a fork result unused.
        operand.set(fork->getResult(i));
        break;
      }
    }
  }
}

} // namespace pulvo
} // namespace korvu
