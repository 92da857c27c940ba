// A bytecode record whose `function_type` slot holds an array fails the read
// with the reader's typed-attribute message.
//
// The record of the function is the last blob of the file, three one-byte
// varints: the optional `arg_attrs` (index with a presence flag), the
// required `function_type` (plain index) and the absent `res_attrs`. The
// patch points `function_type` at the `arg_attrs` array.
//
// RUN: pulvo-opt %s --strip-debuginfo --emit-bytecode -o %t.mlirbc
// RUN: pulvo-opt %t.mlirbc | FileCheck %s --check-prefix=GOOD
// RUN: %python -c "import sys; b = bytearray(open(sys.argv[1], 'rb').read()); assert b[-1] == 1 and b[-3] & 3 == 3 and b[-2] & 1 == 1; b[-2] = ((b[-3] >> 2) << 1) | 1; open(sys.argv[2], 'wb').write(b)" %t.mlirbc %t.bad.mlirbc
// RUN: not pulvo-opt %t.bad.mlirbc 2>&1 | FileCheck %s

// GOOD: pulvo.func @f(i32 {pulvo.a}, ...)
// CHECK: error: expected mlir::TypeAttr, but got: [{pulvo.a}]
pulvo.func @f(i32 {pulvo.a}) attributes {argNames = [], resNames = []}
