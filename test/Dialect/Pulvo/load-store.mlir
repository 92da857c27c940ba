// RUN: pulvo-opt %s --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect | pulvo-opt --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --allow-unregistered-dialect --mlir-print-op-generic | pulvo-opt --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect --emit-bytecode | pulvo-opt --allow-unregistered-dialect | FileCheck %s

// The data result comes first, then one address result per address type; the
// control operand is none-typed and its type is not written.

// CHECK-LABEL: pulvo.func @load
// CHECK: %dataResult, %addressResults = load [%arg0] %arg1, %arg2 : index, i32
// CHECK: "test.use"(%dataResult, %addressResults) : (i32, index) -> ()
// GENERIC: "pulvo.load"({{.*}}) : (index, i32, none) -> (i32, index)
pulvo.func @load(%a: index, %d: i32, %c: none) {
  %data, %addr = load [%a] %d, %c : index, i32
  "test.use"(%data, %addr) : (i32, index) -> ()
  return
}

// CHECK-LABEL: pulvo.func @store
// CHECK: %dataResult, %addressResult:2 = store [%arg0, %arg1] %arg2, %arg3 : index, index, f32
// CHECK: "test.use"(%dataResult, %addressResult#0, %addressResult#1) : (f32, index, index) -> ()
// GENERIC: "pulvo.store"({{.*}}) : (index, index, f32, none) -> (f32, index, index)
pulvo.func @store(%a: index, %b: index, %v: f32, %c: none) {
  %r:3 = store [%a, %b] %v, %c : index, index, f32
  "test.use"(%r#0, %r#1, %r#2) : (f32, index, index) -> ()
  return
}

// Only the total number of operands is matched against the types: here %a is
// the address, %b the data and %c the control. Address operands and results
// may be of any type, and result numbers may be used as operands.
// CHECK-LABEL: pulvo.func @one_list
// CHECK: %dataResult, %addressResults = load [%arg0] %arg1, %arg2 : index, i32
// CHECK: %dataResult_0, %addressResults_1:2 = load [%0#0, %0#1] %dataResult, %arg2 : i8, i16, i32
pulvo.func @one_list(%a: index, %b: i32, %c: none) {
  %x:2 = load [%a, %b] %c : index, i32
  %p:2 = "test.pair"() : () -> (i8, i16)
  %y:3 = load [%p#0, %p#1] %x#0, %c : i8, i16, i32
  "test.use"(%y#0, %y#1, %y#2) : (i32, i8, i16) -> ()
  return
}

// Discardable attributes are kept by the generic form only.
// GENERIC: "pulvo.store"({{.*}}) {tag} : (index, i1, none) -> (i1, index)
// CHECK-LABEL: pulvo.func @attributes
// CHECK: store [%arg0] %arg1, %arg2 : index, i1
// CHECK-NOT: tag
pulvo.func @attributes(%a: index, %d: i1, %c: none) {
  %r:2 = "pulvo.store"(%a, %d, %c) {tag} : (index, i1, none) -> (i1, index)
  return
}
