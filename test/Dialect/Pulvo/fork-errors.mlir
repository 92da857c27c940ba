// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

pulvo.func @negative_count(%x: i32) {
  // expected-error @+1 {{expected a non-negative number of results, but got -1}}
  %r:2 = fork [-1] %x : i32
  return
}

// -----

pulvo.func @lazy_negative_count(%x: i32) {
  // expected-error @+1 {{expected a non-negative number of results, but got -2147483648}}
  lazy_fork [-2147483648] %x : i32
  return
}

// -----

pulvo.func @two_operands(%x: i32, %y: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  %r:2 = fork [2] %x, %y : i32
  return
}

// -----

pulvo.func @no_operand(%x: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 0 operands and 1 types}}
  %r:2 = lazy_fork [2] : i32
  return
}

// -----

pulvo.func @count_too_large(%x: i32) {
  // expected-error @+1 {{integer value too large}}
  fork [2147483648] %x : i32
  return
}

// -----

pulvo.func @missing_count(%x: i32) {
  // expected-error @+1 {{expected integer value}}
  fork [] %x : i32
  return
}

// -----

pulvo.func @missing_bracket(%x: i32) {
  // expected-error @+1 {{expected '['}}
  fork 2 %x : i32
  return
}

// -----

pulvo.func @unclosed_bracket(%x: i32) {
  // expected-error @+1 {{expected ']'}}
  fork [2 %x : i32
  return
}

// -----

pulvo.func @missing_type(%x: i32) {
  // expected-error @+1 {{expected ':'}}
  %r:2 = fork [2] %x
  return
}

// -----

pulvo.func @binding_mismatch(%x: i32) {
  // expected-error @+1 {{operation defines 3 results but was provided 2 to bind}}
  %r:2 = fork [3] %x : i32
  return
}

// -----

pulvo.func @size_zero(%x: i32) {
  // expected-error @+1 {{'pulvo.fork' op expected 1 or more results}}
  fork [0] %x : i32
  return
}

// -----

pulvo.func @result_type_differs(%x: i32) {
  // expected-error @+1 {{'pulvo.fork' op requires the same type for all operands and results}}
  %r:2 = "pulvo.fork"(%x) : (i32) -> (i32, i64)
  return
}

// -----

pulvo.func @lazy_result_type_differs(%x: i32) {
  // expected-error @+1 {{'pulvo.lazy_fork' op requires the same type for all operands and results}}
  %r = "pulvo.lazy_fork"(%x) : (i32) -> i1
  return
}

// -----

pulvo.func @generic_two_operands(%x: i32) {
  // expected-error @+1 {{'pulvo.fork' op requires a single operand}}
  %r = "pulvo.fork"(%x, %x) : (i32, i32) -> i32
  return
}

// -----

pulvo.func @generic_no_operand() {
  // expected-error @+1 {{'pulvo.lazy_fork' op requires a single operand}}
  %r = "pulvo.lazy_fork"() : () -> i32
  return
}

// -----

pulvo.func @generic_properties(%x: i32) {
  // expected-error @+1 {{this operation does not support properties}}
  %r = "pulvo.fork"(%x) <{size = 1 : i32}> : (i32) -> i32
  return
}

// -----

// The parent check comes before the operand and result checks.
%x = builtin.unrealized_conversion_cast to i32
// expected-error @+1 {{'pulvo.fork' op expects parent op to be of the interface parent type required by the given op type}}
%r:2 = "pulvo.fork"(%x) : (i32) -> (i32, i64)

// -----

pulvo.func @nested_module() {
  builtin.module {
    %x = builtin.unrealized_conversion_cast to i32
    // expected-error @+1 {{'pulvo.lazy_fork' op expects parent op to be of the interface parent type required by the given op type}}
    %r:2 = "pulvo.lazy_fork"(%x) : (i32) -> (i32, i32)
  }
  return
}
