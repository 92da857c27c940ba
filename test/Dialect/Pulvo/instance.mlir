// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

pulvo.func @adder(i32, i32, none) -> i32
pulvo.func @pair(i32) -> (i32, none)
pulvo.func @nothing()

// CHECK-LABEL: pulvo.func @top(
pulvo.func @top(%a: i32, %b: i32, %ctl: none) -> (i32, none) {
  // CHECK-NEXT: %0 = instance @adder(%arg0, %arg1, %arg2) : (i32, i32, none) -> i32
  // GENERIC: %{{.*}} = "pulvo.instance"(%{{.*}}, %{{.*}}, %{{.*}}) <{module = @adder}> : (i32, i32, none) -> i32
  %r = instance @adder(%a, %b, %ctl) : (i32, i32, none) -> i32

  // Result numbers as operands; several results.
  // CHECK-NEXT: %1:2 = instance @pair(%0) : (i32) -> (i32, none)
  %p:2 = instance @pair(%r) : (i32) -> (i32, none)

  // No operands, no results, discardable attributes kept.
  // CHECK-NEXT: instance @nothing() {tag = 1 : i64} : () -> (){{$}}
  // GENERIC: "pulvo.instance"() <{module = @nothing}> {tag = 1 : i64} : () -> ()
  instance @nothing() {tag = 1} : () -> ()

  // CHECK-NEXT: return %1#0, %1#1 : i32, none
  return %p#0, %p#1 : i32, none
}

// A dictionary entry named `module` is the property itself: it is never
// printed in the dictionary.
// CHECK-LABEL: pulvo.func @entry(
pulvo.func @entry() {
  // CHECK-NEXT: instance @nothing() : () -> (){{$}}
  instance @adder() {module = @nothing} : () -> ()
  return
}
