// RUN: pulvo-opt %s --canonicalize="test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s

// A sink of a buffer's result becomes a sink of the buffer's input; the
// buffer stays for its other readers. A buffer read by nothing else is then
// dead and goes.
// CHECK-LABEL: pulvo.func @sunk_buffers(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[Y:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[B:.+]] = buffer [2] fifo %[[Y]] : i32
// CHECK-NEXT: sink %[[Y]] : i32
// CHECK-NEXT: sink %[[X]] : i32
// CHECK-NEXT: return %[[B]] : i32
pulvo.func @sunk_buffers(%x: i32, %y: i32) -> (i32) {
  %b = buffer [2] fifo %y : i32
  sink %b : i32
  %c = buffer [1] seq %x {initValues = [7]} : i32
  sink %c : i32
  return %b : i32
}

// -----

// The sink moves down a whole chain of buffers.
// CHECK-LABEL: pulvo.func @buffer_chain(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32
// CHECK-NEXT: sink %[[X]] : i32
// CHECK-NEXT: return
pulvo.func @buffer_chain(%x: i32) {
  %a = buffer [1] seq %x : i32
  %b = buffer [2] fifo %a : i32
  %c = buffer [3] seq %b : i32
  sink %c : i32
  return
}

// -----

// A sink of a constant goes; the constant stays for its other readers.
// CHECK-LABEL: pulvo.func @sunk_constants(
// CHECK-SAME: %[[N:[a-z0-9]+]]: none
// CHECK-NEXT: %[[K:.+]] = constant %[[N]] {value = 2 : i32} : i32
// CHECK-NEXT: return %[[K]] : i32
pulvo.func @sunk_constants(%n: none) -> (i32) {
  %k = constant %n {value = 2 : i32} : i32
  sink %k : i32
  %j = constant %n {value = 1.5 : f32} : f32
  sink %j : f32
  return %k : i32
}

// -----

// Sinks of arguments and of other operations stay.
// CHECK-LABEL: pulvo.func @kept_sinks(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[N:[a-z0-9]+]]: none
// CHECK-NEXT: sink %[[X]] : i32
// CHECK-NEXT: %[[F:.+]]:2 = fork [2] %[[X]] : i32
// CHECK-NEXT: sink %[[F]]#0 : i32
// CHECK-NEXT: sink %[[F]]#1 : i32
// CHECK-NEXT: %[[S:.+]] = source
// CHECK-NEXT: sink %[[S]] : none
// CHECK-NEXT: return
pulvo.func @kept_sinks(%x: i32, %n: none) {
  sink %x : i32
  %f:2 = fork [2] %x : i32
  sink %f#0 : i32
  sink %f#1 : i32
  %s = source
  sink %s : none
  return
}

// -----

// A sink fed from a closed cycle of buffers stays where it is: a buffer fed
// by its own result, and a ring of two buffers.
// CHECK-LABEL: pulvo.func @buffer_cycles(
// CHECK-NEXT: %[[S:.+]] = buffer [1] seq %[[S]] : i32
// CHECK-NEXT: sink %[[S]] : i32
// CHECK-NEXT: %[[A:.+]] = buffer [1] seq %[[B:[0-9]+]] : i32
// CHECK-NEXT: %[[B]] = buffer [2] fifo %[[A]] : i32
// CHECK-NEXT: sink %[[A]] : i32
// CHECK-NEXT: return
pulvo.func @buffer_cycles() {
  %s = buffer [1] seq %s : i32
  sink %s : i32
  %a = buffer [1] seq %b : i32
  %b = buffer [2] fifo %a : i32
  sink %a : i32
  return
}

// -----

// A sink behind a chain that leads into a ring moves down to the ring and
// stops there.
// CHECK-LABEL: pulvo.func @into_ring(
// CHECK-NEXT: %[[A:.+]] = buffer [1] seq %[[C:[0-9]+]] : i32
// CHECK-NEXT: %[[B:.+]] = buffer [1] seq %[[A]] : i32
// CHECK-NEXT: %[[C]] = buffer [1] seq %[[B]] : i32
// CHECK-NEXT: sink %[[C]] : i32
// CHECK-NEXT: return
pulvo.func @into_ring() {
  %a = buffer [1] seq %c : i32
  %b = buffer [1] seq %a : i32
  %c = buffer [1] seq %b : i32
  %t1 = buffer [1] seq %c : i32
  %t2 = buffer [1] seq %t1 : i32
  sink %t2 : i32
  return
}

// -----

// A ring through a fork: the sink moves once, onto the fork's result.
// CHECK-LABEL: pulvo.func @ring_through_fork(
// CHECK-NEXT: %[[B:.+]] = buffer [1] seq %[[F:[0-9]+]]#0 : i32
// CHECK-NEXT: %[[F]]:2 = fork [2] %[[B]] : i32
// CHECK-NEXT: sink %[[F]]#1 : i32
// CHECK-NEXT: return
pulvo.func @ring_through_fork() {
  %b = buffer [1] seq %f#0 : i32
  %f:2 = fork [2] %b : i32
  %c = buffer [1] seq %f#1 : i32
  sink %c : i32
  return
}
