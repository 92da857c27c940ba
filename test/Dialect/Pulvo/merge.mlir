// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @merges(
// CHECK-SAME: %[[A:[^:]*]]: i32, %[[B:[^:]*]]: i32, %[[C:[^:]*]]: i32, %[[N:[^:]*]]: none
pulvo.func @merges(%a: i32, %b: i32, %c: i32, %n: none) -> (i32, i32, none) {
  // CHECK-NEXT: %[[M:.*]] = merge %[[A]], %[[B]] {x} : i32
  %m = merge %a, %b {x} : i32
  // CHECK-NEXT: merge %[[A]] : i32
  %m1 = merge %a : i32
  // CHECK-NEXT: %[[R:result]], %index = control_merge %[[A]], %[[B]] : i32, index
  %r, %i = control_merge %a, %b : i32, index
  // CHECK-NEXT: %result_0, %index_1 = control_merge %[[N]], %[[N]] {y = 2 : i32} : none, i1
  %rn, %in = control_merge %n, %n {y = 2 : i32} : none, i1
  // CHECK-NEXT: control_merge %[[A]], %[[B]], %[[C]] : i32, i2
  %r2, %i2 = control_merge %a, %b, %c : i32, i2
  // An i0 index selects among one operand.
  // CHECK-NEXT: control_merge %[[A]] : i32, i0
  %r0, %i0 = control_merge %a : i32, i0
  // 64 bits and more, and index, select among any number of operands.
  // CHECK-NEXT: control_merge %[[A]], %[[B]], %[[C]] : i32, i64
  %r64, %i64 = control_merge %a, %b, %c : i32, i64
  // CHECK-NEXT: control_merge %[[A]], %[[B]], %[[C]] : i32, i65
  %r65, %i65 = control_merge %a, %b, %c : i32, i65
  // Result numbers are accepted as operands.
  // CHECK-NEXT: %[[CM:.*]], %{{.*}} = control_merge
  // CHECK-NEXT: merge %[[CM]], %[[R]] : i32
  %cm:2 = control_merge %a, %b, %c : i32, i2
  %mm = merge %cm#0, %r : i32
  return %m, %mm, %rn : i32, i32, none
}

// GENERIC: "pulvo.merge"(%{{.*}}, %{{.*}}) {x} : (i32, i32) -> i32
// GENERIC: "pulvo.control_merge"(%{{.*}}, %{{.*}}) : (i32, i32) -> (i32, index)
// GENERIC: "pulvo.control_merge"(%{{.*}}, %{{.*}}) {y = 2 : i32} : (none, none) -> (none, i1)
