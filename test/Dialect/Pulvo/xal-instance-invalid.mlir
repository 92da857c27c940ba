// RUN: pulvo-opt %s -split-input-file -verify-diagnostics --allow-unregistered-dialect

// The operand count is checked before the properties.
%c = "test.clock"() : () -> !murn.clock
// expected-error @+1 {{'pulvo.xal_instance' op expected 2 or more operands, but found 1}}
"pulvo.xal_instance"(%c) : (!murn.clock) -> ()

// -----

"pulvo.xal_instance"() <{module = @f, instName = "i"}> : () -> ()
// expected-error @-1 {{'pulvo.xal_instance' op expected 2 or more operands, but found 0}}

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{'pulvo.xal_instance' op requires attribute 'instName'}}
"pulvo.xal_instance"(%c, %r) : (!murn.clock, i1) -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{'pulvo.xal_instance' op requires attribute 'module'}}
"pulvo.xal_instance"(%c, %r) <{instName = "i"}> : (!murn.clock, i1) -> ()

// -----

// Property conversion: instName is converted before module.
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{Invalid attribute `instName` in property conversion: 1 : i64}}
"pulvo.xal_instance"(%c, %r) <{instName = 1, module = "f"}> : (!murn.clock, i1) -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{Invalid attribute `module` in property conversion: @a::@b}}
"pulvo.xal_instance"(%c, %r) <{instName = "i", module = @a::@b}> : (!murn.clock, i1) -> ()

// -----

// Operand and result types, in order.
%c = "test.clock"() : () -> i32
%r = "test.reset"() : () -> i8
// expected-error @+1 {{'pulvo.xal_instance' op operand #0 must be A type for clock-carrying wires, but got 'i32'}}
"pulvo.xal_instance"(%c, %r) <{instName = "i", module = @f}> : (i32, i8) -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i8
// expected-error @+1 {{'pulvo.xal_instance' op operand #1 must be 1-bit signless integer, but got 'i8'}}
"pulvo.xal_instance"(%c, %r) <{instName = "i", module = @f}> : (!murn.clock, i8) -> ()

// -----

pulvo.func @f(i32, i32) -> i32
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
%b = "test.value"() : () -> i32
// expected-error @+1 {{'pulvo.xal_instance' op operand #3 must be variadic of an XAL channel, but got 'i32'}}
%o = "pulvo.xal_instance"(%c, %r, %a, %b) <{instName = "i", module = @f}> : (!murn.clock, i1, !xal.channel<i32>, i32) -> !xal.channel<i32>

// -----

pulvo.func @f(i32) -> (i32, i32)
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
// expected-error @+1 {{'pulvo.xal_instance' op result #1 must be variadic of an XAL channel, but got 'i32'}}
%o:2 = "pulvo.xal_instance"(%c, %r, %a) <{instName = "i", module = @f}> : (!murn.clock, i1, !xal.channel<i32>) -> (!xal.channel<i32>, i32)

// -----

// The declared syntax.

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{expected 'clk'}}
pulvo.xal_instance @f "i" %c rst %r() : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{expected 'rst'}}
pulvo.xal_instance @f "i" clk %c %r() : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{invalid kind of attribute specified}}
pulvo.xal_instance "f" "i" clk %c rst %r() : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{invalid kind of attribute specified}}
pulvo.xal_instance @f @i clk %c rst %r() : () -> ()

// -----

// The dictionary is checked in property order: instName, then module.
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{'pulvo.xal_instance' op attribute 'instName' failed to satisfy constraint: string attribute}}
pulvo.xal_instance @f "i" clk %c rst %r() {module = "f", instName = 1} : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{'pulvo.xal_instance' op attribute 'module' failed to satisfy constraint: flat symbol reference attribute}}
pulvo.xal_instance @f "i" clk %c rst %r() {module = "f"} : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
// expected-error @+1 {{number of operands and types do not match: got 1 operands and 2 types}}
pulvo.xal_instance @f "i" clk %c rst %r(%a) : (!xal.channel<i32>, !xal.channel<i32>) -> ()

// -----

// The clock operand is resolved with the clock type, the reset with i1.
%c = "test.clock"() : () -> i1
%r = "test.reset"() : () -> i1
// expected-note @-2 {{prior use here}}
// expected-error @+1 {{use of value '%c' expects different type than prior uses: '!murn.clock' vs 'i1'}}
pulvo.xal_instance @f "i" clk %c rst %r() : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i8
// expected-note @-1 {{prior use here}}
// expected-error @+1 {{use of value '%r' expects different type than prior uses: 'i1' vs 'i8'}}
pulvo.xal_instance @f "i" clk %c rst %r() : () -> ()

// -----

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{invalid kind of type specified}}
pulvo.xal_instance @f "i" clk %c rst %r() : i32

// -----

// Symbol uses.

%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{'pulvo.xal_instance' op 'nope' does not reference a valid pulvo function}}
pulvo.xal_instance @nope "i" clk %c rst %r() : () -> ()

// -----

module @other {
}
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
// expected-error @+1 {{'pulvo.xal_instance' op 'other' does not reference a valid pulvo function}}
pulvo.xal_instance @other "i" clk %c rst %r() : () -> ()

// -----

pulvo.func @f(i32, i32) -> i32
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
// expected-error @+1 {{'pulvo.xal_instance' op incorrect number of operands for the referenced pulvo function}}
%o = pulvo.xal_instance @f "i" clk %c rst %r(%a, %a, %a) : (!xal.channel<i32>, !xal.channel<i32>, !xal.channel<i32>) -> !xal.channel<i32>

// -----

pulvo.func @f(i32, i32) -> i32
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
%b = "test.channel"() : () -> !xal.channel<i16>
// expected-error @+1 {{'pulvo.xal_instance' op operand type mismatch: expected operand type 'i32', but provided '!xal.channel<i16>' for operand number 1}}
%o = pulvo.xal_instance @f "i" clk %c rst %r(%a, %b) : (!xal.channel<i32>, !xal.channel<i16>) -> !xal.channel<i32>

// -----

pulvo.func @f(i32) -> i32
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
// expected-error @+1 {{'pulvo.xal_instance' op incorrect number of results for the referenced pulvo function}}
pulvo.xal_instance @f "i" clk %c rst %r(%a) : (!xal.channel<i32>) -> ()

// -----

pulvo.func @f(i32) -> (i32, none)
%c = "test.clock"() : () -> !murn.clock
%r = "test.reset"() : () -> i1
%a = "test.channel"() : () -> !xal.channel<i32>
// expected-error @+1 {{'pulvo.xal_instance' op result type mismatch: expected result type 'none', but provided '!xal.channel<i32>' for result number 1}}
%o:2 = pulvo.xal_instance @f "i" clk %c rst %r(%a) : (!xal.channel<i32>) -> (!xal.channel<i32>, !xal.channel<i32>)
