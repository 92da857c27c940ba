// The property records of every operation survive a bytecode round trip.
// RUN: pulvo-opt %s --allow-unregistered-dialect --emit-bytecode | pulvo-opt --allow-unregistered-dialect --mlir-print-op-generic | FileCheck %s

// Only the members that are set come back: no empty arg_attrs or res_attrs.
// CHECK: "pulvo.func"() <{function_type = (i32) -> i32}> ({
// CHECK-NEXT: }) {argNames = ["in0"], resNames = ["out0"], sym_name = "plain"} : () -> ()
pulvo.func @plain(i32) -> i32

// CHECK: "pulvo.func"() <{arg_attrs = [{pulvo.a = 1 : i32}, {}], function_type = (i32, none) -> i32, res_attrs = [{pulvo.r}]}> ({
pulvo.func @attrs(%a: i32 {pulvo.a = 1 : i32}, %b: none) -> (i32 {pulvo.r}) {
  // CHECK: %[[I:.*]] = "pulvo.instance"(%{{.*}}) <{module = @plain}> {tag} : (i32) -> i32
  %r = instance @plain(%a) {tag} : (i32) -> i32
  // CHECK-NEXT: "pulvo.return"(%[[I]]) : (i32) -> ()
  return %r : i32
}

%c = "test.clock"() : () -> !murn.clock
%rst = "test.reset"() : () -> i1
%x = "test.channel"() : () -> !xal.channel<i32>
// CHECK: "pulvo.xal_instance"(%{{.*}}, %{{.*}}, %{{.*}}) <{instName = "inst", module = @plain}> : (!murn.clock, i1, !xal.channel<i32>) -> !xal.channel<i32>
%o = pulvo.xal_instance @plain "inst" clk %c rst %rst(%x) : (!xal.channel<i32>) -> !xal.channel<i32>
