//===- XALDialect.h - The xal channel dialect -------------------*- C++ -*-===//

#ifndef XAL_XALDIALECT_H
#define XAL_XALDIALECT_H

#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/DialectImplementation.h"

#include "xal/XALDialect.h.inc"

#define GET_TYPEDEF_CLASSES
#include "xal/XALTypes.h.inc"

#endif // XAL_XALDIALECT_H
