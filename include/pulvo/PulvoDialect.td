//===- PulvoDialect.td - The pulvo dialect definition ------*- tablegen -*-===//

#ifndef PULVO_DIALECT_TD
#define PULVO_DIALECT_TD

include "mlir/IR/OpBase.td"
include "mlir/IR/AttrTypeBase.td"

def Pulvo_Dialect : Dialect {
  let name = "pulvo";
  let cppNamespace = "::korvu::pulvo";
  let summary = "Elastic (latency-insensitive) dataflow circuits";
  let description = [{
    The `pulvo` dialect models elastic dataflow circuits. Inside a
    `pulvo.func` every value is a channel holding at most one token at a time
    and every operation is a circuit element (fork, join, merge, multiplexer,
    branch, buffer, memory, ...) that fires when the tokens it needs are
    present. The body of a function is a graph region, so feedback loops are
    legal. Loading the dialect loads the `xal` (channels) and `murn` (clocks)
    dialects with it.

    Two traits of the dialect appear in the trait lists of its operations:

    - `HasDataflowParent` (`mlir::OpTrait::HasParentInterface` of
      `FineGrainedDataflowRegionOpInterface`): the operation must stand
      directly in a region of an operation that implements
      `FineGrainedDataflowRegionOpInterface`, which in this library is
      `pulvo.func`. The check runs after the operand and result counts are
      checked and before the types, attributes and properties are, and fails
      with "expects parent op to be of the interface parent type required by
      the given op type". Every operation but `pulvo.func` and
      `pulvo.xal_instance` carries it.
    - `HasClock` (`mlir::OpTrait::HasClock`): a marker without checks. The
      hardware port list that `getPortInfoForOpTypes` makes for an operation
      with this trait gets the inputs "clock" (`!murn.clock`) and "reset"
      (`i1`) after the operation's own inputs.
  }];
  let dependentDialects = ["::korvu::xal::XALDialect", "::korvu::murn::MurnDialect"];
  let hasConstantMaterializer = 0;
  let extraClassDeclaration = [{
    /// Parses the body of a `#pulvo<...>` attribute.
    ::mlir::Attribute parseAttribute(::mlir::DialectAsmParser &parser,
                                     ::mlir::Type type) const override;
    /// Prints the body of a `#pulvo<...>` attribute.
    void printAttribute(::mlir::Attribute attr,
                        ::mlir::DialectAsmPrinter &printer) const override;

  private:
    void registerAttributes();
  }];
}

// Base class of every operation of the dialect.
class Pulvo_Op<string mnemonic, list<Trait> traits = []>
    : Op<Pulvo_Dialect, mnemonic, traits>;

#endif // PULVO_DIALECT_TD
