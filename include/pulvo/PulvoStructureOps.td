//===- PulvoStructureOps.td - Functions, returns, instances -*- tablegen -*-===//

#ifndef PULVO_STRUCTURE_OPS_TD
#define PULVO_STRUCTURE_OPS_TD

include "PulvoOpBase.td"

def FuncOp : Pulvo_Op<"func", [
    IsolatedFromAbove, Symbol, FunctionOpInterface,
    DeclareOpInterfaceMethods<RegionKindInterface>,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getDefaultDialect"]>,
    HasClock, FineGrainedDataflowRegionOpInterface]> {
  let summary = "An elastic dataflow circuit";
  let description = [{
    A named circuit with a function signature and one graph region, its body.
    The entry block arguments of the body are the circuit's inputs and the
    operands of its `pulvo.return` its outputs. A function without a body is
    external. Operations in the body are written without the `pulvo.` prefix,
    and a value may be used before the operation that defines it.

    Besides its signature a function carries the port names `argNames` and
    `resNames`, one string per input and per result. The parser fills them
    from the argument names (or `in0`, `in1`, ... when an argument has none)
    and with `out0`, `out1`, ... for the results, unless they are written.

    ```mlir
    pulvo.func @add(%a: i32, %b: i32, %ctrl: none) -> (i32, none) {
      ...
      return %sum, %done : i32, none
    }
    ```
  }];

  let arguments = (ins TypeAttrOf<FunctionType>:$function_type,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs);
  let regions = (region AnyRegion:$body);

  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "::mlir::FunctionType":$type,
                   CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$attrs)>
  ];

  let extraClassDeclaration = [{
    //===------------------------------------------------------------------===//
    // CallableOpInterface
    //===------------------------------------------------------------------===//

    /// The body region, also when it is empty.
    ::mlir::Region *getCallableRegion() { return &getBody(); }
    /// The inputs of the function type.
    ::llvm::ArrayRef<::mlir::Type> getArgumentTypes() {
      return getFunctionType().getInputs();
    }
    /// The results of the function type.
    ::llvm::ArrayRef<::mlir::Type> getResultTypes() {
      return getFunctionType().getResults();
    }

    //===------------------------------------------------------------------===//
    // FunctionOpInterface
    //===------------------------------------------------------------------===//

    ::llvm::LogicalResult verifyType();

    /// Completes `argNames` and `resNames` with "in<i>" and "out<i>" for
    /// every input and result that has no name yet.
    void resolveArgAndResNames();
  }];

  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def ReturnOp : Pulvo_Op<"return", [
    HasDataflowParent, Terminator, NamedIOInterface, ControlInterface]> {
  let summary = "Ends the body of a function";
  let description = [{
    The terminator of a `pulvo.func` body. Its operands are the function's
    outputs, one per result of the function type and of the same type.

    ```mlir
    return %a, %b : i32, i32
    ```
  }];

  let arguments = (ins Variadic<AnyNonTokenType>:$opOperands);

  // The generic forms add whatever result types they are given; the result
  // count trait then rejects them at verification.
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::mlir::ValueRange":$opOperands), [{
      $_state.addOperands(opOperands);
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes,
                   "::mlir::ValueRange":$operands,
                   CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$attributes), [{
      $_state.addOperands(operands);
      $_state.addAttributes(attributes);
      $_state.addTypes(resultTypes);
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes,
                   "::mlir::ValueRange":$operands,
                   "const Properties &":$properties,
                   CArg<"::llvm::ArrayRef<::mlir::NamedAttribute>", "{}">:$discardableAttributes), [{
      $_state.addOperands(operands);
      $_state.useProperties(const_cast<Properties &>(properties));
      $_state.addAttributes(discardableAttributes);
      $_state.addTypes(resultTypes);
    }]>
  ];

  let assemblyFormat = "attr-dict ($opOperands^ `:` type($opOperands))?";
  let hasVerifier = 1;
}

// The argument and result attributes that calls keep: none.
defvar Pulvo_NoArgAndResultAttrs = [{
    ::mlir::ArrayAttr getArgAttrsAttr() { return nullptr; }
    ::mlir::ArrayAttr getResAttrsAttr() { return nullptr; }
    void setArgAttrsAttr(::mlir::ArrayAttr) {}
    void setResAttrsAttr(::mlir::ArrayAttr) {}
    ::mlir::Attribute removeArgAttrsAttr() { return nullptr; }
    ::mlir::Attribute removeResAttrsAttr() { return nullptr; }

    /// The callee, `module`.
    ::mlir::CallInterfaceCallable getCallableForCallee() {
      return (*this)->getAttrOfType<::mlir::SymbolRefAttr>("module");
    }
    /// Sets `module` to the symbol reference held by `callee`; a nested
    /// reference, which `module` cannot hold, leaves it empty. A callee that
    /// holds a value instead changes nothing.
    void setCalleeFromCallable(::mlir::CallInterfaceCallable callee) {
      if (auto symbol = ::llvm::dyn_cast_if_present<::mlir::SymbolRefAttr>(callee))
        (*this)->setAttr("module", symbol);
    }
}];

