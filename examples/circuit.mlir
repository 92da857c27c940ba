// A small elastic circuit that selects one of two values. Nothing is added,
// whatever the name says: the first result is %b when %cond is true and %a
// when it is false; the second is a control token, given once %start and %a
// have arrived.
//
// - %a and %cond each feed two consumers through a fork.
// - A conditional branch steers %b to the multiplexer when %cond is true and
//   to a sink when it is false.
// - %a passes a two-slot fifo buffer and a plain branch on its way to the
//   multiplexer, which takes it (input 0) when %cond is false and %b
//   (input 1) when %cond is true. A merge of that one value follows.
// - A join waits for %start and the other copy of %a. Its token goes both to
//   a constant, whose value is sunk, and to a second join with the token of
//   a source, which gives the second result.
//
// Run it through pulvo-opt to parse, verify, canonicalize and print it:
//
//   pulvo-opt examples/circuit.mlir --canonicalize
//
// Canonicalization removes the pass-through branch, the one-input merge and
// the sunk constant.

pulvo.func @select_sum(%a: i32, %b: i32, %cond: i1, %start: none)
    -> (i32, none) {
  // Each value feeds two consumers.
  %a2:2 = fork [2] %a : i32
  %c2:2 = fork [2] %cond : i1

  // Steer %b into one of two paths; the false path is dropped.
  %bt, %bf = cond_br %c2#0, %b : i32
  sink %bf : i32

  // A buffered copy of the first value, and an extra pass-through branch.
  %buf = buffer [2] fifo %a2#0 : i32
  %pass = br %buf : i32

  // Choose between the two paths and join the control tokens.
  %out = mux %c2#1 [%pass, %bt] : i1, i32
  %sum = merge %out : i32
  %ctl = join %start, %a2#1 : none, i32
  %one = constant %ctl {value = 1 : i32} : i32
  sink %one : i32
  %done = source
  %all = join %ctl, %done : none, none
  return %sum, %all : i32, none
}
