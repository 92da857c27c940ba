// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=LOC

pulvo.func @count_mismatch(%a: i32, %b: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  %0 = join %a, %b : i32
  // LOC: join-invalid.mlir:[[@LINE-1]]:13: error: {{.*}}number of operands and types do not match
  return
}

// -----

pulvo.func @more_types(%a: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 1 operands and 2 types}}
  %0 = join %a : i32, i32
  return
}

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @wrong_type(%a: i32) {
  // expected-error @+1 {{use of value '%a' expects different type than prior uses: 'i64' vs 'i32'}}
  %0 = join %a : i64
  return
}

// -----

pulvo.func @missing_colon(%a: i32) {
  // expected-error @+1 {{expected ':'}}
  %0 = join %a
  return
}

// -----

pulvo.func @missing_type(%a: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 1 operands and 0 types}}
  %0 = join %a :
  return
}

// -----

pulvo.func @generic_result_not_none(%a: i32) {
  // expected-error @+1 {{'pulvo.join' op result #0 must be none type, but got 'i32'}}
  %0 = "pulvo.join"(%a) : (i32) -> i32
  return
}

// -----

pulvo.func @generic_two_results(%a: i32) {
  // expected-error @+1 {{'pulvo.join' op requires one result}}
  %0:2 = "pulvo.join"(%a) : (i32) -> (none, none)
  return
}

// -----

pulvo.func @generic_properties(%a: i32) {
  // expected-error @+1 {{this operation does not support properties}}
  %0 = "pulvo.join"(%a) <{control = 1}> : (i32) -> none
  return
}

// -----

%a = "test.value"() : () -> i32
// expected-error @+1 {{'pulvo.join' op expects parent op to be of the interface parent type required by the given op type}}
%0 = "pulvo.join"(%a) : (i32) -> i32
