//===- Ryv.td - The ryv core hardware dialect --------------*- tablegen -*-===//
//
// A small core hardware dialect: struct types with named fields and in-out
// (bidirectional wire) types. Module port lists live in RyvPorts.h.
//
//===----------------------------------------------------------------------===//

#ifndef RYV_TD
#define RYV_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/DialectBase.td"

def Ryv_Dialect : Dialect {
  let name = "ryv";
  let cppNamespace = "::korvu::ryv";
  let summary = "Core hardware types";
  let description = [{
    The `ryv` dialect provides the types of hardware modules: struct types
    with named fields (`!ryv.struct<a: i32>`) and in-out wires
    (`!ryv.inout<T>`). In C++ it also provides the port list of a module
    (`korvu::ryv::ModulePortList` in `ryv/RyvPorts.h`), which `pulvo`'s
    lowering support returns; there tuples become structs with the fields
    `field0`, `field1`, ...

    Loading the `pulvo` dialect does not load `ryv`; the lowering support
    loads it when it builds a struct type and finds it missing. A pass that
    uses the lowering support still declares it as a dependent dialect, so
    that it is loaded before the pass runs.
  }];
  let useDefaultTypePrinterParser = 1;
}

def Ryv_StructType : TypeDef<Ryv_Dialect, "Struct"> {
  let mnemonic = "struct";
  let summary = "a struct of named fields";
  let description = [{
    An ordered list of named, typed fields, for example
    `!ryv.struct<a: i32, b: i1>`. A field name that is no bare identifier is
    written as a string. `!ryv.struct<>` has no fields.
  }];
  let parameters = (ins
    ArrayRefParameter<"::korvu::ryv::detail::FieldInfo", "struct fields">
      :$elements);
  let hasCustomAssemblyFormat = 1;
}

def Ryv_InOutType : TypeDef<Ryv_Dialect, "InOut"> {
  let mnemonic = "inout";
  let summary = "an in-out wire";
  let description = [{
    A wire that can be both read and driven, carrying values of the element
    type, for example `!ryv.inout<i8>`.
  }];
  let parameters = (ins "::mlir::Type":$elementType);
  let assemblyFormat = "`<` $elementType `>`";
  let builders = [
    TypeBuilderWithInferredContext<(ins "::mlir::Type":$elementType), [{
      return $_get(elementType.getContext(), elementType);
    }]>
  ];
}

#endif // RYV_TD
