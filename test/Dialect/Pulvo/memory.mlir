// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// The dictionary shows `id`, `lsq` and discardable attributes; the counts and
// the memory type have places of their own.

// CHECK-LABEL: pulvo.func @one_port_each
// CHECK: %[[R:.*]]:3 = memory[ld = 1, st = 1] (%arg0, %arg1, %arg2) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, index) -> (i32, none, none)
// CHECK: return %[[R]]#0, %[[R]]#1, %[[R]]#2
// GENERIC: "pulvo.memory"({{.*}}) <{id = 0 : i32, ldCount = 1 : i32, lsq = false, memRefType = memref<16xi32>, stCount = 1 : i32}> : (i32, index, index) -> (i32, none, none)
pulvo.func @one_port_each(%d: i32, %a: index, %l: index) -> (i32, none, none) {
  %r:3 = memory[ld = 1, st = 1] (%d, %a, %l) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, index) -> (i32, none, none)
  return %r#0, %r#1, %r#2 : i32, none, none
}

// Two store ports and one load port, behind a load-store queue, with a
// discardable attribute; the store addresses set the address type of loads.
// CHECK-LABEL: pulvo.func @two_stores
// CHECK: memory[ld = 1, st = 2] (%arg0, %arg1, %arg2, %arg3, %arg4) {id = 7 : i32, lsq = true, tag = "m"} : memref<8xf32>, (f32, i64, f32, i64, i64) -> (f32, none, none, none)
// GENERIC: <{id = 7 : i32, ldCount = 1 : i32, lsq = true, memRefType = memref<8xf32>, stCount = 2 : i32}> {tag = "m"}
pulvo.func @two_stores(%d0: f32, %a0: i64, %d1: f32, %a1: i64, %l0: i64) -> (f32, none, none, none) {
  %r:4 = memory[ld = 1, st = 2] (%d0, %a0, %d1, %a1, %l0) {id = 7 : i32, lsq = true, tag = "m"} : memref<8xf32>, (f32, i64, f32, i64, i64) -> (f32, none, none, none)
  return %r#0, %r#1, %r#2, %r#3 : f32, none, none, none
}

// Without store ports the load addresses only have to agree among themselves.
// CHECK-LABEL: pulvo.func @loads_only
// CHECK: memory[ld = 2, st = 0] (%arg0, %arg1) {id = 1 : i32, lsq = false} : memref<4xi8>, (i16, i16) -> (i8, i8, none, none)
pulvo.func @loads_only(%l0: i16, %l1: i16) -> (i8, i8, none, none) {
  %r:4 = memory[ld = 2, st = 0] (%l0, %l1) {id = 1 : i32, lsq = false} : memref<4xi8>, (i16, i16) -> (i8, i8, none, none)
  return %r#0, %r#1, %r#2, %r#3 : i8, i8, none, none
}

// Without load ports the results are the store done tokens.
// CHECK-LABEL: pulvo.func @stores_only
// CHECK: memory[ld = 0, st = 1] (%arg0, %arg1) {id = 2 : i32, lsq = false} : memref<4xi8>, (i8, index) -> none
pulvo.func @stores_only(%d: i8, %a: index) -> none {
  %r = memory[ld = 0, st = 1] (%d, %a) {id = 2 : i32, lsq = false} : memref<4xi8>, (i8, index) -> none
  return %r : none
}

// A memory without ports.
// CHECK-LABEL: pulvo.func @no_ports
// CHECK: memory[ld = 0, st = 0] () {id = 3 : i32, lsq = false} : memref<1xi1>, () -> ()
pulvo.func @no_ports() {
  memory[ld = 0, st = 0] () {id = 3 : i32, lsq = false} : memref<1xi1>, () -> ()
  return
}

// The generic form is read as well, with the properties in any order.
// CHECK-LABEL: pulvo.func @generic
// CHECK: memory[ld = 1, st = 0] (%arg0) {id = 4 : i32, lsq = false} : memref<2xi32>, (index) -> (i32, none)
pulvo.func @generic(%l: index) -> (i32, none) {
  %r:2 = "pulvo.memory"(%l) <{stCount = 0 : i32, memRefType = memref<2xi32>, lsq = false, ldCount = 1 : i32, id = 4 : i32}> : (index) -> (i32, none)
  return %r#0, %r#1 : i32, none
}
