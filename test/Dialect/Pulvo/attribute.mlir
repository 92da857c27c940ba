// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect | FileCheck %s
// RUN: not pulvo-opt %s -split-input-file --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=LOC

// CHECK: x = #pulvo<buffer_type_enum fifo>, y = #pulvo<buffer_type_enum seq>
"test.op"() {x = #pulvo<buffer_type_enum fifo>, y = #pulvo<buffer_type_enum "seq">} : () -> ()

// -----

// The word is reported where it begins, the parameter behind it.
// LOC: attribute.mlir:[[@LINE+4]]:42: error: expected ::BufferTypeEnum to be one of: seq, fifo
// LOC: attribute.mlir:[[@LINE+3]]:45: error: failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`
// expected-error @+2 {{expected ::BufferTypeEnum to be one of: seq, fifo}}
// expected-error @+1 {{failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`}}
"test.op"() {x = #pulvo<buffer_type_enum Seq>} : () -> ()

// -----

// expected-error @+2 {{expected valid keyword or string}}
// expected-error @+1 {{failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`}}
"test.op"() {x = #pulvo<buffer_type_enum>} : () -> ()

// -----

// An unknown mnemonic is reported at the start of the body.
// LOC: attribute.mlir:[[@LINE+2]]:25: error: unknown attribute `buffer_kind` in dialect `pulvo`
// expected-error @+1 {{unknown attribute `buffer_kind` in dialect `pulvo`}}
"test.op"() {x = #pulvo<buffer_kind seq>} : () -> ()

// -----

// A body without a keyword: no message of the dialect's own (an unknown
// attribute would be an unexpected error here), only MLIR's.
// expected-error @+1 {{expected valid keyword}}
"test.op"() {x = #pulvo<"buffer_type_enum">} : () -> ()
