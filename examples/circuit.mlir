// A small elastic circuit: the sum of two values, or the first value alone,
// chosen by a condition. Run it through pulvo-opt to parse, verify,
// canonicalize and print it:
//
//   pulvo-opt examples/circuit.mlir --canonicalize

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
