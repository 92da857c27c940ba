//===- RyvPorts.h - Ports of hardware modules -------------------*- C++ -*-===//
//
// The description of one port of a hardware module and the port list of a
// module: its inputs in order, followed by its outputs.
//
//===----------------------------------------------------------------------===//

#ifndef RYV_RYVPORTS_H
#define RYV_RYVPORTS_H

#include "ryv/RyvDialect.h"

#include "mlir/IR/Location.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"

#include <cstdint>

namespace korvu {
namespace ryv {

/// The direction of a module port.
enum class PortDirection : uint32_t { Input = 0, Output = 1, InOut = 2 };

/// One port of a module.
struct PortInfo {
  mlir::StringAttr name;
  mlir::Type type;
  PortDirection dir = PortDirection::Input;
  /// The position of the port among the inputs, or among the outputs.
  uint64_t argNum = 0;
  mlir::DictionaryAttr attrs;
  mlir::LocationAttr loc;

  llvm::StringRef getName() const {
    return name ? name.getValue() : llvm::StringRef();
  }
  bool isInput() const { return dir == PortDirection::Input; }
  bool isOutput() const { return dir == PortDirection::Output; }
  bool isInOut() const { return dir == PortDirection::InOut; }
};

/// The ports of a module: the inputs in their order, then the outputs. A port
/// whose type is an in-out type is held with the type inside and the
/// direction inout.
class ModulePortList {
public:
  using iterator = llvm::SmallVectorImpl<PortInfo>::const_iterator;

  ModulePortList() = default;
  ModulePortList(llvm::ArrayRef<PortInfo> inputs,
                 llvm::ArrayRef<PortInfo> outputs);

  llvm::ArrayRef<PortInfo> getPorts() const { return ports; }
  iterator begin() const { return ports.begin(); }
  iterator end() const { return ports.end(); }
  size_t size() const { return ports.size(); }
  bool empty() const { return ports.empty(); }
  const PortInfo &operator[](size_t i) const { return ports[i]; }

private:
  llvm::SmallVector<PortInfo> ports;
};

} // namespace ryv
} // namespace korvu

#endif // RYV_RYVPORTS_H
