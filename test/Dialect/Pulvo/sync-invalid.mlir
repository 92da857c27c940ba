// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=LOC

pulvo.func @count_mismatch(%a: i32, %b: i1) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  %0 = sync %a, %b : i32
  // LOC: sync-invalid.mlir:[[@LINE-1]]:13: error: {{.*}}number of operands and types do not match
  return
}

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @wrong_type(%a: i32) {
  // expected-error @+1 {{use of value '%a' expects different type than prior uses: 'i1' vs 'i32'}}
  %0 = sync %a : i1
  return
}

// -----

pulvo.func @missing_colon(%a: i32) {
  // expected-error @+1 {{expected ':'}}
  %0 = sync %a
  return
}

// -----

pulvo.func @generic_other_result_type(%a: i32) {
  // expected-error @+1 {{'pulvo.sync' op failed to verify that all of {operands, results} have same type}}
  %0 = "pulvo.sync"(%a) : (i32) -> i64
  return
}

// -----

pulvo.func @generic_result_missing(%a: i32, %b: i32) {
  // expected-error @+1 {{'pulvo.sync' op failed to verify that all of {operands, results} have same type}}
  %0 = "pulvo.sync"(%a, %b) : (i32, i32) -> i32
  return
}

// -----

pulvo.func @generic_extra_result(%a: i32) {
  // expected-error @+1 {{'pulvo.sync' op failed to verify that all of {operands, results} have same type}}
  %0:2 = "pulvo.sync"(%a) : (i32) -> (i32, i32)
  return
}

// -----

pulvo.func @generic_swapped(%a: i32, %b: i1) {
  // expected-error @+1 {{'pulvo.sync' op failed to verify that all of {operands, results} have same type}}
  %0:2 = "pulvo.sync"(%a, %b) : (i32, i1) -> (i1, i32)
  return
}

// -----

pulvo.func @generic_properties(%a: i32) {
  // expected-error @+1 {{this operation does not support properties}}
  %0 = "pulvo.sync"(%a) <{}> : (i32) -> i32
  return
}

// -----

%a = "test.value"() : () -> i32
// expected-error @+1 {{'pulvo.sync' op expects parent op to be of the interface parent type required by the given op type}}
%0 = "pulvo.sync"(%a) : (i32) -> i64
