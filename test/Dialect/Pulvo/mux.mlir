// RUN: pulvo-opt %s | FileCheck %s
// RUN: pulvo-opt %s | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC
// RUN: pulvo-opt %s --mlir-print-op-generic | pulvo-opt | FileCheck %s
// RUN: pulvo-opt %s --emit-bytecode | pulvo-opt | FileCheck %s

// CHECK-LABEL: pulvo.func @muxes(
// CHECK-SAME: %[[S:[^:]*]]: i1, %[[I:[^:]*]]: index, %[[A:[^:]*]]: i32, %[[B:[^:]*]]: i32, %[[C:[^:]*]]: i32, %[[N:[^:]*]]: none
pulvo.func @muxes(%s: i1, %i: index, %a: i32, %b: i32, %c: i32, %n: none,
                  %z: i0, %s2: si2, %u2: ui2, %w: i65) -> (i32) {
  // CHECK-NEXT: %[[M:.*]] = mux %[[S]] [%[[A]], %[[B]]] : i1, i32
  %m = mux %s [%a, %b] : i1, i32
  // CHECK-NEXT: mux %[[I]] [%[[A]], %[[B]], %[[C]]] {tag = "x"} : index, i32
  %m2 = mux %i [%a, %b, %c] {tag = "x"} : index, i32
  // CHECK-NEXT: mux %[[S]] [%[[N]], %[[N]]] : i1, none
  %ctl = mux %s [%n, %n] : i1, none
  // CHECK-NEXT: mux %{{.*}} [%[[A]]] : i0, i32
  %m0 = mux %z [%a] : i0, i32
  // Signed and unsigned selects count by their width.
  // CHECK-NEXT: mux %{{.*}} [%[[A]], %[[B]], %[[C]], %[[A]]] : si2, i32
  %ms = mux %s2 [%a, %b, %c, %a] : si2, i32
  // CHECK-NEXT: mux %{{.*}} [%[[A]], %[[B]], %[[C]], %[[A]]] : ui2, i32
  %mu = mux %u2 [%a, %b, %c, %a] : ui2, i32
  // CHECK-NEXT: mux %{{.*}} [%[[A]], %[[B]], %[[C]]] : i65, i32
  %mw = mux %w [%a, %b, %c] : i65, i32
  // Result numbers are accepted, for the select as for the data.
  // CHECK-NEXT: %[[R:.*]], %[[X:.*]] = control_merge
  // CHECK-NEXT: mux %[[X]] [%[[R]], %[[M]]] : i1, i32
  %cm:2 = control_merge %a, %b : i32, i1
  %mm = mux %cm#1 [%cm#0, %m] : i1, i32
  return %mm : i32
}

// GENERIC: "pulvo.mux"(%{{.*}}, %{{.*}}, %{{.*}}) : (i1, i32, i32) -> i32
// GENERIC: "pulvo.mux"(%{{.*}}, %{{.*}}, %{{.*}}, %{{.*}}) {tag = "x"} : (index, i32, i32, i32) -> i32
