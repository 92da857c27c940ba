// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect

// Any operand count parses; the single-operand check rejects it.
pulvo.func @two_operands(%a: i32, %b: i32) {
  // expected-error @+1 {{'pulvo.br' op requires a single operand}}
  %y = br %a, %b : i32
  return
}

// -----

pulvo.func @no_operand() {
  // expected-error @+1 {{'pulvo.br' op requires a single operand}}
  %y = br : i32
  return
}

// -----

pulvo.func @missing_type(%a: i32) {
  // expected-error @+1 {{expected ':'}}
  %y = br %a
  return
}

// -----

pulvo.func @br_types_differ(%a: i32) {
  // expected-error @+1 {{'pulvo.br' op failed to verify that all of {dataOperand, dataResult} have same type}}
  %y = "pulvo.br"(%a) : (i32) -> i64
  return
}

// -----

pulvo.func @br_two_results(%a: i32) {
  // expected-error @+1 {{'pulvo.br' op requires one result}}
  %y:2 = "pulvo.br"(%a) : (i32) -> (i32, i32)
  return
}

// -----

// The parent check runs before the generated checks.
%a = "test.value"() : () -> i32
// expected-error @+1 {{'pulvo.br' op expects parent op to be of the interface parent type required by the given op type}}
%y = "pulvo.br"(%a) : (i32) -> i64

// -----

// The count is checked after the type, at the token that follows it.
pulvo.func @cond_br_one_operand(%c: i1) {
  // expected-error @+2 {{Expected exactly 2 operands}}
  %t, %f = cond_br %c : i32
  return
}

// -----

pulvo.func @cond_br_three_operands(%c: i1, %x: i32, %y: i32) {
  // expected-error @+2 {{Expected exactly 2 operands}}
  %t, %f = cond_br %c, %x, %y : i32
  return
}

// -----

// The condition is always resolved as i1.
// expected-note @+1 {{prior use here}}
pulvo.func @cond_br_wide_condition(%c: i32, %x: i32) {
  // expected-error @+1 {{use of value '%c' expects different type than prior uses: 'i1' vs 'i32'}}
  %t, %f = cond_br %c, %x : i32
  return
}

// -----

pulvo.func @cond_br_false_differs(%c: i1, %x: i32) {
  // expected-error @+1 {{'pulvo.cond_br' op failed to verify that data operand type matches false branch result type}}
  %r:2 = "pulvo.cond_br"(%c, %x) : (i1, i32) -> (i32, i64)
  return
}

// -----

// The true branch is checked first.
pulvo.func @cond_br_both_differ(%c: i1, %x: i32) {
  // expected-error @+1 {{'pulvo.cond_br' op failed to verify that data operand type matches true branch result type}}
  %r:2 = "pulvo.cond_br"(%c, %x) : (i1, i32) -> (i64, i32)
  return
}

// -----

pulvo.func @cond_br_i2_condition(%c: i2, %x: i32) {
  // expected-error @+1 {{'pulvo.cond_br' op operand #0 must be 1-bit signless integer, but got 'i2'}}
  %r:2 = "pulvo.cond_br"(%c, %x) : (i2, i32) -> (i32, i32)
  return
}

// -----

pulvo.func @cond_br_missing_operand(%c: i1) {
  // expected-error @+1 {{'pulvo.cond_br' op expected 2 operands, but found 1}}
  %r:2 = "pulvo.cond_br"(%c) : (i1) -> (i32, i32)
  return
}

// -----

pulvo.func @cond_br_one_result(%c: i1, %x: i32) {
  // expected-error @+1 {{'pulvo.cond_br' op expected 2 results}}
  %r = "pulvo.cond_br"(%c, %x) : (i1, i32) -> i32
  return
}
