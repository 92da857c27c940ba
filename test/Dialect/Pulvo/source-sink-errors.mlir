// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

pulvo.func @sink_two_operands(%x: i32, %y: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  sink %x, %y : i32
  return
}

// -----

pulvo.func @sink_no_operand() {
  // expected-error @+1 {{number of operands and types do not match: got 0 operands and 1 types}}
  sink : i32
  return
}

// -----

pulvo.func @sink_missing_type(%x: i32) {
  // expected-error @+1 {{expected ':'}}
  sink %x
  return
}

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @sink_type_mismatch(%x: i32) {
  // expected-error @+1 {{use of value '%x' expects different type than prior uses: 'i64' vs 'i32'}}
  sink %x : i64
  return
}

// -----

pulvo.func @source_with_type() {
  // The form of a source ends after the attribute dictionary.
  // expected-error @+1 {{expected operation name in quotes}}
  %s = source : i32
  return
}

// -----

pulvo.func @never_without_type() {
  %n = never
  // expected-error @-1 {{expected ':'}}
  return
}

// -----

pulvo.func @generic_sink_with_result(%x: i32) {
  // expected-error @+1 {{'pulvo.sink' op requires zero results}}
  %r = "pulvo.sink"(%x) : (i32) -> i32
  return
}

// -----

pulvo.func @generic_sink_no_operand() {
  // expected-error @+1 {{'pulvo.sink' op requires a single operand}}
  "pulvo.sink"() : () -> ()
  return
}

// -----

pulvo.func @generic_source_with_operand(%x: i32) {
  // expected-error @+1 {{'pulvo.source' op requires zero operands}}
  %s = "pulvo.source"(%x) : (i32) -> none
  return
}

// -----

pulvo.func @generic_source_two_results() {
  // expected-error @+1 {{'pulvo.source' op requires one result}}
  %s:2 = "pulvo.source"() : () -> (none, none)
  return
}

// -----

pulvo.func @generic_never_no_result() {
  // expected-error @+1 {{'pulvo.never' op requires one result}}
  "pulvo.never"() : () -> ()
  return
}

// -----

pulvo.func @generic_never_with_operand(%x: i32) {
  // expected-error @+1 {{'pulvo.never' op requires zero operands}}
  %n = "pulvo.never"(%x) : (i32) -> i32
  return
}

// -----

pulvo.func @generic_properties(%x: i32) {
  // expected-error @+1 {{this operation does not support properties}}
  "pulvo.sink"(%x) <{}> : (i32) -> ()
  return
}

// -----

// expected-error @+1 {{'pulvo.source' op expects parent op to be of the interface parent type required by the given op type}}
%s = pulvo.source

// -----

// expected-error @+1 {{'pulvo.never' op expects parent op to be of the interface parent type required by the given op type}}
%n = pulvo.never : i32

// -----

%x = builtin.unrealized_conversion_cast to i32
// expected-error @+1 {{'pulvo.sink' op expects parent op to be of the interface parent type required by the given op type}}
pulvo.sink %x : i32
