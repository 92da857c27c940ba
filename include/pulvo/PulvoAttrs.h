//===- PulvoAttrs.h - Attributes of the pulvo dialect -----------*- C++ -*-===//

#ifndef PULVO_PULVOATTRS_H
#define PULVO_PULVOATTRS_H

#include "mlir/IR/Attributes.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/DialectImplementation.h"

#include "pulvo/PulvoEnums.h.inc"

#define GET_ATTRDEF_CLASSES
#include "pulvo/PulvoAttrs.h.inc"

#endif // PULVO_PULVOATTRS_H
