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
    legal.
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
