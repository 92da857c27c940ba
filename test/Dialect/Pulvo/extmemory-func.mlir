// RUN: pulvo-opt %s -split-input-file -verify-diagnostics | FileCheck %s

// Every memref argument of a function is first used by an external memory.

// CHECK-LABEL: pulvo.func @feeds_extmemory
// CHECK: extmemory[ld = 1, st = 0] (%arg1 : memref<8xi32>)
pulvo.func @feeds_extmemory(%a: index, %mem: memref<8xi32>, %x: i32) -> (i32, none) {
  %r:2 = extmemory[ld = 1, st = 0] (%mem : memref<8xi32>) (%a) {id = 0 : i32} : (index) -> (i32, none)
  return %r#0, %r#1 : i32, none
}

// -----

// Two memref arguments, each with its own external memory; an unused
// argument of another type is fine.
// CHECK-LABEL: pulvo.func @two_memories
pulvo.func @two_memories(%m0: memref<4xi8>, %unused: i32, %m1: memref<2xf32>) {
  extmemory[ld = 0, st = 0] (%m0 : memref<4xi8>) () {id = 0 : i32} : () -> ()
  extmemory[ld = 0, st = 0] (%m1 : memref<2xf32>) () {id = 1 : i32} : () -> ()
  return
}

// -----

// An external function has no body to check.
// CHECK-LABEL: pulvo.func @external
pulvo.func @external(%m: memref<4xi8>)

// -----

// expected-error @+1 {{'pulvo.func' op expected that block argument #0 is used by an 'extmemory' operation}}
pulvo.func @unused(%mem: memref<8xi32>) {
  return
}

// -----

// expected-error @+1 {{'pulvo.func' op expected that block argument #0 is used by an 'extmemory' operation}}
pulvo.func @used_by_other_op(%mem: memref<8xi32>) -> memref<8xi32> {
  return %mem : memref<8xi32>
}

// -----

// The argument number counts all arguments.
// expected-error @+1 {{'pulvo.func' op expected that block argument #2 is used by an 'extmemory' operation}}
pulvo.func @second_memref(%m0: memref<4xi8>, %x: i32, %m1: memref<4xi8>) {
  extmemory[ld = 0, st = 0] (%m0 : memref<4xi8>) () {id = 0 : i32} : () -> ()
  return
}

// -----

// Only the first use in the use list is tested. The list holds the latest
// use first, here the load, parsed after the external memory.
// expected-error @+1 {{'pulvo.func' op expected that block argument #0 is used by an 'extmemory' operation}}
pulvo.func @first_use_elsewhere(%mem: memref<4xi8>, %d: i8, %c: none) {
  extmemory[ld = 0, st = 0] (%mem : memref<4xi8>) () {id = 1 : i32} : () -> ()
  %x:2 = load [%mem] %d, %c : memref<4xi8>, i8
  return
}
