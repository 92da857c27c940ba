// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

pulvo.func @fifo_with_values(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op only bufferType buffers are allowed to have initial values.}}
  %b = buffer [2] fifo %x {initValues = [0, 1]} : i32
  return
}

// -----

pulvo.func @too_few_values(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op expected 3 init values but got 2.}}
  %b = buffer [3] seq %x {initValues = [0, 1]} : i32
  return
}

// -----

pulvo.func @no_values(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op expected 1 init values but got 0.}}
  %b = buffer [1] seq %x {initValues = []} : i32
  return
}

// -----

// An array of the wrong elements is kept by the parser and rejected by the
// verifier.
pulvo.func @i32_value(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'initValues' failed to satisfy constraint: 64-bit integer array attribute}}
  %b = buffer [2] seq %x {initValues = [0, 1 : i32]} : i32
  return
}

// -----

// The `slots` constraint is checked before the `initValues` constraint.
pulvo.func @zero_slots_and_i32_value(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: 32-bit signless integer attribute whose minimum value is 1}}
  %b = buffer [0] seq %x {initValues = [1 : i32]} : i32
  return
}

// -----

// The bracketed properties given again in the dictionary are duplicates,
// whatever the kind of the value written there.
pulvo.func @kind_not_an_enum(%x: i32) {
  // expected-error @+1 {{attribute 'bufferType' occurs more than once in the attribute list}}
  %b = buffer [2] seq %x {bufferType = "fifo"} : i32
  return
}

// -----

pulvo.func @slots_not_an_integer(%x: i32) {
  // expected-error @+1 {{attribute 'slots' occurs more than once in the attribute list}}
  %b = buffer [2] seq %x {slots = "3"} : i32
  return
}

// -----

pulvo.func @slots_of_the_wrong_width(%x: i32) {
  // expected-error @+1 {{attribute 'slots' occurs more than once in the attribute list}}
  %b = buffer [2] seq %x {slots = 0 : i64} : i32
  return
}

// -----

pulvo.func @kind_given_twice(%x: i32) {
  // expected-error @+1 {{attribute 'bufferType' occurs more than once in the attribute list}}
  %b = buffer [2] seq %x {bufferType = #pulvo<buffer_type_enum fifo>} : i32
  return
}

// -----

// A wrong kind of `initValues` is reported, not dropped.
pulvo.func @values_not_an_array(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'initValues' failed to satisfy constraint: 64-bit integer array attribute}}
  %b = buffer [1] seq %x {initValues = "0"} : i32
  return
}

// -----

pulvo.func @zero_slots(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: 32-bit signless integer attribute whose minimum value is 1}}
  %b = buffer [0] seq %x : i32
  return
}

// -----

pulvo.func @negative_slots(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: 32-bit signless integer attribute whose minimum value is 1}}
  %b = buffer [-1] seq %x : i32
  return
}

// -----

pulvo.func @slots_too_large(%x: i32) {
  // expected-error @+1 {{integer value too large}}
  %b = buffer [4294967296] seq %x : i32
  return
}

// -----

pulvo.func @missing_slots(%x: i32) {
  // expected-error @+1 {{expected integer value}}
  %b = buffer [seq] %x : i32
  return
}

// -----

pulvo.func @unknown_kind(%x: i32) {
  // expected-error @+2 {{expected ::BufferTypeEnum to be one of: seq, fifo}}
  // expected-error @+1 {{failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`}}
  %b = buffer [2] Seq %x : i32
  return
}

// -----

pulvo.func @missing_kind(%x: i32) {
  // expected-error @+2 {{expected valid keyword or string}}
  // expected-error @+1 {{failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`}}
  %b = buffer [2] %x : i32
  return
}

// -----

pulvo.func @two_operands(%x: i32) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  %b = buffer [2] seq %x, %x : i32
  return
}

// -----

pulvo.func @no_operand() {
  // expected-error @+1 {{number of operands and types do not match: got 0 operands and 1 types}}
  %b = buffer [2] seq : i32
  return
}

// -----

pulvo.func @missing_type(%x: i32) {
  // expected-error @+1 {{expected ':'}}
  %b = buffer [2] seq %x
  return
}

// -----

pulvo.func @slots_twice(%x: i32) {
  // expected-error @+1 {{attribute 'slots' occurs more than once in the attribute list}}
  %b = buffer [2] seq %x {slots = 3 : i32} : i32
  return
}

// -----

pulvo.func @generic_without_slots(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op requires attribute 'slots'}}
  %b = "pulvo.buffer"(%x) <{bufferType = #pulvo<buffer_type_enum seq>}> : (i32) -> i32
  return
}

// -----

pulvo.func @generic_without_properties(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op requires attribute 'bufferType'}}
  %b = "pulvo.buffer"(%x) : (i32) -> i32
  return
}

// -----

pulvo.func @generic_i64_slots(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: 32-bit signless integer attribute whose minimum value is 1}}
  %b = "pulvo.buffer"(%x) <{bufferType = #pulvo<buffer_type_enum seq>, slots = 2 : i64}> : (i32) -> i32
  return
}

// -----

pulvo.func @generic_huge_slots(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'slots' failed to satisfy constraint: 32-bit signless integer attribute whose minimum value is 1}}
  %b = "pulvo.buffer"(%x) <{bufferType = #pulvo<buffer_type_enum seq>, slots = 100000000000000000000000 : i128}> : (i32) -> i32
  return
}

// -----

pulvo.func @generic_wrong_kind(%x: i32) {
  // expected-error @+1 {{Invalid attribute `bufferType` in property conversion: 1 : i32}}
  %b = "pulvo.buffer"(%x) <{bufferType = 1 : i32, slots = 2 : i32}> : (i32) -> i32
  return
}

// -----

pulvo.func @generic_not_a_dictionary(%x: i32) {
  // expected-error @+1 {{expected DictionaryAttr to set properties}}
  %b = "pulvo.buffer"(%x) <[2]> : (i32) -> i32
  return
}

// -----

pulvo.func @generic_inherent_in_dictionary(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op attribute 'initValues' failed to satisfy constraint: 64-bit integer array attribute}}
  %b = "pulvo.buffer"(%x) {bufferType = #pulvo<buffer_type_enum seq>, initValues = [1.0], slots = 1 : i32} : (i32) -> i32
  return
}

// -----

pulvo.func @generic_result_type(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op requires the same type for all operands and results}}
  %b = "pulvo.buffer"(%x) <{bufferType = #pulvo<buffer_type_enum seq>, slots = 2 : i32}> : (i32) -> i64
  return
}

// -----

pulvo.func @generic_two_operands(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op requires a single operand}}
  %b = "pulvo.buffer"(%x, %x) <{bufferType = #pulvo<buffer_type_enum seq>, slots = 2 : i32}> : (i32, i32) -> i32
  return
}

// -----

pulvo.func @generic_no_result(%x: i32) {
  // expected-error @+1 {{'pulvo.buffer' op requires one result}}
  "pulvo.buffer"(%x) <{bufferType = #pulvo<buffer_type_enum seq>, slots = 2 : i32}> : (i32) -> ()
  return
}

// -----

// The parent check comes before the property checks.
%x = builtin.unrealized_conversion_cast to i32
// expected-error @+1 {{'pulvo.buffer' op expects parent op to be of the interface parent type required by the given op type}}
%b = "pulvo.buffer"(%x) : (i32) -> i32
