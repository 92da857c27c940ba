// RUN: pulvo-opt %s --canonicalize="top-down=true test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s --check-prefixes=CHECK,TD
// RUN: pulvo-opt %s --canonicalize="top-down=false test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s --check-prefixes=CHECK,BU

// Forks are fused one parent and one child at a time, in the order the driver
// visits them; where that order shows in the result, TD checks the top-down
// worklist and BU the bottom-up one.

// A fork with one output is a wire.
// CHECK-LABEL: pulvo.func @single_output(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: return %[[X]] : i32
pulvo.func @single_output(%x: i32) -> (i32) {
  %f = fork [1] %x : i32
  return %f : i32
}

// -----

// A fork [2] fed by result 0 of a fork [3] becomes one fork of 5 results, the
// parent's first, then the child's; result 0, which fed the child, goes.
// CHECK-LABEL: pulvo.func @fork_of_fork(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:4 = fork [4] %[[X]] : i32
// CHECK-NEXT: return %[[F]]#3, %[[F]]#1, %[[F]]#2, %[[F]]#0 : i32, i32, i32, i32
pulvo.func @fork_of_fork(%x: i32) -> (i32, i32, i32, i32) {
  %p:3 = fork [3] %x : i32
  %c:2 = fork [2] %p#0 : i32
  return %c#1, %p#2, %c#0, %p#1 : i32, i32, i32, i32
}

// -----

// A fork [1] goes before its reader is fused with the fork above, so the
// reader keeps the slot of the parent that fed the fork [1].
// CHECK-LABEL: pulvo.func @single_result_child(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:4 = fork [4] %[[X]] : i32
// CHECK-NEXT: return %[[F]]#2, %[[F]]#0, %[[F]]#3, %[[F]]#1 : i32, i32, i32, i32
pulvo.func @single_result_child(%x: i32) -> (i32, i32, i32, i32) {
  %p:3 = fork [3] %x : i32
  %q:2 = fork [2] %p#0 : i32
  %s = fork [1] %p#1 : i32
  // p#0 fed q and goes; s reads p#1 itself: p#1, p#2, q#0, q#1.
  return %q#0, %s, %q#1, %p#2 : i32, i32, i32, i32
}

// -----

// Several children of one parent join it one at a time, each appending its
// results to the fork fused so far: in the order the driver reaches them,
// not in the order of the parent's results.
// CHECK-LABEL: pulvo.func @children(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:6 = fork [6] %[[X]] : i32
// TD-NEXT: return %[[F]]#0, %[[F]]#1, %[[F]]#2, %[[F]]#3, %[[F]]#4, %[[F]]#5 :
// BU-NEXT: return %[[F]]#4, %[[F]]#5, %[[F]]#2, %[[F]]#3, %[[F]]#0, %[[F]]#1 :
pulvo.func @children(%x: i32) -> (i32, i32, i32, i32, i32, i32) {
  %p:3 = fork [3] %x : i32
  %c1:2 = fork [2] %p#1 : i32
  %c2:2 = fork [2] %p#0 : i32
  %c3:2 = fork [2] %p#2 : i32
  return %c1#0, %c1#1, %c2#0, %c2#1, %c3#0, %c3#1
    : i32, i32, i32, i32, i32, i32
}

// -----

// A tree of forks, written leaves first.
// CHECK-LABEL: pulvo.func @tree(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[F:.+]]:5 = fork [5] %[[X]] : i32
// TD-NEXT: return %[[F]]#2, %[[F]]#1, %[[F]]#4, %[[F]]#3, %[[F]]#0 :
// BU-NEXT: return %[[F]]#4, %[[F]]#3, %[[F]]#2, %[[F]]#1, %[[F]]#0 :
pulvo.func @tree(%x: i32) -> (i32, i32, i32, i32, i32) {
  %g:2 = fork [2] %l#0 : i32
  %r:2 = fork [2] %root#1 : i32
  %l:2 = fork [2] %root#0 : i32
  %root:2 = fork [2] %x : i32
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

// Two forks that feed each other are fused like any pair; the fork left reads
// its own result and stays, without the result that fed the old child.
// CHECK-LABEL: pulvo.func @mutual(
// CHECK-NEXT: %[[F:.+]]:3 = fork [3] %[[F]]#1 : i32
// TD-NEXT: return %[[F]]#2, %[[F]]#0 : i32, i32
// BU-NEXT: return %[[F]]#0, %[[F]]#2 : i32, i32
pulvo.func @mutual() -> (i32, i32) {
  %a:2 = fork [2] %b#0 : i32
  %b:2 = fork [2] %a#0 : i32
  return %a#1, %b#1 : i32, i32
}

// -----

// A parent that reads its own result: the fused fork reads its own copy of it.
// CHECK-LABEL: pulvo.func @self_feeding_parent(
// CHECK-NEXT: %[[F:.+]]:4 = fork [4] %[[F]]#1 : i32
// CHECK-NEXT: return %[[F]]#0, %[[F]]#3, %[[F]]#2 : i32, i32, i32
pulvo.func @self_feeding_parent() -> (i32, i32, i32) {
  %a:3 = fork [3] %a#2 : i32
  %b:2 = fork [2] %a#0 : i32
  return %a#1, %b#1, %b#0 : i32, i32, i32
}

// -----

// A ring of forks with a chain hanging off it ends as one fork that reads
// its own result.
// CHECK-LABEL: pulvo.func @ring(
// CHECK-NEXT: %[[F:.+]]:5 = fork [5] %[[F]]#1 : i32
// CHECK-NEXT: return %[[F]]#0, %[[F]]#2, %[[F]]#3, %[[F]]#4 : i32, i32, i32, i32
pulvo.func @ring() -> (i32, i32, i32, i32) {
  %a:3 = fork [3] %b#0 : i32
  %b:2 = fork [2] %a#0 : i32
  %c:2 = fork [2] %a#1 : i32
  %d:2 = fork [2] %c#0 : i32
  return %b#1, %c#1, %d#0, %d#1 : i32, i32, i32, i32
}
