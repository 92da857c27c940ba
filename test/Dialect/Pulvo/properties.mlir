// Conversion of the generic form's properties into the property records.
// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --mlir-print-op-generic | FileCheck %s

// Entries with other names are ignored; the absent optional properties stay
// absent.
// CHECK: "pulvo.func"() <{function_type = () -> ()}> ({
// CHECK-NEXT: }) {argNames = [], resNames = [], sym_name = "f"} : () -> ()
"pulvo.func"() <{function_type = () -> (), unknown = 1}> ({}) {sym_name = "f", argNames = [], resNames = []} : () -> ()

// -----

// expected-error @+1 {{invalid properties "x" for op pulvo.func: expected DictionaryAttr to set properties}}
"pulvo.func"() <"x"> ({}) {sym_name = "f"} : () -> ()

// -----

// expected-error @+1 {{invalid properties {function_type = "x"} for op pulvo.func: Invalid attribute `function_type` in property conversion: "x"}}
"pulvo.func"() <{function_type = "x"}> ({}) {sym_name = "f"} : () -> ()

// -----

// Properties are converted in property order: arg_attrs first.
// expected-error @+1 {{Invalid attribute `arg_attrs` in property conversion: {}}}
"pulvo.func"() <{function_type = "x", arg_attrs = {}}> ({}) {sym_name = "f"} : () -> ()

// -----

// expected-error @+1 {{Invalid attribute `res_attrs` in property conversion: 1 : i64}}
"pulvo.func"() <{function_type = () -> (), res_attrs = 1}> ({}) {sym_name = "f"} : () -> ()

// -----

// A dictionary without the required entry converts; the invariant check
// reports the missing property.
// expected-error @+1 {{'pulvo.func' op requires attribute 'function_type'}}
"pulvo.func"() <{unknown = 1}> ({}) {sym_name = "f"} : () -> ()

// -----

pulvo.func @f() {
  // expected-error @+1 {{invalid properties {module = "f"} for op pulvo.instance: Invalid attribute `module` in property conversion: "f"}}
  "pulvo.instance"() <{module = "f"}> : () -> ()
  return
}

// -----

// An operation without a property record takes no properties.
pulvo.func @f() {
  // expected-error @+1 {{invalid properties {} for op pulvo.return: this operation does not support properties}}
  "pulvo.return"() <{}> : () -> ()
}
