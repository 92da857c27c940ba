//===- PulvoInterfaces.td - Interfaces and traits ----------*- tablegen -*-===//

#ifndef PULVO_INTERFACES_TD
#define PULVO_INTERFACES_TD

include "mlir/IR/OpBase.td"

def FineGrainedDataflowRegionOpInterface
    : OpInterface<"FineGrainedDataflowRegionOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    Marks an operation whose region holds an elastic dataflow graph. The
    interface has no methods: implementing it is the whole information.
  }];
}

// Confines an operation to the region of an operation with the given
// interface. Structural, so it is verified before the generated invariants.
class HasParentInterface<string interface>
    : ParamNativeOpTrait<"HasParentInterface", interface>, StructuralOpTrait;

def HasDataflowParent
    : HasParentInterface<"::korvu::pulvo::FineGrainedDataflowRegionOpInterface">;

// Marks operations whose hardware port lists get clock and reset inputs.
def HasClock : NativeOpTrait<"HasClock">;

def ControlInterface : OpInterface<"ControlInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    Whether an operation counts as a control operation: by a rule of its own,
    or by the default rule (a SOST operation whose data type is `none`).
  }];
  let methods = [
    InterfaceMethod<[{
        Returns true if the operation is a control operation.
      }], "bool", "isControl", (ins), [{}], [{
        return ::korvu::pulvo::isControlOpImpl($_op);
      }]>
  ];
}

def SOSTInterface : OpInterface<"SOSTInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    An operation with a single data type, carried by all its operands, and a
    size (by default its number of operands).
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the data type of the operation.
      }], "::mlir::Type", "getDataType", (ins), [{}], [{
        ::mlir::Operation *op = $_op.getOperation();
        return op->getNumOperands() ? op->getOperand(0).getType()
                                    : ::mlir::Type();
      }]>,
    InterfaceMethod<[{
        Returns the size of the operation.
      }], "unsigned", "getSize", (ins), [{}], [{
        return $_op.getOperation()->getNumOperands();
      }]>,
    InterfaceMethod<[{
        Returns true if the data type of the operation is `none`.
      }], "bool", "sostIsControl", (ins), [{}], [{
        return ::llvm::isa_and_nonnull<::mlir::NoneType>($_op.getDataType());
      }]>,
    InterfaceMethod<[{
        Prints the body shared by SOST operations: an optional size in square
        brackets, the operands, the attribute dictionary and the data type.
      }], "void", "sostPrint",
      (ins "::mlir::OpAsmPrinter &":$printer, "bool":$explicitSize), [{}], [{
        if (explicitSize)
          printer << " [" << $_op.getSize() << "]";
        printer << " ";
        printer << $_op.getOperation()->getOperands();
        printer.printOptionalAttrDict($_op.getOperation()->getAttrs());
        printer << " : " << $_op.getDataType();
      }]>
  ];
  let verify = [{
    return ::korvu::pulvo::detail::verifySOSTInterface($_op);
  }];
}

def NamedIOInterface : OpInterface<"NamedIOInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    The port name of each operand and result of an operation, used when
    operations become hardware modules.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the name of operand `idx`.
      }], "std::string", "getOperandName", (ins "unsigned":$idx), [{}], [{
        return "in" + std::to_string(idx);
      }]>,
    InterfaceMethod<[{
        Returns the name of result `idx`.
      }], "std::string", "getResultName", (ins "unsigned":$idx), [{}], [{
        return "out" + std::to_string(idx);
      }]>
  ];
}

def MergeLikeOpInterface : OpInterface<"MergeLikeOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    A merge-like operation: its data operands all carry the type of its first
    result.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the data operands of the operation.
      }], "::mlir::OperandRange", "getDataOperands", (ins)>
  ];
  let verify = [{
    return ::korvu::pulvo::detail::verifyMergeLikeOpInterface($_op);
  }];
}

#endif // PULVO_INTERFACES_TD
