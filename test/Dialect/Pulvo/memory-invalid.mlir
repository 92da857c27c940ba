// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

// A memory stands in a function body.
// expected-error @+1 {{'pulvo.memory' op expects parent op to be of the interface parent type required by the given op type}}
pulvo.memory[ld = 0, st = 0] () {id = 0 : i32, lsq = false} : memref<4xi32>, () -> ()

// -----

// Required properties, tested in property order.
pulvo.func @no_id() {
  // expected-error @+1 {{'pulvo.memory' op requires attribute 'id'}}
  memory[ld = 0, st = 0] () {lsq = false} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @no_lsq() {
  // expected-error @+1 {{'pulvo.memory' op requires attribute 'lsq'}}
  memory[ld = 0, st = 0] () {id = 0 : i32} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @no_ld_count() {
  // expected-error @+1 {{'pulvo.memory' op requires attribute 'ldCount'}}
  "pulvo.memory"() <{id = 0 : i32, lsq = false, memRefType = memref<4xi32>, stCount = 0 : i32}> : () -> ()
  return
}

// -----

pulvo.func @no_mem_ref_type() {
  // expected-error @+1 {{'pulvo.memory' op requires attribute 'memRefType'}}
  "pulvo.memory"() <{id = 0 : i32, ldCount = 0 : i32, lsq = false, stCount = 0 : i32}> : () -> ()
  return
}

// -----

pulvo.func @no_st_count() {
  // expected-error @+1 {{'pulvo.memory' op requires attribute 'stCount'}}
  "pulvo.memory"() <{id = 0 : i32, ldCount = 0 : i32, lsq = false, memRefType = memref<4xi32>}> : () -> ()
  return
}

// -----

// Property constraints, tested in declaration order: ldCount before id.
pulvo.func @wide_counts() {
  // expected-error @+1 {{'pulvo.memory' op attribute 'ldCount' failed to satisfy constraint: 32-bit signless integer attribute}}
  "pulvo.memory"() <{id = 0 : i64, ldCount = 0 : i64, lsq = false, memRefType = memref<4xi32>, stCount = 0 : i32}> : () -> ()
  return
}

// -----

pulvo.func @wide_st_count() {
  // expected-error @+1 {{'pulvo.memory' op attribute 'stCount' failed to satisfy constraint: 32-bit signless integer attribute}}
  "pulvo.memory"() <{id = 0 : i32, ldCount = 0 : i32, lsq = false, memRefType = memref<4xi32>, stCount = 0 : i16}> : () -> ()
  return
}

// -----

pulvo.func @lsq_not_i1() {
  // expected-error @+1 {{'pulvo.memory' op attribute 'lsq' failed to satisfy constraint: 1-bit signless integer attribute}}
  "pulvo.memory"() <{id = 0 : i32, ldCount = 0 : i32, lsq = 0 : i32, memRefType = memref<4xi32>, stCount = 0 : i32}> : () -> ()
  return
}

// -----

// The kind of the memory type is checked by verification only.
pulvo.func @not_a_memref(%a: i32) {
  // expected-error @+1 {{'pulvo.memory' op attribute 'memRefType' failed to satisfy constraint: memref type attribute}}
  memory[ld = 1, st = 1] (%a) {id = 0 : i32, lsq = false} : i32, (i32) -> ()
  return
}

// -----

// Inherent attributes in the dictionary are checked while parsing.
pulvo.func @dict_id() {
  // expected-error @+1 {{'pulvo.memory' op attribute 'id' failed to satisfy constraint: 32-bit signless integer attribute}}
  memory[ld = 0, st = 0] () {id = 0 : i64, lsq = false} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @dict_lsq() {
  // expected-error @+1 {{'pulvo.memory' op attribute 'lsq' failed to satisfy constraint: 1-bit signless integer attribute}}
  memory[ld = 0, st = 0] () {id = 0 : i32, lsq = 1 : i32} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @dict_mem_ref_type() {
  // expected-error @+1 {{'pulvo.memory' op attribute 'memRefType' failed to satisfy constraint: memref type attribute}}
  memory[ld = 0, st = 0] () {id = 0 : i32, lsq = false, memRefType = i32} : memref<4xi32>, () -> ()
  return
}

// -----

// Bad property dictionaries in the generic form.
pulvo.func @bad_property_kind() {
  // expected-error @+1 {{Invalid attribute `id` in property conversion: "zero"}}
  "pulvo.memory"() <{id = "zero", ldCount = 0 : i32, lsq = false, memRefType = memref<4xi32>, stCount = 0 : i32}> : () -> ()
  return
}

// -----

pulvo.func @bad_mem_ref_type_kind() {
  // expected-error @+1 {{Invalid attribute `memRefType` in property conversion: 4 : i32}}
  "pulvo.memory"() <{id = 0 : i32, ldCount = 0 : i32, lsq = false, memRefType = 4 : i32, stCount = 0 : i32}> : () -> ()
  return
}

// -----

pulvo.func @properties_not_a_dictionary() {
  // expected-error @+1 {{expected DictionaryAttr to set properties}}
  "pulvo.memory"() <[1 : i32]> : () -> ()
  return
}

// -----

// The memory type: static, one-dimensional.
pulvo.func @dynamic(%l: index) {
  // expected-error @+1 {{'pulvo.memory' op memref dimensions for pulvo.memory must be static.}}
  %r:2 = memory[ld = 1, st = 0] (%l) {id = 0 : i32, lsq = false} : memref<?xi32>, (index) -> (i32, none)
  return
}

// -----

pulvo.func @two_dimensions(%l: index) {
  // expected-error @+1 {{'pulvo.memory' op memref must have only a single dimension.}}
  %r:2 = memory[ld = 1, st = 0] (%l) {id = 0 : i32, lsq = false} : memref<4x4xi32>, (index) -> (i32, none)
  return
}

// -----

pulvo.func @rank_zero() {
  // expected-error @+1 {{'pulvo.memory' op memref must have only a single dimension.}}
  memory[ld = 0, st = 0] () {id = 0 : i32, lsq = false} : memref<i32>, () -> ()
  return
}

// -----

// Operand and result counts.
pulvo.func @too_few_operands(%d: i32, %a: index) {
  // expected-error @+1 {{'pulvo.memory' op number of operands 2 does not match number expected of 3 with 1 address inputs per port}}
  %r:3 = memory[ld = 1, st = 1] (%d, %a) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index) -> (i32, none, none)
  return
}

// -----

pulvo.func @too_many_results(%d: i32, %a: index, %l: index) {
  // expected-error @+1 {{'pulvo.memory' op number of results 4 does not match number expected of 3 with 1 address inputs per port}}
  %r:4 = memory[ld = 1, st = 1] (%d, %a, %l) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, index) -> (i32, none, none, none)
  return
}

// -----

// Counts whose expected numbers do not fit in 32 bits are not wrapped around.
pulvo.func @huge_store_count() {
  // expected-error @+1 {{'pulvo.memory' op number of operands 0 does not match number expected of 4294967296 with 1 address inputs per port}}
  memory[ld = 0, st = 2147483648] () {id = 0 : i32, lsq = false} : memref<16xi32>, () -> ()
  return
}

// -----

pulvo.func @huge_counts() {
  // 2 * st + ld and st + 2 * ld are 0 and 1 modulo 2^32.
  // expected-error @+1 {{'pulvo.memory' op number of operands 0 does not match number expected of 4294967296 with 1 address inputs per port}}
  %r = memory[ld = 1431655766, st = 1431655765] () {id = 0 : i32, lsq = false} : memref<16xi32>, () -> none
  return
}

// -----

pulvo.func @largest_counts(%a: index) {
  // expected-error @+1 {{'pulvo.memory' op number of operands 1 does not match number expected of 8589934593 with 1 address inputs per port}}
  memory[ld = 4294967295, st = 2147483649] (%a) {id = 0 : i32, lsq = false} : memref<16xi32>, (index) -> ()
  return
}

// -----

// Port types.
pulvo.func @store_data_type(%d: i64, %a: index) {
  // expected-error @+1 {{'pulvo.memory' op data type for store port 0:'i64' doesn't match memory type 'i32'}}
  %r = memory[ld = 0, st = 1] (%d, %a) {id = 0 : i32, lsq = false} : memref<16xi32>, (i64, index) -> none
  return
}

// -----

pulvo.func @store_address_type(%d: i32, %a: index, %b: i32) {
  // expected-error @+1 {{'pulvo.memory' op address type for store port 1:'i32' doesn't match address type 'index'}}
  %r:2 = memory[ld = 0, st = 2] (%d, %a, %d, %b) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, i32, i32) -> (none, none)
  return
}

// -----

pulvo.func @load_address_type(%d: i32, %a: index, %l: i32) {
  // expected-error @+1 {{'pulvo.memory' op address type for load port 0:'i32' doesn't match address type 'index'}}
  %r:3 = memory[ld = 1, st = 1] (%d, %a, %l) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, i32) -> (i32, none, none)
  return
}

