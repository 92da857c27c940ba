// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @joins(
// CHECK-SAME: %[[A:[^:]+]]: i32, %[[B:[^:]+]]: none, %[[T:[^:]+]]: tuple<i1, i1>, ...)
// CHECK-NEXT: %[[J:.+]] = join %[[A]], %[[B]] : i32, none
// CHECK-NEXT: join %[[A]] : i32
// CHECK-NEXT: %[[U:.+]]:2 = unpack %[[T]]
// CHECK-NEXT: join %[[U]]#1, %[[U]]#0, %[[A]] : i1, i1, i32
// CHECK-NEXT: join %[[J]] {keep = 2 : i32} : none
// CHECK-NEXT: join %[[A]] : i32
// CHECK-NEXT: return %[[J]] : none

// The result is always none; a discardable "control" survives the generic form.
// GENERIC: "pulvo.join"(%{{.*}}, %{{.*}}) : (i32, none) -> none
// GENERIC: "pulvo.join"(%{{.*}}) {control = 1 : i64, keep = 2 : i32} : (none) -> none
pulvo.func @joins(%a: i32, %b: none, %t: tuple<i1, i1>) -> none {
  %j = join %a, %b : i32, none
  %0 = join %a : i32
  %u:2 = unpack %t : tuple<i1, i1>
  %1 = join %u#1, %u#0, %a : i1, i1, i32
  %2 = join %j {control = 1, keep = 2 : i32} : none
  %3 = join %a {control} : i32
  return %j : none
}

// Joins and syncs without operands read back: the type list after the colon
// is empty.
// CHECK-LABEL: pulvo.func @empty
// CHECK-NEXT: %[[J:.+]] = join : {{$}}
// CHECK-NEXT: sync : {{$}}
// CHECK-NEXT: sync %[[J]] : none
pulvo.func @empty() {
  %j = join :
  sync :
  sync %j : none
  return
}
