// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @ends(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
pulvo.func @ends(%x: i32) {
  // CHECK: %[[S:[0-9]+]] = source{{$}}
  // GENERIC: "pulvo.source"() : () -> none
  %s = source
  // CHECK: source {a = 1 : i32}{{$}}
  // GENERIC: "pulvo.source"() {a = 1 : i32} : () -> none
  %t = pulvo.source {a = 1 : i32}
  // CHECK: %[[N:[0-9]+]] = never : i64
  // GENERIC: "pulvo.never"() : () -> i64
  %n = never : i64
  // CHECK: never {tag} : none
  // GENERIC: "pulvo.never"() {tag} : () -> none
  %m = never {tag} : none
  // CHECK: sink %[[X]] : i32
  // GENERIC: "pulvo.sink"(%{{.*}}) : (i32) -> ()
  sink %x : i32
  // CHECK: sink %[[S]] {tag} : none
  // GENERIC: "pulvo.sink"(%{{.*}}) {tag} : (none) -> ()
  sink %s {tag} : none
  // CHECK: sink %[[N]] : i64
  pulvo.sink %n : i64
  return
}
