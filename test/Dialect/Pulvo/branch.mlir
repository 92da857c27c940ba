// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @branches(
// CHECK-SAME: %[[X:.*]]: i32, %[[C:.*]]: i1, %[[N:.*]]: none
pulvo.func @branches(%x: i32, %c: i1, %n: none) -> (i32, none, i32) {
  // CHECK-NEXT: %[[Y:.*]] = br %[[X]] : i32
  %y = br %x : i32
  // CHECK-NEXT: br %[[Y]] {a = 1 : i32} : i32
  %y2 = br %y {a = 1 : i32} : i32
  // CHECK-NEXT: %[[CTL:.*]] = br %[[N]] : none
  %ctl = br %n : none
  // CHECK-NEXT: %trueResult, %falseResult = cond_br %[[C]], %[[X]] {tag = 1 : i32} : i32
  %t, %f = cond_br %c, %x {tag = 1 : i32} : i32
  // The suggested result names are made unique.
  // CHECK-NEXT: %trueResult_0, %falseResult_1 = cond_br %[[C]], %[[CTL]] : none
  %tf:2 = cond_br %c, %ctl : none
  // Result numbers are accepted as operands.
  // CHECK-NEXT: br %falseResult_1 : none
  %z = br %tf#1 : none
  return %t, %z, %f : i32, none, i32
}

// GENERIC: "pulvo.br"(%{{.*}}) : (i32) -> i32
// GENERIC: "pulvo.br"(%{{.*}}) {a = 1 : i32} : (i32) -> i32
// GENERIC: "pulvo.cond_br"(%{{.*}}, %{{.*}}) {tag = 1 : i32} : (i1, i32) -> (i32, i32)

// -----

// A value may be used before its definition in a function body.
// CHECK-LABEL: pulvo.func @loop(
pulvo.func @loop(%c: i1) -> (i32) {
  // CHECK: cond_br %{{.*}}, %[[LOOP:.*]] : i32
  %t, %f = cond_br %c, %b : i32
  // CHECK: %[[LOOP]] = br %trueResult : i32
  %b = br %t : i32
  return %f : i32
}
