//===- PulvoInterfaces.h - Interfaces and traits of pulvo -------*- C++ -*-===//

#ifndef PULVO_PULVOINTERFACES_H
#define PULVO_PULVOINTERFACES_H

#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"

#include <string>

namespace korvu {
namespace pulvo {

/// The default of `ControlInterface::isControl`: true for an operation that
/// implements `SOSTInterface` and reports itself as control through it.
bool isControlOpImpl(mlir::Operation *op);

/// Whether a value of type `type` may travel through a channel. MLIR has no
/// builtin token type, so every type may.
inline bool isNonTokenType(mlir::Type type) { return static_cast<bool>(type); }

namespace detail {
mlir::LogicalResult verifySOSTInterface(mlir::Operation *op);
mlir::LogicalResult verifyMergeLikeOpInterface(mlir::Operation *op);
} // namespace detail

} // namespace pulvo
} // namespace korvu

#include "pulvo/PulvoInterfaces.h.inc"

namespace mlir {
namespace OpTrait {

/// Confines an operation to a block whose parent operation implements
/// `InterfaceType`.
template <typename InterfaceType>
struct HasParentInterface {
  template <typename ConcreteType>
  class Impl : public TraitBase<ConcreteType, Impl> {
  public:
    static LogicalResult verifyTrait(Operation *op) {
      Operation *parent = op->getParentOp();
      if (parent && llvm::isa<InterfaceType>(parent))
        return success();
      return op->emitOpError()
             << "expects parent op to be of the interface parent type "
                "required by the given op type";
    }
  };
};

/// Marks operations whose hardware port lists get clock and reset inputs.
template <typename ConcreteType>
class HasClock : public TraitBase<ConcreteType, HasClock> {};

} // namespace OpTrait
} // namespace mlir

#endif // PULVO_PULVOINTERFACES_H
