// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=LOC

// expected-note @+1 {{prior use here}}
pulvo.func @pack_wrong_operand_type(%a: i64, %b: i1) {
  // expected-error @+1 {{use of value '%a' expects different type than prior uses: 'i32' vs 'i64'}}
  %0 = pack %a, %b : tuple<i32, i1>
  return
}

// -----

pulvo.func @pack_too_few_operands(%a: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 1 operands and 2 types}}
  %0 = pack %a : tuple<i32, i1>
  // LOC: pack-invalid.mlir:[[@LINE-1]]:13: error: {{.*}}number of operands and types do not match
  return
}

// -----

pulvo.func @pack_not_tuple(%a: i32) {
  // expected-error @+1 {{invalid kind of type specified: expected builtin.tuple, but found 'i32'}}
  %0 = pack %a :   i32
  // LOC: pack-invalid.mlir:[[@LINE-1]]:20: error: {{.*}}invalid kind of type specified
  return
}

// -----

pulvo.func @pack_missing_colon(%a: i32) {
  // expected-error @+1 {{expected ':'}}
  %0 = pack %a
  return
}

// -----

pulvo.func @pack_generic_reordered(%a: i32, %b: i1) {
  // expected-error @+1 {{'pulvo.pack' op failed to verify that input types match element types of 'tuple'}}
  %0 = "pulvo.pack"(%a, %b) : (i32, i1) -> tuple<i1, i32>
  return
}

// -----

pulvo.func @pack_generic_longer_tuple(%a: i32) {
  // expected-error @+1 {{'pulvo.pack' op failed to verify that input types match element types of 'tuple'}}
  %0 = "pulvo.pack"(%a) : (i32) -> tuple<i32, i32>
  return
}

// -----

pulvo.func @pack_generic_shorter_tuple(%a: i32) {
  // expected-error @+1 {{'pulvo.pack' op failed to verify that input types match element types of 'tuple'}}
  %0 = "pulvo.pack"(%a, %a) : (i32, i32) -> tuple<i32>
  return
}

// -----

pulvo.func @pack_generic_not_tuple(%a: i32) {
  // expected-error @+1 {{'pulvo.pack' op result #0 must be Fixed-sized collection of other types, but got 'i32'}}
  %0 = "pulvo.pack"(%a) : (i32) -> i32
  return
}

// -----

pulvo.func @pack_generic_no_result(%a: i32) {
  // expected-error @+1 {{'pulvo.pack' op requires one result}}
  "pulvo.pack"(%a) : (i32) -> ()
  return
}

// -----

pulvo.func @pack_generic_properties(%a: i32) {
  // expected-error @+1 {{this operation does not support properties}}
  %0 = "pulvo.pack"(%a) <{inputs = 1}> : (i32) -> tuple<i32>
  return
}

// -----

%a = "test.value"() : () -> i32
// expected-error @+1 {{'pulvo.pack' op expects parent op to be of the interface parent type required by the given op type}}
%0 = "pulvo.pack"(%a) : (i32) -> i32

// -----

// expected-note @+1 {{prior use here}}
pulvo.func @unpack_wrong_operand_type(%t: tuple<i32>) {
  // expected-error @+1 {{use of value '%t' expects different type than prior uses: 'tuple<i32, i1>' vs 'tuple<i32>'}}
  %0:2 = unpack %t : tuple<i32, i1>
  return
}

// -----

pulvo.func @unpack_not_tuple(%a: i32) {
  // expected-error @+1 {{invalid kind of type specified: expected builtin.tuple, but found 'i32'}}
  %0 = unpack %a : i32
  // LOC: pack-invalid.mlir:[[@LINE-1]]:20: error: {{.*}}invalid kind of type specified
  return
}

// -----

pulvo.func @unpack_two_operands(%t: tuple<i32>) {
  // expected-error @+1 {{expected ':'}}
  %0 = unpack %t, %t : tuple<i32>
  return
}

// -----

pulvo.func @unpack_generic_result_missing(%t: tuple<i32, i1>) {
  // expected-error @+1 {{'pulvo.unpack' op failed to verify that result types match element types of 'tuple'}}
  %0 = "pulvo.unpack"(%t) : (tuple<i32, i1>) -> i32
  return
}

// -----

pulvo.func @unpack_generic_wrong_result(%t: tuple<i32, i1>) {
  // expected-error @+1 {{'pulvo.unpack' op failed to verify that result types match element types of 'tuple'}}
  %0:2 = "pulvo.unpack"(%t) : (tuple<i32, i1>) -> (i32, i32)
  return
}

// -----

pulvo.func @unpack_generic_not_tuple(%a: i32) {
  // expected-error @+1 {{'pulvo.unpack' op operand #0 must be Fixed-sized collection of other types, but got 'i32'}}
  %0 = "pulvo.unpack"(%a) : (i32) -> i32
  return
}

// -----

pulvo.func @unpack_generic_no_operand() {
  // expected-error @+1 {{'pulvo.unpack' op requires a single operand}}
  "pulvo.unpack"() : () -> ()
  return
}

// -----

%t = "test.value"() : () -> tuple<i32>
// expected-error @+1 {{'pulvo.unpack' op expects parent op to be of the interface parent type required by the given op type}}
%0 = "pulvo.unpack"(%t) : (tuple<i32>) -> i32
