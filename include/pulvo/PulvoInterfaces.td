//===- PulvoInterfaces.td - Interfaces and traits ----------*- tablegen -*-===//

#ifndef PULVO_INTERFACES_TD
#define PULVO_INTERFACES_TD

include "mlir/IR/OpBase.td"

def FineGrainedDataflowRegionOpInterface
    : OpInterface<"FineGrainedDataflowRegionOpInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    Marks an operation whose region holds an elastic dataflow graph. The
    interface has no methods: implementing it is the whole information. In
    this library `pulvo.func` implements it.

    The operations that carry the trait `HasDataflowParent` must stand
    directly in a region of an operation that implements this interface;
    otherwise they fail verification with "expects parent op to be of the
    interface parent type required by the given op type". The check runs
    after the operand and result counts are checked and before the types,
    attributes and properties are.
  }];
}

// Confines an operation to the region of an operation with the given
// interface. Structural, so it is verified before the generated invariants.
// The C++ trait is mlir::OpTrait::HasParentInterface<Interface>::Impl.
class HasParentInterface<string interface>
    : ParamNativeOpTrait<"HasParentInterface", interface>, StructuralOpTrait;

def HasDataflowParent
    : HasParentInterface<"::korvu::pulvo::FineGrainedDataflowRegionOpInterface">;

// Marks operations whose hardware port lists get clock and reset inputs
// (mlir::OpTrait::HasClock, without members or verifier).
def HasClock : NativeOpTrait<"HasClock">;

def ControlInterface : OpInterface<"ControlInterface"> {
  let cppNamespace = "::korvu::pulvo";
  let description = [{
    Whether an operation counts as a control operation: by a rule of its own,
    or by the default rule (a SOST operation whose `sostIsControl` says so,
    by default one whose data type is `none`). Nothing inside the library
    asks; passes do.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns true if the operation is a control operation.

        By default `isControlOpImpl`: the operation's `sostIsControl` if it
        implements `SOSTInterface`, false otherwise.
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

    The interface verifies that the size is at least 1 and that every
    operand has the data type.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the data type of the operation.

        By default the type of operand 0, or a null type for an operation
        without operands.
      }], "::mlir::Type", "getDataType", (ins), [{}], [{
        ::mlir::Operation *op = $_op.getOperation();
        return op->getNumOperands() ? op->getOperand(0).getType()
                                    : ::mlir::Type();
      }]>,
    InterfaceMethod<[{
        Returns the size of the operation.

        By default the number of operands.
      }], "unsigned", "getSize", (ins), [{}], [{
        return $_op.getOperation()->getNumOperands();
      }]>,
    InterfaceMethod<[{
        Returns true if the data of the operation counts as control.

        By default true exactly when `getDataType` gives the builtin `none`
        type. `pulvo.br` and `pulvo.lazy_fork` also count an operand that is
        the data result of a `pulvo.control_merge`.
      }], "bool", "sostIsControl", (ins), [{}], [{
        return ::llvm::isa_and_nonnull<::mlir::NoneType>($_op.getDataType());
      }]>,
    InterfaceMethod<[{
        Prints the body shared by SOST operations: an optional size in square
        brackets, the operands, the attribute dictionary and the data type.

        By default writes ` [size]` when `explicitSize` is true, then a blank,
        the operands separated by `, `, the attribute dictionary (nothing
        elided), ` : ` and the data type.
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
    operations become hardware modules: `getPortInfoForOpTypes` names the
    module's ports after them. An operation that carries the trait
    `HasClock` gets two more inputs in that port list, "clock" (of type
    `!murn.clock`) and "reset" (`i1`), after its own inputs.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the name of operand `idx`.

        By default "in" followed by `idx` in decimal (`in0`, `in1`, ...);
        the index is not checked against the number of operands.
      }], "std::string", "getOperandName", (ins "unsigned":$idx), [{}], [{
        return "in" + std::to_string(idx);
      }]>,
    InterfaceMethod<[{
        Returns the name of result `idx`.

        By default "out" followed by `idx` in decimal (`out0`, `out1`, ...);
        the index is not checked against the number of results.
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

    The interface verifies that there is at least one data operand and that
    every data operand has the type of result 0.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the data operands of the operation: all operands of
        `pulvo.merge` and `pulvo.control_merge`, the operands after the
        select of `pulvo.mux`.
      }], "::mlir::OperandRange", "getDataOperands", (ins)>
  ];
  let verify = [{
    return ::korvu::pulvo::detail::verifyMergeLikeOpInterface($_op);
  }];
}

#endif // PULVO_INTERFACES_TD
