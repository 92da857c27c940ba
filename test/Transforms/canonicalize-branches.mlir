// RUN: pulvo-opt %s --canonicalize="test-convergence max-num-rewrites=1000" --split-input-file | FileCheck %s

// Every branch is replaced by its operand, chains of them included; a
// conditional branch stays.
// CHECK-LABEL: pulvo.func @branches(
// CHECK-SAME: %[[X:[a-z0-9]+]]: i32, %[[N:[a-z0-9]+]]: none, %[[C:[a-z0-9]+]]: i1
// CHECK-NEXT: %[[T:.+]], %[[F:.+]] = cond_br %[[C]], %[[X]] : i32
// CHECK-NEXT: return %[[X]], %[[N]], %[[T]], %[[F]] : i32, none, i32, i32
pulvo.func @branches(%x: i32, %n: none, %c: i1) -> (i32, none, i32, i32) {
  %y = br %x : i32
  %z = br %y {tag} : i32
  %m = br %n : none
  %t, %f = cond_br %c, %z : i32
  return %z, %m, %t, %f : i32, none, i32, i32
}

// -----

// A branch in a feedback loop goes; one that reads its own result stays.
// CHECK-LABEL: pulvo.func @loops(
// CHECK-SAME: %[[C:[a-z0-9]+]]: i1
// CHECK-NEXT: %[[T:.+]], %[[F:.+]] = cond_br %[[C]], %[[T]] : i32
// CHECK-NEXT: %[[S:.+]] = br %[[S]] : i32
// CHECK-NEXT: return %[[F]], %[[S]] : i32, i32
pulvo.func @loops(%c: i1) -> (i32, i32) {
  %t, %f = cond_br %c, %b : i32
  %b = br %t : i32
  %s = br %s : i32
  return %f, %s : i32, i32
}
