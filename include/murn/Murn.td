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
