// RUN: pulvo-opt %s -split-input-file -verify-diagnostics

// expected-error @+1 {{expected non-empty function body}}
pulvo.func @f() {}

// -----

// expected-error @+1 {{expected valid '@'-identifier for symbol name}}
pulvo.func f()

// -----

// expected-error @+1 {{attribute 'function_type' occurs more than once in the attribute list}}
pulvo.func @f() attributes {function_type = () -> ()}

// -----

// The invariant check: the required property first, then its constraint and
// those of the attribute arrays.

// expected-error @+1 {{'pulvo.func' op requires attribute 'function_type'}}
"pulvo.func"() ({}) {sym_name = "f", argNames = [], resNames = []} : () -> ()

// -----

// expected-error @+1 {{'pulvo.func' op attribute 'function_type' failed to satisfy constraint: type attribute of function type}}
"pulvo.func"() <{function_type = i32}> ({
^bb0:
  "pulvo.return"() : () -> ()
}) {sym_name = "f", argNames = [], resNames = []} : () -> ()

// -----

// expected-error @+1 {{'pulvo.func' op attribute 'arg_attrs' failed to satisfy constraint: Array of dictionary attributes}}
"pulvo.func"() <{function_type = (i32) -> (), arg_attrs = ["s"]}> ({}) {sym_name = "f"} : () -> ()

// -----

// expected-error @+1 {{'pulvo.func' op attribute 'res_attrs' failed to satisfy constraint: Array of dictionary attributes}}
"pulvo.func"() <{function_type = () -> i32, res_attrs = [1]}> ({}) {sym_name = "f"} : () -> ()

// -----

// The invariant check runs before the symbol checks.
// expected-error @+1 {{'pulvo.func' op attribute 'function_type' failed to satisfy constraint: type attribute of function type}}
"pulvo.func"() <{function_type = i32}> ({}) : () -> ()

// -----

// expected-error @+1 {{'pulvo.func' op requires string attribute 'sym_name'}}
"pulvo.func"() <{function_type = (i32) -> (), arg_attrs = [{}, {}]}> ({}) : () -> ()

// -----

pulvo.func @outer() {
  // expected-error @+1 {{'pulvo.func' op symbol's parent must have the SymbolTable trait}}
  func @inner()
  return
}

// -----

// The function checks: attribute arrays against the signature, then the body.

// expected-error @+1 {{'pulvo.func' op expects argument attribute array to have the same number of elements as the number of function arguments, got 1, but expected 2}}
"pulvo.func"() <{function_type = (i32, i32) -> (), arg_attrs = [{}]}> ({}) {sym_name = "f"} : () -> ()

// -----

// expected-error @+1 {{'pulvo.func' op expects result attribute array to have the same number of elements as the number of function results, got 0, but expected 1}}
"pulvo.func"() <{function_type = () -> i32, res_attrs = []}> ({}) {sym_name = "f"} : () -> ()

// -----

// The entry block is checked before the name arrays.
// expected-error @+1 {{'pulvo.func' op entry block must have 1 arguments to match function signature}}
"pulvo.func"() <{function_type = (i32) -> ()}> ({
^bb0:
  "pulvo.return"() : () -> ()
}) {sym_name = "f"} : () -> ()

// -----

// expected-error @+1 {{'pulvo.func' op type of entry block argument #1('i64') must match the type of the corresponding argument in function signature('i32')}}
"pulvo.func"() <{function_type = (i32, i32) -> ()}> ({
^bb0(%a: i32, %b: i64):
  "pulvo.return"() : () -> ()
}) {sym_name = "f", argNames = ["a", "b"], resNames = []} : () -> ()

// -----

// The name arrays of a function with a body.

// expected-error @+1 {{'pulvo.func' op attribute 'argNames' has 1 entries but is expected to have 2.}}
pulvo.func @f(%a: i32, %b: i32) attributes {argNames = ["a"]} {
  return
}

// -----

// expected-error @+1 {{'pulvo.func' op attribute 'resNames' has 2 entries but is expected to have 1.}}
pulvo.func @f(%a: i32) -> i32 attributes {resNames = ["x", "y"]} {
  return %a : i32
}

// -----

// expected-error @+1 {{'pulvo.func' op expected all entries in attribute 'argNames' to be strings.}}
pulvo.func @f(%a: i32, %b: i32) attributes {argNames = ["a", 1]} {
  return
}

// -----

// expected-error @+1 {{'pulvo.func' op expected attribute 'resNames'.}}
pulvo.func @f(%a: i32) -> i32 attributes {resNames = "out0"} {
  return %a : i32
}

// -----

// expected-error @+1 {{'pulvo.func' op expected attribute 'argNames'.}}
"pulvo.func"() <{function_type = (i32) -> ()}> ({
^bb0(%a: i32):
  "pulvo.return"() : () -> ()
}) {sym_name = "f", resNames = []} : () -> ()

// -----

// argNames is checked before resNames.
// expected-error @+1 {{'pulvo.func' op attribute 'argNames' has 0 entries but is expected to have 1.}}
pulvo.func @f(%a: i32) -> i32 attributes {argNames = [], resNames = []} {
  return %a : i32
}

// -----

// An external function's names are not checked.
pulvo.func @ext(i32, i32) -> i32 attributes {argNames = [1], resNames = []}

// -----

// A memref argument must be used by an external memory.

// expected-error @+1 {{'pulvo.func' op expected that block argument #1 is used by an 'extmemory' operation}}
pulvo.func @f(%a: i32, %m: memref<4xi32>) {
  return
}

// -----

// expected-error @+1 {{'pulvo.func' op expected that block argument #0 is used by an 'extmemory' operation}}
pulvo.func @f(%m: memref<4xi32>) -> memref<4xi32> {
  return %m : memref<4xi32>
}

// -----

// Unused arguments of other types, and memref arguments of an external
// function, are fine.
pulvo.func @f(%a: i32, %b: none) {
  return
}
pulvo.func @g(memref<4xi32>)
