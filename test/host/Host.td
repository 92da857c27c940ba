// The host's dialect: one operation that carries pulvo's interfaces.

include "mlir/IR/OpBase.td"
include "PulvoInterfaces.td"

def Host_Dialect : Dialect {
  let name = "host";
  let cppNamespace = "::host";
}

def Host_DelayOp : Op<Host_Dialect, "delay", [HasClock, SOSTInterface]> {
  let arguments = (ins AnyType:$input);
  let results = (outs AnyType:$output);
}
