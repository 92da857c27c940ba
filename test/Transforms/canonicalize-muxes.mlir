// RUN: pulvo-opt %s --canonicalize="test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s

// A mux whose data operands all copy or store one value is replaced by that
// value itself, not by one of the copies (which then go as well, being read
// by nothing else).
// CHECK-LABEL: pulvo.func @same_source(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[S:[a-z0-9]+]]: i2
// CHECK-NEXT: return %[[X]], %[[X]], %[[X]] : i32, i32, i32
pulvo.func @same_source(%x: i32, %s: i2) -> (i32, i32, i32) {
  %f:3 = fork [3] %x : i32
  %m = mux %s [%f#0, %f#1] : i2, i32
  %b = buffer [2] seq %f#2 : i32
  %g:2 = fork [2] %b : i32
  %c = buffer [1] fifo %x : i32
  %n = mux %s [%g#0, %c, %x, %g#1] : i2, i32
  return %m, %n, %f#2 : i32, i32, i32
}

// -----

// Data operands that reach two different values keep the mux, and so does a
// lazy fork, which the walk does not look through.
// CHECK-LABEL: pulvo.func @different_sources(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[Y:[a-z0-9]+]]: i32, %[[S:[a-z0-9]+]]: i1
// CHECK: mux %[[S]] [%{{.+}}, %[[Y]]] : i1, i32
// CHECK: mux %[[S]] [%{{.+}}, %{{.+}}] : i1, i32
pulvo.func @different_sources(%x: i32, %y: i32, %s: i1) -> (i32, i32) {
  %b = buffer [1] seq %x : i32
  %m = mux %s [%b, %y] : i1, i32
  %l:2 = lazy_fork [2] %x : i32
  %n = mux %s [%l#0, %l#1] : i1, i32
  return %m, %n : i32, i32
}

// -----

// A mux with one data operand is replaced by it.
// CHECK-LABEL: pulvo.func @unary(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[S:[a-z0-9]+]]: i1
// CHECK-NEXT: return %[[X]] : i32
pulvo.func @unary(%x: i32, %s: i1) -> (i32) {
  %m = mux %s [%x] : i1, i32
  return %m : i32
}

// -----

// A mux over both results of one cond_br is replaced by the branch's data
// operand, whatever its select; the cond_br stays for its other readers. A
// mux over one result twice is taken first by the same-source pattern,
// which replaces it by that result.
// CHECK-LABEL: pulvo.func @cond_br_into_mux(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[C:[a-z0-9]+]]: i1, %[[S:[a-z0-9]+]]: i1
// CHECK-NEXT: %[[T:.+]], %{{.+}} = cond_br %[[C]], %[[X]] : i32
// CHECK-NEXT: return %[[X]], %[[T]], %[[T]] : i32, i32, i32
pulvo.func @cond_br_into_mux(%x: i32, %c: i1, %s: i1) -> (i32, i32, i32) {
  %t, %f = cond_br %c, %x : i32
  %m = mux %s [%f, %t] : i1, i32
  %n = mux %c [%t, %t] : i1, i32
  return %m, %n, %t : i32, i32, i32
}

// -----

// Two different cond_brs, or three data operands, keep the mux.
// CHECK-LABEL: pulvo.func @cond_br_kept(
// CHECK: mux %{{.+}} [%{{.+}}, %{{.+}}] : i1, i32
// CHECK: mux %{{.+}} [%{{.+}}, %{{.+}}, %{{.+}}] : i2, i32
pulvo.func @cond_br_kept(%x: i32, %y: i32, %c: i1, %s: i2) -> (i32, i32) {
  %t, %f = cond_br %c, %x : i32
  %u, %v = cond_br %c, %y : i32
  %m = mux %c [%t, %v] : i1, i32
  %n = mux %s [%t, %f, %u] : i2, i32
  return %m, %n : i32, i32
}

// -----

// Muxes that would be replaced by their own result stay: a unary mux of its
// own result, one whose data operands are copies of its own result, and one
// over a cond_br of its own result.
// CHECK-LABEL: pulvo.func @self_feeding(
// CHECK-SAME: %[[S:[a-z0-9]+]]: i1
// CHECK-NEXT: %[[U:.+]] = mux %[[S]] [%[[U]]] : i1, i32
// CHECK-NEXT: %[[F:.+]]:2 = fork [2] %[[M:[0-9]+]] : i32
// CHECK-NEXT: %[[M]] = mux %[[S]] [%[[F]]#0, %[[F]]#1] : i1, i32
// CHECK-NEXT: %[[T:.+]], %[[E:.+]] = cond_br %[[S]], %[[N:[0-9]+]] : i32
// CHECK-NEXT: %[[N]] = mux %[[S]] [%[[T]], %[[E]]] : i1, i32
// CHECK-NEXT: return %[[U]], %[[M]], %[[N]] : i32, i32, i32
pulvo.func @self_feeding(%s: i1) -> (i32, i32, i32) {
  %u = mux %s [%u] : i1, i32
  %f:2 = fork [2] %m : i32
  %m = mux %s [%f#0, %f#1] : i1, i32
  %t, %e = cond_br %s, %n : i32
  %n = mux %s [%t, %e] : i1, i32
  return %u, %m, %n : i32, i32, i32
}

// -----

// Data operands that come out of a closed cycle of forks and buffers have no
// source to be replaced by: the mux stays.
// CHECK-LABEL: pulvo.func @cycle(
// CHECK: %[[M:.+]] = mux %{{.+}} [%{{.+}}, %{{.+}}] : i1, i32
// CHECK: return %[[M]] : i32
pulvo.func @cycle(%s: i1) -> (i32) {
  %b = buffer [1] seq %f#0 : i32
  %f:3 = fork [3] %b : i32
  %m = mux %s [%f#1, %f#2] : i1, i32
  return %m : i32
}
