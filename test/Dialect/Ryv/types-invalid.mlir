// RUN: pulvo-opt %s --allow-unregistered-dialect -split-input-file -verify-diagnostics

// expected-error @below {{expected ':'}}
"test.bad"() : () -> !ryv.struct<a i32>

// -----

// expected-error @below {{expected '>'}}
"test.bad"() : () -> !ryv.struct<a: i32 b: i1>

// -----

// expected-error @below {{expected valid keyword or string}}
"test.bad"() : () -> !ryv.struct<a: i32, >

// -----

// expected-error @below {{expected '<'}}
"test.bad"() : () -> !ryv.struct

// -----

// expected-error @below {{expected non-function type}}
// expected-error @below {{failed to parse Ryv_InOutType parameter 'elementType'}}
"test.bad"() : () -> !ryv.inout<>

// -----

// expected-error @below {{unknown  type `wire` in dialect `ryv`}}
"test.bad"() : () -> !ryv.wire<i1>
