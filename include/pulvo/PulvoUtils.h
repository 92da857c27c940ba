//===- PulvoUtils.h - Support for lowering pulvo to hardware ----*- C++ -*-===//
//
// Functions for passes that lower pulvo functions to hardware modules: the
// top-level function of an instance graph, the single-use form and fork
// insertion, legal hardware types, channel wrapping and module port lists.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVOUTILS_H
#define PULVO_PULVOUTILS_H

#include "pulvo/PulvoOps.h"

#include "ryv/RyvDialect.h"
#include "ryv/RyvPorts.h"
#include "xal/XALDialect.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/TypeRange.h"
#include "llvm/ADT/SmallVector.h"

#include <map>
#include <set>
#include <string>

namespace korvu {
namespace pulvo {

/// Which function instantiates which: function name -> the names of the
/// modules it instantiates through `pulvo.instance`.
using InstanceGraph = std::map<std::string, std::set<std::string>>;

/// Adds the instances of every `pulvo.func` of `module` to `instanceGraph`
/// (every function gets an entry), inserts every function and instantiated
/// name at the front of `sortedFuncs` so that each name stands before the
/// names it instantiates, and sets `topLevel` to the one function that no
/// function instantiates. Fails with an error on the module when the graph
/// has a cycle, when several functions are not instantiated, or when the
/// module has no function; `topLevel` is then left as it was.
llvm::LogicalResult
resolveInstanceGraph(mlir::ModuleOp module, InstanceGraph &instanceGraph,
                     std::string &topLevel,
                     llvm::SmallVectorImpl<std::string> &sortedFuncs);

/// Checks that every result of the operations directly in `func`'s body and
/// every argument of its entry block has exactly one use. A function without
/// a body succeeds.
///
/// The results come first: the operations of the body block by block, each
/// block in order, and each operation's results in order. Operations nested
/// in the regions of these operations are not checked. Then the arguments of
/// the entry block, in order. The first value with no use or with several
/// ends the check with failure and one error; later values are not looked
/// at. For result i of an operation the error is reported on that operation,
/// "'<op name>' op result <i> has no uses." or "... has multiple uses.";
/// for argument i on `func`, "'pulvo.func' op argument <i> has no uses." or
/// "... has multiple uses.".
llvm::LogicalResult verifyAllValuesHasOneUse(FuncOp func);

/// Puts a `pulvo.fork` (or a `pulvo.lazy_fork` if `isLazy`) with one result
/// per use right behind the definition of `value`, and moves each use onto
/// its own fork result. The fork is then the only user of `value`.
///
/// The fork stands right after the operation that defines `value`, or first
/// in the block of a block argument, at the location of `value`. Its results
/// follow the order of `value`'s use list; an operation that uses `value`
/// twice has its first use moved to one result and its second to the next.
/// A value without uses gets a fork without results, which the fork's
/// verifier rejects.
///
/// `builder` is left with its insertion point right behind the new fork; it
/// is not restored. The fork is created through `builder`, so a rewriter
/// sees its creation, but the uses are moved by editing the users' operands
/// directly, which no rewriter sees. Inside a dialect conversion, start an
/// in-place modification (`startOpModification`) of every user of `value`
/// before the call and finalize it afterwards, or call `insertFork` before
/// the conversion: a rollback cannot undo edits that the rewriter never saw.
void insertFork(mlir::Value value, bool isLazy, mlir::OpBuilder &builder);

/// The form of `type` that hardware can carry: index becomes i64, none
/// becomes i0, tuples become structs with fields "field0", "field1", ...,
/// and the fields of structs are converted in turn. Other types are
/// returned unchanged.
mlir::Type toValidType(mlir::Type type);

/// The channel type that carries the legal form of `type`; a channel type is
/// returned unchanged.
xal::ChannelType xalWrapper(mlir::Type type);

/// The port list of the hardware module for `op`: one channel port per type
/// of `inputs` and of `outputs`, named after the ports of `op`, then for an
/// operation that carries `HasClock` the inputs "clock" and "reset".
///
/// The types must not outnumber the port names of `op` (its operands and
/// results, or the `argNames` and `resNames` of a `pulvo.func`). Otherwise
/// an error is reported on `op` and the list is empty.
ryv::ModulePortList getPortInfoForOpTypes(mlir::Operation *op,
                                          mlir::TypeRange inputs,
                                          mlir::TypeRange outputs);

} // namespace pulvo
} // namespace korvu

#endif // PULVO_PULVOUTILS_H
