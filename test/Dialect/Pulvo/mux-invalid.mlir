// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s

pulvo.func @no_data(%s: i1) {
  // expected-error @+1 {{'pulvo.mux' op must have at least one data operand}}
  %m = mux %s [] : i1, i32
  return
}

// -----

pulvo.func @no_operands() {
  // expected-error @+1 {{'pulvo.mux' op expected 1 or more operands, but found 0}}
  %m = "pulvo.mux"() : () -> i32
  return
}

// -----

pulvo.func @two_results(%s: i1, %a: i32) {
  // expected-error @+1 {{'pulvo.mux' op requires one result}}
  %m:2 = "pulvo.mux"(%s, %a) : (i1, i32) -> (i32, i32)
  return
}

// -----

// The first data operand of another type is named.
pulvo.func @data_differs(%s: i2, %a: i32, %b: i64, %c: i16) {
  // expected-error @+1 {{'pulvo.mux' op operand has type 'i64', but result has type 'i32'}}
  %m = "pulvo.mux"(%s, %a, %b, %c) : (i2, i32, i64, i16) -> i32
  return
}

// -----

// The merge-like check comes before the select check.
pulvo.func @data_differs_narrow_select(%s: i1, %a: i32, %b: i32, %c: i64) {
  // expected-error @+1 {{'pulvo.mux' op operand has type 'i64', but result has type 'i32'}}
  %m = "pulvo.mux"(%s, %a, %b, %c) : (i1, i32, i32, i64) -> i32
  return
}

// -----

// CHECK: error: bitwidth of indexing value is 1, which can index into 2 operands, but found 3 operands
pulvo.func @narrow_select(%s: i1, %a: i32) {
  // expected-error @+1 {{bitwidth of indexing value is 1, which can index into 2 operands, but found 3 operands}}
  %m = mux %s [%a, %a, %a] : i1, i32
  return
}

// -----

// CHECK: error: bitwidth of indexing value is 0, which can index into 1 operands, but found 2 operands
pulvo.func @i0_select(%s: i0, %a: i32) {
  // expected-error @+1 {{bitwidth of indexing value is 0, which can index into 1 operands, but found 2 operands}}
  %m = mux %s [%a, %a] : i0, i32
  return
}

// -----

// CHECK: error: bitwidth of indexing value is 2, which can index into 4 operands, but found 5 operands
pulvo.func @unsigned_select(%s: ui2, %a: i32) {
  // expected-error @+1 {{bitwidth of indexing value is 2, which can index into 4 operands, but found 5 operands}}
  %m = mux %s [%a, %a, %a, %a, %a] : ui2, i32
  return
}

// -----

// CHECK: error: unsupported type for indexing value: 'f32'
pulvo.func @float_select(%s: f32, %a: i32) {
  // expected-error @+1 {{unsupported type for indexing value: 'f32'}}
  %m = mux %s [%a, %a] : f32, i32
  return
}

// -----

// CHECK: error: unsupported type for indexing value: 'none'
pulvo.func @none_select(%s: none, %a: i32) {
  // expected-error @+1 {{unsupported type for indexing value: 'none'}}
  %m = mux %s [%a] : none, i32
  return
}

// -----

pulvo.func @missing_bracket(%s: i1, %a: i32) {
  // expected-error @+1 {{expected '['}}
  %m = mux %s %a : i1, i32
  return
}

// -----

pulvo.func @missing_data_type(%s: i1, %a: i32) {
  // expected-error @+1 {{expected ','}}
  %m = mux %s [%a] : i1
  return
}

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @select_type(%s: i1, %a: i32) {
  // expected-error @+1 {{use of value '%s' expects different type than prior uses: 'index' vs 'i1'}}
  %m = mux %s [%a] : index, i32
  return
}

// -----

// The parent check runs before the generated invariants and the merge-like
// check (there is no data operand).
%s = "test.value"() : () -> f32
// expected-error @+1 {{'pulvo.mux' op expects parent op to be of the interface parent type required by the given op type}}
%m = "pulvo.mux"(%s) : (f32) -> i32
