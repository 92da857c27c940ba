// The example circuit of the README parses, verifies and canonicalizes: the
// pass-through branch, the one-input merge and the sunk constant go away.
// RUN: pulvo-opt %S/../../examples/circuit.mlir --canonicalize | FileCheck %s

// CHECK-LABEL: pulvo.func @select_sum(
// CHECK-NOT: = br 
// CHECK-NOT: = merge 
// CHECK-NOT: = constant 
// CHECK: %[[BUF:.+]] = buffer [2] fifo
// CHECK: %[[OUT:.+]] = mux %{{.+}} [%[[BUF]], %{{.+}}] : i1, i32
// CHECK: return %[[OUT]], %{{.+}} : i32, none
// CHECK-NOT: = br
// CHECK-NOT: = merge
// CHECK-NOT: = constant
