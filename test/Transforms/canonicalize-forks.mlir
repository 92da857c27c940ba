// RUN: pulvo-opt %s --canonicalize="test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s

// A fork with one output is a wire.
// CHECK-LABEL: pulvo.func @single_output(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: return %[[X]] : i32
pulvo.func @single_output(%x: i32) -> (i32) {
  %f = fork [1] %x : i32
  return %f : i32
}

// -----

// A fork [2] fed by result 0 of a fork [3] becomes one fork: the parent's
// other results first, then the child's.
// CHECK-LABEL: pulvo.func @fork_of_fork(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:4 = fork [4] %[[X]] : i32
// CHECK-NEXT: return %[[F]]#0, %[[F]]#1, %[[F]]#2, %[[F]]#3 : i32, i32, i32, i32
pulvo.func @fork_of_fork(%x: i32) -> (i32, i32, i32, i32) {
  %p:3 = fork [3] %x : i32
  %c:2 = fork [2] %p#0 : i32
  return %p#1, %p#2, %c#0, %c#1 : i32, i32, i32, i32
}

// -----

// A whole tree is fused at once: the root's results, then those of the forks
// below it in breadth-first order, each fork's children in result order.
// CHECK-LABEL: pulvo.func @tree(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:5 = fork [5] %[[X]] : i32
// CHECK-NEXT: return %[[F]]#4, %[[F]]#3, %[[F]]#2, %[[F]]#1, %[[F]]#0 : i32, i32, i32, i32, i32
pulvo.func @tree(%x: i32) -> (i32, i32, i32, i32, i32) {
  %g:2 = fork [2] %l#0 : i32
  %r:2 = fork [2] %root#1 : i32
  %l:2 = fork [2] %root#0 : i32
  %root:2 = fork [2] %x : i32
  // Result order after fusing: root 0 1, l 0 1, r 0 1, g 0 1; the kept ones
  // are l#1, r#0, r#1, g#0, g#1.
  return %g#1, %g#0, %r#1, %r#0, %l#1 : i32, i32, i32, i32, i32
}

// -----

// A chain of forks collapses into one.
// CHECK-LABEL: pulvo.func @chain(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:4 = fork [4] %[[X]] : i32
// CHECK-NEXT: return %[[F]]#0, %[[F]]#1, %[[F]]#2, %[[F]]#3 : i32, i32, i32, i32
pulvo.func @chain(%x: i32) -> (i32, i32, i32, i32) {
  %a:2 = fork [2] %x : i32
  %b:2 = fork [2] %a#1 : i32
  %c:2 = fork [2] %b#1 : i32
  %d:2 = fork [2] %c#1 : i32
  return %a#0, %b#0, %c#0, %d#0 : i32, i32, i32, i32
}

// -----

// A fork [3] whose result 1 is unused keeps results 0 and 2, in order. The
// new fork is built from the operand and the size alone.
// CHECK-LABEL: pulvo.func @unused_result(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:2 = fork [2] %[[X]] : i32
// CHECK-NEXT: return %[[F]]#1, %[[F]]#0 : i32, i32
pulvo.func @unused_result(%x: i32) -> (i32, i32) {
  %f:3 = fork [3] %x {tag} : i32
  return %f#2, %f#0 : i32, i32
}

// -----

// Lazy forks are neither removed nor fused, and they end a tree of forks.
// CHECK-LABEL: pulvo.func @lazy(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[L:.+]] = lazy_fork [1] %[[X]] : i32
// CHECK-NEXT: %[[F:.+]]:2 = fork [2] %[[L]] : i32
// CHECK-NEXT: %[[M:.+]]:2 = lazy_fork [2] %[[F]]#0 : i32
// CHECK-NEXT: return %[[F]]#1, %[[M]]#0, %[[M]]#1 : i32, i32, i32
pulvo.func @lazy(%x: i32) -> (i32, i32, i32) {
  %l = lazy_fork [1] %x : i32
  %f:2 = fork [2] %l : i32
  %m:2 = lazy_fork [2] %f#0 : i32
  return %f#1, %m#0, %m#1 : i32, i32, i32
}

// -----

// Forks that consume their own results stay; only unread results go.
// CHECK-LABEL: pulvo.func @self_feeding(
// CHECK-NEXT: %[[A:.+]] = fork [1] %[[A]] : i32
// CHECK-NEXT: %[[B:.+]]:2 = fork [2] %[[B]]#1 : i32
// CHECK-NEXT: %[[C:.+]] = fork [1] %[[C]] : i32
// CHECK-NEXT: sink %[[C]] : i32
// CHECK-NEXT: return %[[A]], %[[B]]#0 : i32, i32
pulvo.func @self_feeding() -> (i32, i32) {
  %a = fork [1] %a : i32
  %b:2 = fork [2] %b#1 : i32
  %c:3 = fork [3] %c#1 : i32
  sink %c#1 : i32
  return %a, %b#0 : i32, i32
}

// -----

// Forks that feed each other in a ring are not fused, nor is a chain of forks
// hanging off the ring; unread results still go.
// CHECK-LABEL: pulvo.func @ring(
// CHECK-NEXT: %[[A:.+]]:2 = fork [2] %[[B:[0-9]+]]#0 : i32
// CHECK-NEXT: %[[B]]:2 = fork [2] %[[A]]#0 : i32
// CHECK-NEXT: %[[C:.+]]:2 = fork [2] %[[A]]#1 : i32
// CHECK-NEXT: %[[D:.+]]:2 = fork [2] %[[C]]#0 : i32
// CHECK-NEXT: return %[[B]]#1, %[[C]]#1, %[[D]]#0, %[[D]]#1 : i32, i32, i32, i32
pulvo.func @ring() -> (i32, i32, i32, i32) {
  %a:3 = fork [3] %b#0 : i32
  %b:2 = fork [2] %a#0 : i32
  %c:2 = fork [2] %a#1 : i32
  %d:2 = fork [2] %c#0 : i32
  return %b#1, %c#1, %d#0, %d#1 : i32, i32, i32, i32
}
