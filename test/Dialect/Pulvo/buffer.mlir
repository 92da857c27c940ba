// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// CHECK-LABEL: pulvo.func @buffers(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[C:[a-z0-9]+]]: none, ...)
pulvo.func @buffers(%x: i32, %c: none) -> (i32) {
  // CHECK: %[[B0:[0-9]+]] = buffer [2] seq %[[X]] : i32
  // GENERIC: "pulvo.buffer"(%{{.*}}) <{bufferType = #pulvo<buffer_type_enum seq>, slots = 2 : i32}> : (i32) -> i32
  %b0 = buffer [2] seq %x : i32
  // The kind may be quoted; it prints bare.
  // CHECK: %[[B1:[0-9]+]] = buffer [2] fifo %[[B0]] : i32
  // GENERIC: "pulvo.buffer"(%{{.*}}) <{bufferType = #pulvo<buffer_type_enum fifo>, slots = 2 : i32}> : (i32) -> i32
  %b1 = buffer [2] "fifo" %b0 : i32
  // Only `initValues` and the discardable attributes show in the dictionary.
  // CHECK: %[[B2:[0-9]+]] = buffer [3] seq %[[B1]] {initValues = [0, -1, 9223372036854775807], tag} : i32
  // GENERIC: "pulvo.buffer"(%{{.*}}) <{bufferType = #pulvo<buffer_type_enum seq>, initValues = [0, -1, 9223372036854775807], slots = 3 : i32}> {tag} : (i32) -> i32
  %b2 = buffer [3] seq %b1 {tag, initValues = [0, -1, 9223372036854775807]} : i32
  // CHECK: buffer [2147483647] fifo %[[C]] : none
  %b3 = pulvo.buffer [2147483647] fifo %c : none
  // A buffer on a feedback path.
  // CHECK: %[[L:[0-9]+]] = buffer [1] seq %[[L]] {initValues = [5]} : i32
  %loop = buffer [1] seq %loop {initValues = [5]} : i32
  // `initValues` takes its sorted place among the discardable attributes.
  // CHECK: buffer [2] seq %[[X]] {Big = 1 : i64, _u, alpha, initValues = [1, 2], j = "q", zz} : i32{{$}}
  // GENERIC: "pulvo.buffer"(%{{.*}}) <{bufferType = #pulvo<buffer_type_enum seq>, initValues = [1, 2], slots = 2 : i32}> {Big = 1 : i64, _u, alpha, j = "q", zz} : (i32) -> i32
  %b4 = buffer [2] seq %x {zz, Big = 1, alpha, initValues = [1, 2], _u, j = "q"} : i32
  // CHECK: return %[[B2]] : i32
  return %b2 : i32
}
