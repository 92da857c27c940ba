// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// An external function written with types only gets in<i> and out<i> names.
// CHECK-LABEL: pulvo.func @ext(i32, ...) -> i32
// CHECK-SAME: attributes {argNames = ["in0"], resNames = ["out0"]}{{$}}
// GENERIC: "pulvo.func"() <{function_type = (i32) -> i32}> ({
// GENERIC-NEXT: }) {argNames = ["in0"], resNames = ["out0"], sym_name = "ext"} : () -> ()
pulvo.func @ext(i32) -> i32

// CHECK-LABEL: pulvo.func private @priv(i32, none, ...)
// CHECK-SAME: attributes {argNames = ["in0", "in1"], resNames = []}{{$}}
// GENERIC: sym_name = "priv", sym_visibility = "private"
pulvo.func private @priv(i32, none)

// Named arguments give their names without the '%'; results get out<i>.
// CHECK-LABEL: pulvo.func @named(%arg0: i32, %arg1: none, ...) -> (i32, none)
// CHECK-SAME: attributes {argNames = ["a", "x7"], resNames = ["out0", "out1"]} {
// CHECK-NEXT: return %arg0, %arg1 : i32, none
pulvo.func @named(%a: i32, %x7: none) -> (i32, none) {
  return %a, %x7 : i32, none
}

// The variadic marker is accepted and dropped, and every signature is printed
// with it: a function written without it reads back the same.
// CHECK-LABEL: {{^}}  pulvo.func @var(i32, ...) -> i32 attributes {argNames = ["in0"], resNames = ["out0"]}{{$}}
// GENERIC: "pulvo.func"() <{function_type = (i32) -> i32}> ({
// GENERIC-NEXT: }) {argNames = ["in0"], resNames = ["out0"], sym_name = "var"} : () -> ()
pulvo.func @var(i32, ...) -> i32

// Argument and result dictionaries become the arg_attrs/res_attrs
// properties; names written in the dictionary stay as written.
// CHECK-LABEL: pulvo.func @attrs(%arg0: i32 {pulvo.foo = 1 : i32}, %arg1: none, ...) -> (i32 {pulvo.bar})
// CHECK-SAME: attributes {argNames = ["p", "q"], custom, resNames = ["r"]} {
// GENERIC: "pulvo.func"() <{arg_attrs = [{pulvo.foo = 1 : i32}, {}], function_type = (i32, none) -> i32, res_attrs = [{pulvo.bar}]}>
pulvo.func @attrs(%a: i32 {pulvo.foo = 1 : i32}, %b: none) -> (i32 {pulvo.bar})
    attributes {argNames = ["p", "q"], resNames = ["r"], custom} {
  return %a : i32
}

// A function without inputs or results and a bare return.
// CHECK-LABEL: pulvo.func @empty(...)
// CHECK-SAME: attributes {argNames = [], resNames = []} {
// CHECK-NEXT: {{^ *}}return{{$}}
pulvo.func @empty() {
  return
}

// The body is a graph region: values may be used before their definition.
// CHECK-LABEL: pulvo.func @graph(%arg0: i32, ...) -> i32
// CHECK-NEXT: %0 = instance @ext(%1) : (i32) -> i32
// CHECK-NEXT: %1 = instance @ext(%0) : (i32) -> i32
// CHECK-NEXT: return %1 : i32
pulvo.func @graph(%a: i32) -> i32 {
  %r = instance @ext(%s) : (i32) -> i32
  %s = instance @ext(%r) : (i32) -> i32
  return %s : i32
}

// Nested visibility is kept.
// CHECK-LABEL: pulvo.func nested @nest(i32, ...)
pulvo.func nested @nest(i32)
