// RUN: pulvo-opt %s --canonicalize="test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s

// A merge with one operand is replaced by it; one with two stays.
// CHECK-LABEL: pulvo.func @merges(
// CHECK-SAME: %[[A:[a-z0-9]+]]: i32, %[[B:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[M:.+]] = merge %[[A]], %[[B]] : i32
// CHECK-NEXT: return %[[A]], %[[M]] : i32, i32
pulvo.func @merges(%a: i32, %b: i32) -> (i32, i32) {
  %one = merge %a : i32
  %two = merge %one, %b : i32
  return %one, %two : i32, i32
}

// -----

// A merge whose one operand is its own result stays.
// CHECK-LABEL: pulvo.func @self_merge(
// CHECK-NEXT: %[[M:.+]] = merge %[[M]] : i32
// CHECK-NEXT: return %[[M]] : i32
pulvo.func @self_merge() -> (i32) {
  %m = merge %m : i32
  return %m : i32
}

// -----

// A control merge whose index is unused, or only sunk, becomes a merge; the
// sink of the index goes with it.
// CHECK-LABEL: pulvo.func @control_merges(
// CHECK-SAME: %[[A:[a-z0-9]+]]: i32, %[[B:[a-z0-9]+]]: i32, %[[N:[a-z0-9]+]]: none
// CHECK-NEXT: %[[M:.+]] = merge %[[A]], %[[B]] : i32
// CHECK-NEXT: %[[K:.+]] = merge %[[N]], %[[N]] : none
// CHECK-NEXT: return %[[M]], %[[M]], %[[K]] : i32, i32, none
pulvo.func @control_merges(%a: i32, %b: i32, %n: none) -> (i32, i32, none) {
  %r, %i = control_merge %a, %b : i32, index
  %s, %j = control_merge %n, %n : none, i1
  sink %j : i1
  return %r, %r, %s : i32, i32, none
}

// -----

// A control merge of one operand with an unused index disappears entirely:
// it becomes a merge of one operand.
// CHECK-LABEL: pulvo.func @single_control_merge(
// CHECK-SAME: %[[A:[a-z0-9]+]]: i32
// CHECK-NEXT: return %[[A]] : i32
pulvo.func @single_control_merge(%a: i32) -> (i32) {
  %r, %i = control_merge %a : i32, index
  return %r : i32
}

// -----

// An index with two sinks, or one read by another operation, keeps the
// control merge.
// CHECK-LABEL: pulvo.func @index_read(
// CHECK-NEXT: %{{.+}}, %[[I:.+]] = control_merge
// CHECK-NEXT: sink %[[I]] : index
// CHECK-NEXT: sink %[[I]] : index
// CHECK-NEXT: %{{.+}}, %[[J:.+]] = control_merge
// CHECK-NEXT: %{{.+}} = mux %[[J]]
pulvo.func @index_read(%a: i32, %b: i32) -> (i32, i32, i32) {
  %r, %i = control_merge %a, %b : i32, index
  sink %i : index
  sink %i : index
  %s, %j = control_merge %a, %b : i32, index
  %m = mux %j [%a, %b] : index, i32
  return %r, %s, %m : i32, i32, i32
}

// -----

// A control merge in a feedback loop, fed by its own data result, becomes a
// merge that is fed by its own result.
// CHECK-LABEL: pulvo.func @loop(
// CHECK-SAME: %[[A:[a-z0-9]+]]: i32
// CHECK-NEXT: %[[M:.+]] = merge %[[M]], %[[A]] : i32
// CHECK-NEXT: return %[[M]] : i32
pulvo.func @loop(%a: i32) -> (i32) {
  %r, %i = control_merge %r, %a : i32, index
  sink %i : index
  return %r : i32
}