def InstanceOp : Pulvo_Op<"instance", [
    HasDataflowParent, CallOpInterface, HasClock,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "An instance of a function in a dataflow graph";
  let description = [{
    Places one instance of the `pulvo.func` named by `module`. The operands
    are passed to the function's arguments and the results are its results.

    ```mlir
    %r = instance @adder(%a, %b, %ctl) : (i32, i32, none) -> i32
    ```
  }];

  let arguments = (ins FlatSymbolRefAttr:$module,
                       Variadic<AnyNonTokenType>:$opOperands);
  let results = (outs Variadic<AnyNonTokenType>);

  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "FuncOp":$func, "::mlir::ValueRange":$operands), [{
      $_state.addOperands(operands);
      $_state.getOrAddProperties<Properties>().module =
          ::mlir::FlatSymbolRefAttr::get(func.getNameAttr());
      $_state.addTypes(func.getFunctionType().getResults());
    }]>,
    OpBuilder<(ins "::mlir::SymbolRefAttr":$module,
                   "::mlir::TypeRange":$resultTypes,
                   "::mlir::ValueRange":$operands), [{
      $_state.addOperands(operands);
      $_state.getOrAddProperties<Properties>().module =
          ::llvm::dyn_cast_or_null<::mlir::FlatSymbolRefAttr>(module);
      $_state.addTypes(resultTypes);
      $_state.addTypes(::mlir::NoneType::get($_builder.getContext()));
    }]>,
    OpBuilder<(ins "::llvm::StringRef":$module,
                   "::mlir::TypeRange":$resultTypes,
                   "::mlir::ValueRange":$operands), [{
      build($_builder, $_state,
            ::mlir::SymbolRefAttr::get($_builder.getContext(), module),
            resultTypes, operands);
    }]>
  ];

  let extraClassDeclaration = Pulvo_NoArgAndResultAttrs # [{
    /// The signature implied by the operand and result types.
    ::mlir::FunctionType getModuleType();

    ::mlir::Operation::operand_range getArgOperands() {
      return getOpOperands();
    }
    ::mlir::MutableOperandRange getArgOperandsMutable() {
      return getOpOperandsMutable();
    }
  }];

  let assemblyFormat = [{
    $module `(` $opOperands `)` attr-dict `:` functional-type($opOperands, results)
  }];
}

// The record name places the operation in the dialect's registration order.
def E_XALInstanceOp : Pulvo_Op<"xal_instance", [
    CallOpInterface, HasClock,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "An instance of a function over channels";
  let description = [{
    A named instance (`instName`) of the `pulvo.func` named by `module`, whose
    inputs and outputs travel over `xal` channels. It takes a clock and a reset
    besides the channel operands, and may stand outside a function.

    ```mlir
    %o = pulvo.xal_instance @adder "adder0" clk %c rst %r(%a, %b)
        : (!xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>
    ```
  }];

  let arguments = (ins FlatSymbolRefAttr:$module, StrAttr:$instName,
                       Pulvo_ClockType:$clk, I1:$rst,
                       Variadic<Pulvo_ChannelType>:$opOperands);
  let results = (outs Variadic<Pulvo_ChannelType>);

  let skipDefaultBuilders = 1;
  let builders = !listconcat([
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes,
                   "::mlir::FlatSymbolRefAttr":$module,
                   "::mlir::StringAttr":$instName, "::mlir::Value":$clk,
                   "::mlir::Value":$rst, "::mlir::ValueRange":$opOperands), [{
      $_state.addOperands(clk);
      $_state.addOperands(rst);
      $_state.addOperands(opOperands);
      Properties &props = $_state.getOrAddProperties<Properties>();
      props.module = module;
      props.instName = instName;
      $_state.addTypes(resultTypes);
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$resultTypes, "::llvm::StringRef":$module,
                   "::llvm::StringRef":$instName, "::mlir::Value":$clk,
                   "::mlir::Value":$rst, "::mlir::ValueRange":$opOperands), [{
      build($_builder, $_state, resultTypes,
            ::mlir::FlatSymbolRefAttr::get($_builder.getContext(), module),
            $_builder.getStringAttr(instName), clk, rst, opOperands);
    }]>], Pulvo_PropertyBuilders);

  let extraClassDeclaration = Pulvo_NoArgAndResultAttrs # [{
    ::mlir::Operation::operand_range getArgOperands() {
      return getOpOperands();
    }
    ::mlir::MutableOperandRange getArgOperandsMutable() {
      return getOpOperandsMutable();
    }
  }];

  let assemblyFormat = [{
    $module $instName `clk` $clk `rst` $rst `(` $opOperands `)` attr-dict `:`
    functional-type($opOperands, results)
  }];
}

#endif // PULVO_STRUCTURE_OPS_TD
