//===- PulvoAttrs.td - Attributes of the pulvo dialect -----*- tablegen -*-===//

#ifndef PULVO_ATTRS_TD
#define PULVO_ATTRS_TD

include "PulvoDialect.td"
include "mlir/IR/EnumAttr.td"

// The kind of a `pulvo.buffer`. The enumeration itself stands at global scope.
def BufferTypeEnum : I32EnumAttr<"BufferTypeEnum", "BufferOp seq or fifo", [
    I32EnumAttrCase<"seq", 0>,
    I32EnumAttrCase<"fifo", 1>
  ]> {
  let cppNamespace = "";
  let genSpecializedAttr = 0;
}

def BufferTypeEnumAttr
    : EnumAttr<Pulvo_Dialect, BufferTypeEnum, "buffer_type_enum"> {
  let summary = "The kind of a `pulvo.buffer`: `seq` or `fifo`";
  let description = [{
    The kind of a buffer, a `BufferTypeEnum`: `seq` (0), a sequential buffer,
    which may start with initial values (`initValues`), or `fifo` (1). As a
    dialect attribute it is written `#pulvo<buffer_type_enum seq>` or
    `#pulvo<buffer_type_enum fifo>`; inside `pulvo.buffer` the keyword stands
    bare, as in `buffer [2] fifo %x : i32`.
  }];
  // The value is written as a bare keyword with nothing around it, so that
  // the parser of `pulvo.buffer` can read it on its own.
  let assemblyFormat = ?;
  let hasCustomAssemblyFormat = 1;
}

#endif // PULVO_ATTRS_TD
