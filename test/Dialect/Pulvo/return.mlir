// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// CHECK-LABEL: pulvo.func @none(...)
// CHECK-NEXT: {{^ *}}return{{$}}
// GENERIC: "pulvo.return"() : () -> ()
pulvo.func @none() {
  return
}

// CHECK-LABEL: pulvo.func @two(
// CHECK-NEXT: {{^ *}}return %arg0, %arg1 : i32, i32{{$}}
// GENERIC: "pulvo.return"(%{{.*}}, %{{.*}}) : (i32, i32) -> ()
pulvo.func @two(%a: i32, %b: i32) -> (i32, i32) {
  return %a, %b : i32, i32
}

// Result numbers and repeated values are allowed.
// CHECK-LABEL: pulvo.func @results(
// CHECK: %0:3 = instance @results(%arg0)
// CHECK-NEXT: return %0#2, %0#2, %arg0 : i32, i32, i32
pulvo.func @results(%a: i32) -> (i32, i32, i32) {
  %r:3 = instance @results(%a) : (i32) -> (i32, i32, i32)
  return %r#2, %r#2, %a : i32, i32, i32
}

// The attribute dictionary comes before the operands and stays there.
// CHECK-LABEL: pulvo.func @attrs(
// CHECK-NEXT: {{^ *}}return {tag = "x"} %arg0 : none{{$}}
// GENERIC: "pulvo.return"(%{{.*}}) {tag = "x"} : (none) -> ()
pulvo.func @attrs(%a: none) -> none {
  return {tag = "x"} %a : none
}

// CHECK-LABEL: pulvo.func @attrs_only(...)
// CHECK-NEXT: {{^ *}}return {tag}{{$}}
pulvo.func @attrs_only() {
  return {tag}
}
