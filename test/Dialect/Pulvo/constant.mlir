// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @constants(
// CHECK-SAME: %[[CTRL:.+]]: none, %[[T:.+]]: tuple<none, none>, ...)
// CHECK-NEXT: constant %[[CTRL]] {value = 42 : i32} : i32
// CHECK-NEXT: constant %[[CTRL]] {value = -1 : i64} : i64
// CHECK-NEXT: constant %[[CTRL]] {value = 2.500000e+00 : f32} : f32
// CHECK-NEXT: constant %[[CTRL]] {value = true} : i1
// CHECK-NEXT: constant %[[CTRL]] {note = "kept", value = 7 : index} : index
// CHECK-NEXT: constant %[[CTRL]] {value = dense<[1, 2]> : vector<2xi8>} : vector<2xi8>
// CHECK-NEXT: %[[U:.+]]:2 = unpack %[[T]]
// CHECK-NEXT: constant %[[U]]#1 {value = 3 : i32} : i32

// The value is a property; other attributes stay discardable.
// GENERIC: "pulvo.constant"(%{{.*}}) <{value = 42 : i32}> : (none) -> i32
// GENERIC: "pulvo.constant"(%{{.*}}) <{value = 7 : index}> {note = "kept"} : (none) -> index
pulvo.func @constants(%ctrl: none, %t: tuple<none, none>) {
  %0 = constant %ctrl {value = 42 : i32} : i32
  %1 = constant %ctrl {value = -1 : i64} : i64
  %2 = constant %ctrl {value = 2.5 : f32} : f32
  %3 = constant %ctrl {value = true} : i1
  %4 = constant %ctrl {value = 7 : index, note = "kept"} : index
  %5 = constant %ctrl {value = dense<[1, 2]> : vector<2xi8>} : vector<2xi8>
  %u:2 = unpack %t : tuple<none, none>
  %6 = constant %u#1 {value = 3 : i32} : i32
  return
}
