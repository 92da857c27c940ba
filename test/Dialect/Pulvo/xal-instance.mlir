// RUN: pulvo-opt %s --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect | pulvo-opt --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect --mlir-print-op-generic | pulvo-opt --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect --emit-bytecode | pulvo-opt --allow-unregistered-dialect | FileCheck %s
// RUN: pulvo-opt %s --allow-unregistered-dialect --mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

pulvo.func @adder(i32, i32) -> i32
pulvo.func @sink(none)

// At module level, outside any function.
// CHECK: %[[C:.*]] = "test.clock"
// CHECK: %[[R:.*]] = "test.reset"
// CHECK: %[[A:.*]]:2 = "test.channels"
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a:2 = "test.channels"() : () -> (!xal.channel<i32>, !xal.channel<i32>)

// CHECK-NEXT: %{{.*}} = pulvo.xal_instance @adder "adder0" clk %[[C]] rst %[[R]](%[[A]]#0, %[[A]]#1) : (!xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>{{$}}
// GENERIC: "pulvo.xal_instance"(%{{.*}}, %{{.*}}, %{{.*}}#0, %{{.*}}#1) <{instName = "adder0", module = @adder}> : (!murn.clock, i1, !xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>
%o = pulvo.xal_instance @adder "adder0" clk %c rst %r(%a#0, %a#1)
    : (!xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>

// Discardable attributes are printed; entries named module or instName are
// the properties themselves and are never printed in the dictionary.
// CHECK: pulvo.xal_instance @sink "s1" clk %[[C]] rst %[[R]](%{{.*}}) {tag} : (!xal.channel<none>) -> (){{$}}
%n = "test.none"() : () -> !xal.channel<none>
pulvo.xal_instance @adder "s0" clk %c rst %r(%n) {tag, module = @sink, instName = "s1"}
    : (!xal.channel<none>) -> ()

// Inside a function as well.
// CHECK-LABEL: pulvo.func @top(
pulvo.func @top(%clk: !murn.clock, %rst: i1, %x: !xal.channel<i32>) -> !xal.channel<i32> {
  // CHECK-NEXT: %[[Y:.*]] = xal_instance @adder "a" clk %arg0 rst %arg1(%arg2, %arg2) : (!xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>
  %y = xal_instance @adder "a" clk %clk rst %rst(%x, %x) : (!xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>
  // CHECK-NEXT: return %[[Y]] : !xal.channel<i32>
  return %y : !xal.channel<i32>
}
