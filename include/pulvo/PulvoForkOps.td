//===- PulvoForkOps.td - Forks and lazy forks --------------*- tablegen -*-===//

#ifndef PULVO_FORK_OPS_TD
#define PULVO_FORK_OPS_TD

include "PulvoOpBase.td"

// The shape, syntax and builders shared by the fork and the lazy fork: one
// operand, replicated onto any number of results of the operand's type.
class Pulvo_ForkLikeOp<string mnemonic, list<Trait> traits = []>
    : Pulvo_Op<mnemonic, traits> {
  let arguments = (ins AnyNonTokenType:$operand);
  let results = (outs Variadic<AnyNonTokenType>:$results);

  let builders = [
    OpBuilder<(ins "::mlir::Value":$operand, "unsigned":$size), [{
      $_state.addOperands(operand);
      $_state.addTypes(::llvm::SmallVector<::mlir::Type, 4>(
          size, operand.getType()));
    }]>
  ];

  let hasCustomAssemblyFormat = 1;
}

def ForkOp : Pulvo_ForkLikeOp<"fork", [
    HasDataflowParent, Pure, HasClock, SameOperandsAndResultType,
    DeclareOpInterfaceMethods<SOSTInterface, ["getSize"]>,
    DeclareOpInterfaceMethods<ExecutableOpInterface>, DeclareOpInterfaceMethods<GeneralOpInterface>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Replicates a token onto several channels";
  let description = [{
    Copies the token of its input channel to every output channel. The size
    in brackets is the number of results, all of the operand's type.

    ```mlir
    %r:2 = fork [2] %x : i32
    ```
  }];

  let hasCanonicalizer = 1;
}

def LazyForkOp : Pulvo_ForkLikeOp<"lazy_fork", [
    HasDataflowParent, Pure, SameOperandsAndResultType,
    DeclareOpInterfaceMethods<SOSTInterface, ["getSize", "sostIsControl"]>,
    NamedIOInterface, ControlInterface]> {
  let summary = "Replicates a token onto several channels at once";
  let description = [{
    The lazy variant of `fork`, with the same form. It is control when its
    data type is `none` or when it is fed by the data result of a
    `control_merge`.

    ```mlir
    %r:2 = lazy_fork [2] %x : i32
    ```
  }];
}

#endif // PULVO_FORK_OPS_TD
