// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// The dictionary shows `id` and discardable attributes, never the counts.

// CHECK-LABEL: pulvo.func @one_port_each
// CHECK: %[[R:.*]]:3 = extmemory[ld = 1, st = 1] (%arg0 : memref<16xi32>) (%arg1, %arg2, %arg3) {id = 0 : i32} : (i32, index, index) -> (i32, none, none)
// GENERIC: "pulvo.extmemory"({{.*}}) <{id = 0 : i32, ldCount = 1 : i32, stCount = 1 : i32}> : (memref<16xi32>, i32, index, index) -> (i32, none, none)
pulvo.func @one_port_each(%mem: memref<16xi32>, %d: i32, %a: index, %l: index) -> (i32, none, none) {
  %r:3 = extmemory[ld = 1, st = 1] (%mem : memref<16xi32>) (%d, %a, %l) {id = 0 : i32} : (i32, index, index) -> (i32, none, none)
  return %r#0, %r#1, %r#2 : i32, none, none
}

// No ports at all.
// CHECK-LABEL: pulvo.func @no_ports
// CHECK: extmemory[ld = 0, st = 0] (%arg0 : memref<4xi8>) () {id = 1 : i32} : () -> ()
pulvo.func @no_ports(%mem: memref<4xi8>) {
  extmemory[ld = 0, st = 0] (%mem : memref<4xi8>) () {id = 1 : i32} : () -> ()
  return
}

// Nothing compares the counts or the port types with the operands, results
// and memory type; discardable attributes are kept.
// CHECK-LABEL: pulvo.func @counts_not_checked
// CHECK: extmemory[ld = 2, st = 0] (%arg0 : memref<?x?xf32>) (%arg1) {id = 2 : i32, tag} : (i1) -> i64
pulvo.func @counts_not_checked(%mem: memref<?x?xf32>, %x: i1) -> i64 {
  %r = extmemory[ld = 2, st = 0] (%mem : memref<?x?xf32>) (%x) {id = 2 : i32, tag} : (i1) -> i64
  return %r : i64
}

// The generic form, with the properties in any order.
// CHECK-LABEL: pulvo.func @generic
// CHECK: extmemory[ld = 1, st = 0] (%arg0 : memref<2xi32>) (%arg1) {id = 3 : i32} : (index) -> (i32, none)
pulvo.func @generic(%mem: memref<2xi32>, %l: index) -> (i32, none) {
  %r:2 = "pulvo.extmemory"(%mem, %l) <{stCount = 0 : i32, ldCount = 1 : i32, id = 3 : i32}> : (memref<2xi32>, index) -> (i32, none)
  return %r#0, %r#1 : i32, none
}
