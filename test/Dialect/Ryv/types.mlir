// RUN: pulvo-opt %s --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect | pulvo-opt --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect --emit-bytecode | pulvo-opt --allow-unregistered-dialect | FileCheck %s

// CHECK: "test.types"() : () -> (!ryv.struct<a: i32, b: i1>, !ryv.struct<>, !ryv.struct<outer: !ryv.struct<inner: index>>, !ryv.struct<"two words": i8, "": i2>, !ryv.inout<i8>, !ryv.inout<!ryv.struct<x: i4>>, !xal.channel<!ryv.struct<field0: i64>>)
"test.types"() : () -> (!ryv.struct<a: i32, b: i1>, !ryv.struct< >,
    !ryv.struct<outer: !ryv.struct<inner: index>>,
    !ryv.struct<"two words": i8, "": i2>, !ryv.inout<i8>,
    !ryv.inout<!ryv.struct<x: i4>>, !xal.channel<!ryv.struct<field0: i64>>)

// Equal field lists are one type: both results print with the same alias-free
// text, and a struct keeps its field order.
// CHECK: "test.same"() : () -> (!ryv.struct<b: i1, a: i32>, !ryv.struct<b: i1, a: i32>)
"test.same"() : () -> (!ryv.struct<b: i1, a: i32>, !ryv.struct<"b": i1, a: i32>)