// -----

pulvo.func @load_addresses_disagree(%l0: i16, %l1: i32) {
  // expected-error @+1 {{'pulvo.memory' op address type for load port 1:'i32' doesn't match address type 'i16'}}
  %r:4 = memory[ld = 2, st = 0] (%l0, %l1) {id = 0 : i32, lsq = false} : memref<4xi8>, (i16, i32) -> (i8, i8, none, none)
  return
}

// -----

pulvo.func @load_data_type(%l: index) {
  // expected-error @+1 {{'pulvo.memory' op data type for load port 0:'f32' doesn't match memory type 'i32'}}
  %r:2 = memory[ld = 1, st = 0] (%l) {id = 0 : i32, lsq = false} : memref<16xi32>, (index) -> (f32, none)
  return
}

// -----

pulvo.func @store_done_type(%d: i32, %a: index) {
  // expected-error @+1 {{'pulvo.memory' op data type for sync port for store port 0:'i1' is not 'none'}}
  %r = memory[ld = 0, st = 1] (%d, %a) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index) -> i1
  return
}

// -----

pulvo.func @load_done_type(%d: i32, %a: index, %l: index) {
  // expected-error @+1 {{'pulvo.memory' op data type for sync port for load port 0:'i32' is not 'none'}}
  %r:3 = memory[ld = 1, st = 1] (%d, %a, %l) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, index) -> (i32, none, i32)
  return
}

