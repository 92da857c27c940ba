// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

pulvo.func @f(i32)

// expected-error @+1 {{'pulvo.instance' op expects parent op to be of the interface parent type required by the given op type}}
"pulvo.instance"() : () -> ()

// -----

// The count checks come before the parent check.
// expected-error @+1 {{'pulvo.instance' op requires zero regions}}
"pulvo.instance"() ({}) : () -> ()

// -----

pulvo.func @g() {
  // expected-error @+1 {{'pulvo.instance' op requires attribute 'module'}}
  "pulvo.instance"() : () -> ()
  return
}

// -----

pulvo.func @g() {
  // expected-error @+1 {{invalid properties {module = @a::@b} for op pulvo.instance: Invalid attribute `module` in property conversion: @a::@b}}
  "pulvo.instance"() <{module = @a::@b}> : () -> ()
  return
}

// -----

pulvo.func @g() {
  // expected-error @+1 {{invalid kind of attribute specified}}
  instance @a::@b() : () -> ()
  return
}

// -----

pulvo.func @g() {
  // expected-error @+1 {{'pulvo.instance' op attribute 'module' failed to satisfy constraint: flat symbol reference attribute}}
  instance @g() {module = @a::@b} : () -> ()
  return
}

// -----

pulvo.func @g() {
  // expected-error @+1 {{'pulvo.instance' op attribute 'module' failed to satisfy constraint: flat symbol reference attribute}}
  instance @g() {module = "g"} : () -> ()
  return
}

// -----

pulvo.func @g(%a: i32) {
  // expected-error @+1 {{invalid kind of type specified}}
  instance @g(%a) : i32
  return
}

// -----

pulvo.func @g(%a: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  instance @g(%a, %a) : (i32) -> ()
  return
}

// -----

// Symbol uses.

pulvo.func @g() {
  // expected-error @+1 {{'pulvo.instance' op 'nope' does not reference a valid pulvo function}}
  instance @nope() : () -> ()
  return
}

// -----

module @other {
}

pulvo.func @g() {
  // expected-error @+1 {{'pulvo.instance' op 'other' does not reference a valid pulvo function}}
  instance @other() : () -> ()
  return
}

// -----

pulvo.func @add(i32, i32) -> i32

pulvo.func @g(%a: i32) {
  // expected-error @+1 {{'pulvo.instance' op incorrect number of operands for the referenced pulvo function}}
  %r = instance @add(%a, %a, %a) : (i32, i32, i32) -> i32
  return
}

// -----

pulvo.func @add(i32, i32) -> i32

pulvo.func @g(%a: i32, %b: i16) {
  // expected-error @+1 {{'pulvo.instance' op operand type mismatch: expected operand type 'i32', but provided 'i16' for operand number 1}}
  %r = instance @add(%a, %b) : (i32, i16) -> i32
  return
}

// -----

pulvo.func @add(i32, i32) -> i32

pulvo.func @g(%a: i32) {
  // expected-error @+1 {{'pulvo.instance' op incorrect number of results for the referenced pulvo function}}
  %r:2 = instance @add(%a, %a) : (i32, i32) -> (i32, none)
  return
}

// -----

pulvo.func @add(i32, i32) -> (i32, i32)

pulvo.func @g(%a: i32) {
  // expected-error @+1 {{'pulvo.instance' op result type mismatch: expected result type 'i32', but provided 'i64' for result number 1}}
  %r:2 = instance @add(%a, %a) : (i32, i32) -> (i32, i64)
  return
}
