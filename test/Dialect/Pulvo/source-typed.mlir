// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s | not pulvo-opt 2>&1 | FileCheck %s --check-prefix=REPARSE

// A source of a type other than none verifies, but its custom form does not
// carry the type: read back, it is a source of none, which no longer matches
// its user.

// CHECK-LABEL: pulvo.func @typed_source
// CHECK: %[[S:[0-9]+]] = source{{$}}
// CHECK: sink %[[S]] : i32
// GENERIC: "pulvo.source"() : () -> i32
// REPARSE: error: use of value '%0' expects different type than prior uses: 'i32' vs 'none'
pulvo.func @typed_source() {
  %s = "pulvo.source"() : () -> i32
  "pulvo.sink"(%s) : (i32) -> ()
  return
}
