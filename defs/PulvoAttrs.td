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
  let summary = "BufferOp seq or fifo";
  let description = [{
    The kind of a buffer: `seq` (a sequential buffer) or `fifo`. Written
    `#pulvo<buffer_type_enum seq>`.
  }];
  // The value is written as a bare keyword with nothing around it, so that
  // the parser of `pulvo.buffer` can read it on its own.
  let assemblyFormat = ?;
  let hasCustomAssemblyFormat = 1;
}

#endif // PULVO_ATTRS_TD
