//===- Murn.td - The murn sequential-logic dialect ---------*- tablegen -*-===//
//
// A small sequential-logic dialect providing the clock type `!murn.clock`.
//
//===----------------------------------------------------------------------===//

#ifndef MURN_TD
#define MURN_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/DialectBase.td"

def Murn_Dialect : Dialect {
  let name = "murn";
  let cppNamespace = "::korvu::murn";
  let summary = "Sequential logic";
  let description = [{
    The `murn` dialect provides the clock type `!murn.clock`. Loading the
    `pulvo` dialect loads `murn` with it. The clock type is the type of the
    clock operand of `pulvo.xal_instance` and of the "clock" input that the
    hardware port lists of clocked `pulvo` operations get.
  }];
  let useDefaultTypePrinterParser = 1;
}

def Murn_ClockType : TypeDef<Murn_Dialect, "Clock"> {
  let mnemonic = "clock";
  let summary = "A type for clock-carrying wires";
  let description = [{
    The type of a clock signal. It has no parameters: a context holds a single
    instance of it.
  }];
}

#endif // MURN_TD
