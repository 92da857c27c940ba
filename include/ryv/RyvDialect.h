//===- RyvDialect.h - The ryv core hardware dialect -------------*- C++ -*-===//

#ifndef RYV_RYVDIALECT_H
#define RYV_RYVDIALECT_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/Hashing.h"

namespace korvu {
namespace ryv {
namespace detail {

/// One field of a struct type: its name and its type.
struct FieldInfo {
  mlir::StringAttr name;
  mlir::Type type;

  bool operator==(const FieldInfo &other) const {
    return name == other.name && type == other.type;
  }
  bool operator!=(const FieldInfo &other) const { return !(*this == other); }
};

inline llvm::hash_code hash_value(const FieldInfo &field) {
  return llvm::hash_combine(field.name, field.type);
}

} // namespace detail
} // namespace ryv
} // namespace korvu

#include "ryv/RyvDialect.h.inc"

#define GET_TYPEDEF_CLASSES
#include "ryv/RyvTypes.h.inc"

#endif // RYV_RYVDIALECT_H
