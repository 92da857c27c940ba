// RUN: pulvo-opt %s --canonicalize="test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s
// RUN: pulvo-opt %s --canonicalize="test-convergence top-down=false max-num-rewrites=1000" --split-input-file | FileCheck %s

// Whole circuits with feedback loops: canonicalization ends, in either
// worklist order, and leaves verifying IR.

// A loop: the branches on the back edges go, the rest stays.
// CHECK-LABEL: pulvo.func @loop(
// CHECK-SAME: %[[START:[a-z0-9]+]]: none, %[[INIT:[a-z0-9]+]]: i32, %[[C:[a-z0-9]+]]: i1
// CHECK-NEXT: %[[R:.+]], %[[I:.+]] = control_merge %[[START]], %[[CT:[a-zA-Z0-9_]+]] : none, index
// CHECK-NEXT: %[[M:.+]] = mux %[[I]] [%[[INIT]], %[[B:[0-9]+]]] : index, i32
// CHECK-NEXT: %[[MF:.+]]:2 = fork [2] %[[M]] : i32
// CHECK-NEXT: %[[T:.+]], %[[E:.+]] = cond_br %[[C]], %[[MF]]#0 : i32
// CHECK-NEXT: %[[CT]], %[[CE:.+]] = cond_br %[[C]], %[[R]] : none
// CHECK-NEXT: %[[B]] = buffer [2] seq %[[T]] : i32
// CHECK-DAG: sink %[[CE]] : none
// CHECK-DAG: sink %[[MF]]#1 : i32
// CHECK: return %[[E]] : i32
pulvo.func @loop(%start: none, %init: i32, %c: i1) -> (i32) {
  %r, %i = control_merge %start, %back : none, index
  %rf:2 = fork [2] %r : none
  %m = mux %i [%init, %next] : index, i32
  %mf:2 = fork [2] %m : i32
  %t, %e = cond_br %c, %mf#0 : i32
  %ct, %ce = cond_br %c, %rf#0 : none
  %back = br %ct : none
  %b = buffer [2] seq %t : i32
  %next = br %b : i32
  sink %ce : none
  sink %mf#1 : i32
  return %e : i32
}

// -----

// Knots: forks and a buffer in a ring feeding a mux, a merge and a branch
// feeding each other, a ring of buffers with a sink, a control merge fed by
// its own data result. What stays depends on the worklist order; it stays
// well formed.
// CHECK-LABEL: pulvo.func @knots(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[C:[a-z0-9]+]]: i1
// CHECK-NEXT: %[[F:.+]]:3 = fork [3] %[[F]]#{{[0-2]}} : i32
// CHECK-NEXT: %[[B:.+]] = buffer [1] seq %[[F]]#{{[0-2]}} : i32
// CHECK-NEXT: %[[M:.+]] = mux %[[C]] [%[[B]], %[[F]]#{{[0-2]}}] : i1, i32
// CHECK-NEXT: %[[K:.+]] = {{br|merge}} %[[K]] : i32
// CHECK-NEXT: %[[S:.+]] = buffer [1] seq %[[T:[0-9]+]] : i32
// CHECK-NEXT: %[[T]] = buffer [1] seq %[[S]] : i32
// CHECK-NEXT: sink %[[T]] : i32
// CHECK-NEXT: %[[CM:.+]] = merge %[[CM]], %[[X]] : i32
// CHECK-NEXT: return %[[M]], %[[K]], %[[CM]] : i32, i32, i32
pulvo.func @knots(%x: i32, %c: i1) -> (i32, i32, i32) {
  %f:3 = fork [3] %g#1 : i32
  %g:2 = fork [2] %f#0 : i32
  %b = buffer [1] seq %f#1 : i32
  %m = mux %c [%b, %g#0] : i1, i32
  %k = merge %k2 : i32
  %k2 = br %k : i32
  %s = buffer [1] seq %s2 : i32
  %s2 = buffer [1] seq %s : i32
  sink %s2 : i32
  %cm, %ci = control_merge %cm, %x : i32, index
  sink %ci : index
  return %m, %k, %cm : i32, i32, i32
}
