// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @syncs(
// CHECK-SAME: %[[A:[^:]+]]: i32, %[[B:[^:]+]]: i1, %[[C:[^:]+]]: none, ...)
// CHECK-NEXT: %[[S:.+]]:2 = sync %[[A]], %[[B]] : i32, i1
// CHECK-NEXT: sync %[[S]]#1, %[[C]], %[[S]]#0 {control = 1 : i64} : i1, none, i32
// CHECK-NEXT: sync %[[C]] : none
// CHECK-NEXT: return %[[S]]#0, %[[S]]#1 : i32, i1

// One result per operand, of the operand's type, in operand order.
// GENERIC: "pulvo.sync"(%{{.*}}, %{{.*}}) : (i32, i1) -> (i32, i1)
// GENERIC: "pulvo.sync"(%{{.*}}, %{{.*}}, %{{.*}}) {control = 1 : i64} : (i1, none, i32) -> (i1, none, i32)
pulvo.func @syncs(%a: i32, %b: i1, %c: none) -> (i32, i1) {
  %s:2 = sync %a, %b : i32, i1
  %0:3 = sync %s#1, %c, %s#0 {control = 1} : i1, none, i32
  %1 = sync %c : none
  return %s#0, %s#1 : i32, i1
}
