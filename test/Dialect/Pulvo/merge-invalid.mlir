// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s

// Without operands the merge-like check fails; the SOST check is not reached.
pulvo.func @merge_no_operands() {
  // expected-error @+1 {{'pulvo.merge' op must have at least one data operand}}
  %m = merge : i32
  return
}

// -----

pulvo.func @control_merge_no_operands() {
  // expected-error @+1 {{'pulvo.control_merge' op must have at least one data operand}}
  %r, %i = control_merge : i32, index
  return
}

// -----

pulvo.func @merge_mixed_operands(%a: i32, %b: i64) {
  // expected-error @+1 {{'pulvo.merge' op operand has type 'i64', but result has type 'i32'}}
  %m = "pulvo.merge"(%a, %b) : (i32, i64) -> i32
  return
}

// -----

pulvo.func @merge_result_differs(%a: i32, %b: i32) {
  // expected-error @+1 {{'pulvo.merge' op operand has type 'i32', but result has type 'i64'}}
  %m = "pulvo.merge"(%a, %b) : (i32, i32) -> i64
  return
}

// -----

pulvo.func @merge_no_result(%a: i32) {
  // expected-error @+1 {{'pulvo.merge' op requires one result}}
  "pulvo.merge"(%a) : (i32) -> ()
  return
}

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @merge_operand_type(%a: i32, %b: i64) {
  // expected-error @+1 {{use of value '%b' expects different type than prior uses: 'i32' vs 'i64'}}
  %m = merge %a, %b : i32
  return
}

// -----

pulvo.func @control_merge_data_differs(%a: i32, %b: i32) {
  // expected-error @+1 {{'pulvo.control_merge' op operand has type 'i32', but result has type 'i64'}}
  %r:2 = "pulvo.control_merge"(%a, %b) : (i32, i32) -> (i64, index)
  return
}

// -----

pulvo.func @control_merge_one_result(%a: i32) {
  // expected-error @+1 {{'pulvo.control_merge' op expected 2 results}}
  %r = "pulvo.control_merge"(%a) : (i32) -> i32
  return
}

// -----

pulvo.func @control_merge_missing_index_type(%a: i32) {
  // expected-error @+1 {{expected ','}}
  %r, %i = control_merge %a : i32
  return
}

// -----

// The index-width errors carry no operation prefix.
// CHECK: error: bitwidth of indexing value is 1, which can index into 2 operands, but found 3 operands
pulvo.func @control_merge_narrow_index(%a: i32, %b: i32, %c: i32) {
  // expected-error @+1 {{bitwidth of indexing value is 1, which can index into 2 operands, but found 3 operands}}
  %r, %i = control_merge %a, %b, %c : i32, i1
  return
}

// -----

// CHECK: error: bitwidth of indexing value is 0, which can index into 1 operands, but found 2 operands
pulvo.func @control_merge_i0_index(%a: i32, %b: i32) {
  // expected-error @+1 {{bitwidth of indexing value is 0, which can index into 1 operands, but found 2 operands}}
  %r, %i = control_merge %a, %b : i32, i0
  return
}

// -----

// CHECK: error: unsupported type for indexing value: 'f32'
pulvo.func @control_merge_float_index(%a: i32, %b: i32) {
  // expected-error @+1 {{unsupported type for indexing value: 'f32'}}
  %r, %i = control_merge %a, %b : i32, f32
  return
}

// -----

// The parent check runs before the generated invariants and the merge-like
// check (the operand types differ).
%a = "test.value"() : () -> i32
%b = "test.value"() : () -> i64
// expected-error @+1 {{'pulvo.merge' op expects parent op to be of the interface parent type required by the given op type}}
%m = "pulvo.merge"(%a, %b) : (i32, i64) -> i32

// -----

%a = "test.value"() : () -> i32
// expected-error @+1 {{'pulvo.control_merge' op expects parent op to be of the interface parent type required by the given op type}}
%r:2 = "pulvo.control_merge"(%a, %a) : (i32, i32) -> (i32, f32)
