// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @packs(
// CHECK-SAME: %[[A:[^:]+]]: i32, %[[B:[^:]+]]: i1, ...)
// CHECK-NEXT: %[[T:.+]] = pack %[[A]], %[[B]] : tuple<i32, i1>
// CHECK-NEXT: %[[X:.+]]:2 = unpack %[[T]] : tuple<i32, i1>
// CHECK-NEXT: %[[N:.+]] = pack %[[X]]#1, %[[T]] {tag = "n"} : tuple<i1, tuple<i32, i1>>
// CHECK-NEXT: unpack %[[N]] {tag = "u"} : tuple<i1, tuple<i32, i1>>
// CHECK-NEXT: %[[E:.+]] = pack : tuple<>
// CHECK-NEXT: unpack %[[E]] : tuple<>
// CHECK-NEXT: return %[[X]]#0, %[[X]]#1 : i32, i1

// GENERIC: "pulvo.pack"(%{{.*}}, %{{.*}}) : (i32, i1) -> tuple<i32, i1>
// GENERIC: "pulvo.unpack"(%{{.*}}) : (tuple<i32, i1>) -> (i32, i1)
// GENERIC: "pulvo.pack"() : () -> tuple<>
// GENERIC: "pulvo.unpack"(%{{.*}}) : (tuple<>) -> ()
pulvo.func @packs(%a: i32, %b: i1) -> (i32, i1) {
  %t = pack %a, %b : tuple<i32, i1>
  %x:2 = unpack %t : tuple<i32, i1>
  %n = pack %x#1, %t {tag = "n"} : tuple<i1, tuple<i32, i1>>
  %y:2 = unpack %n {tag = "u"} : tuple<i1, tuple<i32, i1>>
  %e = pack : tuple<>
  unpack %e : tuple<>
  return %x#0, %x#1 : i32, i1
}
