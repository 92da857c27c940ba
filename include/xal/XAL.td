//===- XAL.td - The xal channel dialect --------------------*- tablegen -*-===//
//
// A small channel dialect: a value of `!xal.channel<T>` carries tokens of type
// T over a latency-insensitive (valid/ready) channel.
//
//===----------------------------------------------------------------------===//

#ifndef XAL_TD
#define XAL_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/DialectBase.td"

def XAL_Dialect : Dialect {
  let name = "xal";
  let cppNamespace = "::korvu::xal";
  let summary = "Latency-insensitive channels";
  let description = [{
    The `xal` dialect provides the channel type: a value of
    `!xal.channel<T>` carries tokens of type `T` over a latency-insensitive
    (valid/ready) channel. Loading the `pulvo` dialect loads `xal` with it.
    Channels are the port types of the hardware modules that `pulvo`'s
    lowering support describes, and the types of the results of
    `pulvo.xal_instance` and of its operands after the clock and the reset.
  }];
  let useDefaultTypePrinterParser = 1;
}

def XAL_ChannelType : TypeDef<XAL_Dialect, "Channel"> {
  let mnemonic = "channel";
  let summary = "an XAL channel";
  let description = [{
    A latency-insensitive channel carrying values of the inner type, for
    example `!xal.channel<i32>`.
  }];
  let parameters = (ins "::mlir::Type":$inner);
  let assemblyFormat = "`<` $inner `>`";
  let builders = [
    TypeBuilderWithInferredContext<(ins "::mlir::Type":$inner), [{
      return $_get(inner.getContext(), inner);
    }]>
  ];
  let skipDefaultBuilders = 0;
}

#endif // XAL_TD
