// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect | FileCheck %s

// CHECK: x = #pulvo<buffer_type_enum fifo>, y = #pulvo<buffer_type_enum seq>
"test.op"() {x = #pulvo<buffer_type_enum fifo>, y = #pulvo<buffer_type_enum "seq">} : () -> ()

// -----

// expected-error @+2 {{expected ::BufferTypeEnum to be one of: seq, fifo}}
// expected-error @+1 {{failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`}}
"test.op"() {x = #pulvo<buffer_type_enum Seq>} : () -> ()

// -----

// expected-error @+2 {{expected valid keyword or string}}
// expected-error @+1 {{failed to parse BufferTypeEnumAttr parameter 'value' which is to be a `::BufferTypeEnum`}}
"test.op"() {x = #pulvo<buffer_type_enum>} : () -> ()

// -----

// expected-error @+1 {{unknown attribute `buffer_kind` in dialect `pulvo`}}
"test.op"() {x = #pulvo<buffer_kind seq>} : () -> ()
