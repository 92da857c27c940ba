// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect

// Loads and stores stand in a function body.
%v:3 = "test.source"() : () -> (index, i32, none)
// expected-error @+1 {{'pulvo.load' op expects parent op to be of the interface parent type required by the given op type}}
%r:2 = pulvo.load [%v#0] %v#1, %v#2 : index, i32

// -----

pulvo.func @load_without_address(%d: i32, %c: none) {
  // expected-error @+1 {{'pulvo.load' op No addresses were specified}}
  %r = load [] %d, %c : i32
  return
}

// -----

pulvo.func @store_without_address(%d: i32, %c: none) {
  // expected-error @+1 {{'pulvo.store' op No addresses were specified}}
  %r = store [] %d, %c : i32
  return
}

// -----

pulvo.func @too_few_types(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{number of operands and types do not match: got 3 operands and 2 types}}
  %r = load [%a] %d, %c : i32
  return
}

// -----

pulvo.func @too_many_types(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{number of operands and types do not match: got 3 operands and 4 types}}
  %r:3 = store [%a] %d, %c : index, index, i32
  return
}

// -----

pulvo.func @no_types(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{expected ':'}}
  %r:2 = load [%a] %d, %c
  return
}

// -----

pulvo.func @no_brackets(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{expected '['}}
  %r:2 = load %a, %d, %c : index, i32
  return
}

// -----

pulvo.func @empty_type_list(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{expected non-function type}}
  %r:2 = load [%a] %d, %c :
  return
}

// -----

// The control operand is none-typed: the parser resolves it as none, so a
// control value of another type does not match its use.
pulvo.func @control_not_none(%a: index, %d: i32, %c: i1) {
  // expected-note @-1 {{prior use here}}
  // expected-error @+1 {{use of value '%c' expects different type than prior uses: 'none' vs 'i1'}}
  %r:2 = load [%a] %d, %c : index, i32
  return
}

// -----

pulvo.func @generic_control_not_none(%a: index, %d: i32, %c: i1) {
  // expected-error @+1 {{'pulvo.store' op operand #2 must be none type, but got 'i1'}}
  %r:2 = "pulvo.store"(%a, %d, %c) : (index, i32, i1) -> (i32, index)
  return
}

// -----

pulvo.func @generic_too_few_operands(%c: none) {
  // expected-error @+1 {{'pulvo.load' op expected 2 or more operands, but found 1}}
  %r = "pulvo.load"(%c) : (none) -> i32
  return
}

// -----

pulvo.func @generic_no_results(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{'pulvo.store' op expected 1 or more results}}
  "pulvo.store"(%a, %d, %c) : (index, i32, none) -> ()
  return
}

// -----

// Loads and stores have empty properties.
pulvo.func @generic_properties(%a: index, %d: i32, %c: none) {
  // expected-error @+1 {{invalid properties {x = 1 : i32} for op pulvo.load: this operation does not support properties}}
  %r:2 = "pulvo.load"(%a, %d, %c) <{x = 1 : i32}> : (index, i32, none) -> (i32, index)
  return
}
