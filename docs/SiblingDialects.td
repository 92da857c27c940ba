//===- SiblingDialects.td - The sibling dialects -----------*- tablegen -*-===//
//
// The xal, murn and ryv dialects, gathered for their documentation pages. The
// dialect page generator needs MLIR's operation classes, which the dialects'
// own files do not include, since they define no operations.
//
//===----------------------------------------------------------------------===//

include "mlir/IR/OpBase.td"
include "xal/XAL.td"
include "murn/Murn.td"
include "ryv/Ryv.td"
