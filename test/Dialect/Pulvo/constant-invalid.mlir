// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=LOC

pulvo.func @type_mismatch(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op constant value type 'i64' differs from operation result type 'i32'}}
  %0 = constant %ctrl {value = 1 : i64} : i32
  return
}

// -----

pulvo.func @missing_value(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op requires attribute 'value'}}
  %0 = constant %ctrl : i32
  return
}

// -----

// The value entry is checked as soon as the dictionary is read, at its start.
pulvo.func @unit_value(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op attribute 'value' failed to satisfy constraint: TypedAttr instance}}
  %0 = constant %ctrl {value} : i32
  // LOC: constant-invalid.mlir:[[@LINE-1]]:23: error: {{.*}}'pulvo.constant' op attribute 'value'
  return
}

// -----

pulvo.func @array_value(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op attribute 'value' failed to satisfy constraint: TypedAttr instance}}
  %0 = constant %ctrl {value = [1, 2]} : i32
  return
}

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @control_not_none(%ctrl: i32) {
  // expected-error @+1 {{use of value '%ctrl' expects different type than prior uses: 'none' vs 'i32'}}
  %0 = constant %ctrl {value = 1 : i32} : i32
  return
}

// -----

pulvo.func @generic_control_not_none(%ctrl: i32) {
  // expected-error @+1 {{'pulvo.constant' op operand #0 must be none type, but got 'i32'}}
  %0 = "pulvo.constant"(%ctrl) <{value = 1 : i32}> : (i32) -> i32
  return
}

// -----

// The parent check runs before the generated invariants (the value is missing).
%ctrl = "test.ctrl"() : () -> none
// expected-error @+1 {{'pulvo.constant' op expects parent op to be of the interface parent type required by the given op type}}
%0 = "pulvo.constant"(%ctrl) : (none) -> i32

// -----

pulvo.func @missing_type(%ctrl: none) {
  // expected-error @+1 {{expected ':'}}
  %0 = constant %ctrl {value = 1 : i32}
  return
}

// -----

pulvo.func @two_types(%ctrl: none) {
  // expected-error @+1 {{expected operation name in quotes}}
  %0 = constant %ctrl {value = 1 : i32} : i32, i32
  return
}

// -----

pulvo.func @generic_no_operand() {
  // expected-error @+1 {{'pulvo.constant' op requires a single operand}}
  %0 = "pulvo.constant"() <{value = 1 : i32}> : () -> i32
  return
}

// -----

pulvo.func @generic_two_results(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op requires one result}}
  %0:2 = "pulvo.constant"(%ctrl) <{value = 1 : i32}> : (none) -> (i32, i32)
  return
}

// -----

pulvo.func @generic_bad_property(%ctrl: none) {
  // expected-error @+1 {{invalid properties {value} for op pulvo.constant: Invalid attribute `value` in property conversion: unit}}
  %0 = "pulvo.constant"(%ctrl) <{value = unit}> : (none) -> i32
  return
}

// -----

pulvo.func @generic_non_dictionary(%ctrl: none) {
  // expected-error @+1 {{expected DictionaryAttr to set properties}}
  %0 = "pulvo.constant"(%ctrl) <1 : i32> : (none) -> i32
  return
}

// -----

// Unknown entries of the properties dictionary are ignored.
pulvo.func @generic_unknown_property(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op requires attribute 'value'}}
  %0 = "pulvo.constant"(%ctrl) <{other = 1 : i32}> : (none) -> i32
  return
}

// -----

// An inherent attribute given in the discardable dictionary is checked too.
pulvo.func @generic_untyped_inherent(%ctrl: none) {
  // expected-error @+1 {{'pulvo.constant' op attribute 'value' failed to satisfy constraint: TypedAttr instance}}
  %0 = "pulvo.constant"(%ctrl) {value = unit} : (none) -> i32
  return
}
