// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @forks(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[C:[a-z0-9]+]]: none, ...)
pulvo.func @forks(%x: i32, %c: none) {
  // CHECK: %[[R:[0-9]+]]:2 = fork [2] %[[X]] : i32
  // GENERIC: "pulvo.fork"(%{{.*}}) : (i32) -> (i32, i32)
  %r:2 = fork [2] %x : i32
  // CHECK: fork [1] %[[R]]#1 : i32
  // GENERIC: "pulvo.fork"(%{{.*}}#1) : (i32) -> i32
  %s = fork [1] %r#1 : i32
  // No attribute is elided.
  // CHECK: lazy_fork [3] %[[C]] {note = "kept", tag} : none
  // GENERIC: "pulvo.lazy_fork"(%{{.*}}) {note = "kept", tag} : (none) -> (none, none, none)
  %l:3 = lazy_fork [3] %c {tag, note = "kept"} : none
  // The full name is accepted as well.
  // CHECK: lazy_fork [2] %[[X]] : i32
  %p:2 = pulvo.lazy_fork [2] %x : i32
  // A value may be forked before it is defined.
  // CHECK: fork [2] %[[LATER:[0-9]+]] : i64
  // CHECK: %[[LATER]] = never : i64
  %f:2 = fork [2] %later : i64
  %later = never : i64
  // A fork whose results are not bound.
  // CHECK: fork [4] %[[X]] : i32
  fork [4] %x : i32
  return
}
