// The operand type mismatch is a plain error, without the operation prefix.
// RUN: not pulvo-opt %s 2>&1 | FileCheck %s

// CHECK: return-operand-type.mlir:[[@LINE+4]]:3: error: type of return operand 1 ('i8') doesn't match function result type ('i32'){{$}}
// CHECK-NOT: 'pulvo.return' op
// CHECK-NOT: error:
pulvo.func @f(%a: i32, %b: i8) -> (i32, i32) {
  return %a, %b : i32, i8
}
