//===- PulvoTypes.td - Type and attribute constraints ------*- tablegen -*-===//
//
// Constraints shared by the operations of the dialect.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_TYPES_TD
#define PULVO_TYPES_TD

include "mlir/IR/OpBase.td"
include "mlir/IR/BuiltinTypes.td"
include "mlir/IR/CommonAttrConstraints.td"

// Any type that can travel through a channel. The exclusion lives in one place,
// `korvu::pulvo::isNonTokenType`.
def AnyNonTokenType
    : Type<CPred<"::korvu::pulvo::isNonTokenType($_self)">,
           "any non-token type">;

def Pulvo_ClockType
    : Type<CPred<"::llvm::isa<::korvu::murn::ClockType>($_self)">,
           "A type for clock-carrying wires", "::korvu::murn::ClockType"> {
  let builderCall = "$_builder.getType<::korvu::murn::ClockType>()";
}

def Pulvo_ChannelType
    : Type<CPred<"::llvm::isa<::korvu::xal::ChannelType>($_self)">,
           "an XAL channel", "::korvu::xal::ChannelType">;

def Pulvo_TupleType : Type<Builtin_Tuple.predicate, Builtin_Tuple.summary,
                           "::mlir::TupleType">;

def Pulvo_NonTokenMemRef : MemRefOf<[AnyNonTokenType]>;

def MemRefTypeAttr
    : TypeAttrBase<"::mlir::MemRefType", "memref type attribute"> {
  let constBuilderCall = "::mlir::TypeAttr::get($0)";
}

#endif // PULVO_TYPES_TD
