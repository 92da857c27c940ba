//===- MurnDialect.h - The murn sequential-logic dialect --------*- C++ -*-===//

#ifndef MURN_MURNDIALECT_H
#define MURN_MURNDIALECT_H

#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/DialectImplementation.h"

#include "murn/MurnDialect.h.inc"

#define GET_TYPEDEF_CLASSES
#include "murn/MurnTypes.h.inc"

#endif // MURN_MURNDIALECT_H
