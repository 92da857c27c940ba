// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

// expected-error @+1 {{'pulvo.return' op expects parent op to be of the interface parent type required by the given op type}}
"pulvo.return"() : () -> ()

// -----

pulvo.func @f() {
  // expected-error @+1 {{'pulvo.return' op requires zero results}}
  %0 = "pulvo.return"() : () -> i32
}

// -----

pulvo.func @f(%a: i32) -> i32 {
  // expected-error @+1 {{'pulvo.return' op must be the last operation in the parent block}}
  return %a : i32
  %r = instance @f(%a) : (i32) -> i32
}

// -----

pulvo.func @f(%a: i32) -> (i32, i32) {
  // expected-error @+1 {{'pulvo.return' op has 1 operands, but enclosing function returns 2}}
  return %a : i32
}

// -----

pulvo.func @f(%a: i32) {
  // expected-error @+1 {{'pulvo.return' op has 1 operands, but enclosing function returns 0}}
  return %a : i32
}

// -----

pulvo.func @f(%a: i32) -> i32 {
  // expected-error @+1 {{'pulvo.return' op has 0 operands, but enclosing function returns 1}}
  return
}

// -----

pulvo.func @f(%a: i32, %b: i8) -> (i32, i32) {
  // expected-error @+1 {{type of return operand 1 ('i8') doesn't match function result type ('i32')}}
  return %a, %b : i32, i8
}

// -----

pulvo.func @f(%a: i32, %b: i32) -> (i32, i32) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  return %a, %b : i32
}

// -----

pulvo.func @f(%a: i32) -> i32 {
  // expected-error @+1 {{expected ':'}}
  return %a
}
