// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect

// An external memory stands in a function body.
%mem = "test.source"() : () -> memref<4xi32>
// expected-error @+1 {{'pulvo.extmemory' op expects parent op to be of the interface parent type required by the given op type}}
pulvo.extmemory[ld = 0, st = 0] (%mem : memref<4xi32>) () {id = 0 : i32} : () -> ()

// -----

// Required properties, tested in property order.
pulvo.func @no_id(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op requires attribute 'id'}}
  extmemory[ld = 0, st = 0] (%mem : memref<4xi32>) () : () -> ()
  return
}

// -----

pulvo.func @no_ld_count(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op requires attribute 'ldCount'}}
  "pulvo.extmemory"(%mem) <{id = 0 : i32}> : (memref<4xi32>) -> ()
  return
}

// -----

pulvo.func @no_st_count(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op requires attribute 'stCount'}}
  "pulvo.extmemory"(%mem) <{id = 0 : i32, ldCount = 0 : i32}> : (memref<4xi32>) -> ()
  return
}

// -----

// Property constraints, tested in declaration order: ldCount, stCount, id.
pulvo.func @wide_counts(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op attribute 'stCount' failed to satisfy constraint: 32-bit signless integer attribute}}
  "pulvo.extmemory"(%mem) <{id = 0 : i64, ldCount = 0 : i32, stCount = 0 : si32}> : (memref<4xi32>) -> ()
  return
}

// -----

pulvo.func @wide_id(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op attribute 'id' failed to satisfy constraint: 32-bit signless integer attribute}}
  "pulvo.extmemory"(%mem) <{id = 0 : i64, ldCount = 0 : i32, stCount = 0 : i32}> : (memref<4xi32>) -> ()
  return
}

// -----

// Inherent attributes in the dictionary are checked while parsing.
pulvo.func @dict_id(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op attribute 'id' failed to satisfy constraint: 32-bit signless integer attribute}}
  extmemory[ld = 0, st = 0] (%mem : memref<4xi32>) () {id = 0 : index} : () -> ()
  return
}

// -----

pulvo.func @dict_ld_count(%mem: memref<4xi32>) {
  // expected-error @+1 {{'pulvo.extmemory' op attribute 'ldCount' failed to satisfy constraint: 32-bit signless integer attribute}}
  extmemory[ld = 0, st = 0] (%mem : memref<4xi32>) () {id = 0 : i32, ldCount = "x"} : () -> ()
  return
}

// -----

// Bad property dictionaries in the generic form.
pulvo.func @bad_property_kind(%mem: memref<4xi32>) {
  // expected-error @+1 {{Invalid attribute `ldCount` in property conversion: unit}}
  "pulvo.extmemory"(%mem) <{id = 0 : i32, ldCount, stCount = 0 : i32}> : (memref<4xi32>) -> ()
  return
}

// -----

pulvo.func @properties_not_a_dictionary(%mem: memref<4xi32>) {
  // expected-error @+1 {{expected DictionaryAttr to set properties}}
  "pulvo.extmemory"(%mem) <"props"> : (memref<4xi32>) -> ()
  return
}

// -----

// The memref operand.
pulvo.func @not_a_memref(%x: i32) {
  // expected-error @+1 {{'pulvo.extmemory' op operand #0 must be memref of any non-token type values, but got 'i32'}}
  extmemory[ld = 0, st = 0] (%x : i32) () {id = 0 : i32} : () -> ()
  return
}

// -----

pulvo.func @no_memref() {
  // expected-error @+1 {{'pulvo.extmemory' op expected 1 or more operands, but found 0}}
  "pulvo.extmemory"() <{id = 0 : i32, ldCount = 0 : i32, stCount = 0 : i32}> : () -> ()
  return
}

// -----

// Parser errors.
pulvo.func @count_not_integer(%mem: memref<4xi32>) {
  // expected-error @+1 {{invalid kind of attribute specified}}
  extmemory[ld = 0, st = [0]] (%mem : memref<4xi32>) () {id = 0 : i32} : () -> ()
  return
}

// -----

pulvo.func @no_function_type(%mem: memref<4xi32>) {
  // expected-error @+1 {{invalid kind of type specified: expected builtin.function, but found 'none'}}
  extmemory[ld = 0, st = 0] (%mem : memref<4xi32>) () {id = 0 : i32} : none
  return
}

// -----

pulvo.func @two_memrefs(%mem: memref<4xi32>) {
  // expected-error @+1 {{expected ':'}}
  extmemory[ld = 0, st = 0] (%mem, %mem : memref<4xi32>) () {id = 0 : i32} : () -> ()
  return
}

// -----

pulvo.func @operand_type_count(%mem: memref<4xi32>, %a: index, %b: index) {
  // expected-error @+1 {{number of operands and types do not match: got 2 operands and 1 types}}
  %r:2 = extmemory[ld = 1, st = 0] (%mem : memref<4xi32>) (%a, %b) {id = 0 : i32} : (index) -> (i32, none)
  return
}