// -----

// Parser errors.
pulvo.func @count_not_integer() {
  // expected-error @+1 {{invalid kind of attribute specified}}
  memory[ld = "one", st = 0] () {id = 0 : i32, lsq = false} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @count_missing() {
  // expected-error @+1 {{expected attribute value}}
  memory[ld = , st = 0] () {id = 0 : i32, lsq = false} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @wrong_keyword() {
  // expected-error @+1 {{expected 'st'}}
  memory[ld = 0, ld = 0] () {id = 0 : i32, lsq = false} : memref<4xi32>, () -> ()
  return
}

// -----

pulvo.func @memory_type_not_a_type() {
  // expected-error @+1 {{invalid kind of attribute specified}}
  memory[ld = 0, st = 0] () {id = 0 : i32, lsq = false} : "memref", () -> ()
  return
}

// -----

pulvo.func @no_function_type() {
  // expected-error @+1 {{invalid kind of type specified: expected builtin.function, but found 'i32'}}
  memory[ld = 0, st = 0] () {id = 0 : i32, lsq = false} : memref<4xi32>, i32
  return
}

// -----

pulvo.func @operand_type_count(%d: i32, %a: index) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 3 types}}
  %r:3 = memory[ld = 1, st = 1] (%d, %a) {id = 0 : i32, lsq = false} : memref<16xi32>, (i32, index, index) -> (i32, none, none)
  return
}
