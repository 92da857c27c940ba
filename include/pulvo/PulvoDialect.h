//===- PulvoDialect.h - The pulvo dialect -----------------------*- C++ -*-===//
//
// The dialect object of `pulvo`, elastic dataflow circuits.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_PULVODIALECT_H
#define PULVO_PULVODIALECT_H

#include "mlir/IR/Dialect.h"

#include "murn/MurnDialect.h"
#include "xal/XALDialect.h"

#include "pulvo/PulvoDialect.h.inc"

#endif // PULVO_PULVODIALECT_H
