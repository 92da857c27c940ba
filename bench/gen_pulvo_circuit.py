#!/usr/bin/env python3
"""Writes a large, well-formed pulvo circuit for timing the parser, verifier
and printer.

The circuit is one `pulvo.func` whose body holds exactly N dataflow
operations (the function and its `return` not counted), drawn from the
families given with --families. Every value is used exactly once, as in a
circuit after fork insertion; forks and lazy forks supply the extra uses.
Operands are taken mostly from recently defined values and sometimes from
anywhere in the body. An operand for which no value is free yet becomes a
forward reference that a later operation defines, so the body contains
feedback edges (legal: the body is a graph region).

What is left over at the end is closed: free values go to `sink`, forward
references are defined by `never` (or `source` for none). When those
families are excluded, free values become operands of the `return` and
forward references become arguments of the function instead, so any subset
of families yields a circuit that verifies.

The output is deterministic for a given (N, seed, families).
"""

import argparse
import random
import signal
import sys

FAMILIES = [
    "fork", "lazy_fork", "buffer", "source", "sink", "never", "br", "cond_br",
    "merge", "control_merge", "mux", "constant", "join", "sync", "pack",
    "unpack",
]

# Relative frequency of each family, roughly what a lowered program looks
# like: many forks, buffers, branches and constants.
WEIGHTS = {
    "fork": 15, "lazy_fork": 2, "buffer": 12, "source": 3, "sink": 5,
    "never": 1, "br": 8, "cond_br": 8, "merge": 6, "control_merge": 4,
    "mux": 6, "constant": 8, "join": 5, "sync": 3, "pack": 3, "unpack": 3,
}

# Families that on average free more values than they consume, and the
# reverse; used to keep the number of free values and open forward
# references small.
PRODUCERS = {"fork", "lazy_fork", "source", "never", "unpack"}
CONSUMERS = {"sink", "merge", "control_merge", "mux", "join", "pack"}

I32, I1, NONE, INDEX = "i32", "i1", "none", "index"
TUPLE = "tuple<i32, i1>"
TUPLE_ELEMS = [I32, I1]
TYPES = [I32, I1, NONE, INDEX, TUPLE]
TYPE_WEIGHTS = [45, 15, 25, 5, 10]
CONSTANT_TYPES = [I32, I1, INDEX]

# Operations whose single input and output share one type; used to pad the
# body to exactly N operations.
PADDERS = ["br", "buffer", "fork", "lazy_fork", "merge", "sync"]


class Circuit:
    def __init__(self, rng, families, forward=0.0):
        self.rng = rng
        self.families = families
        self.forward = forward   # chance of a forward reference by choice
        self.uses = 0
        self.forward_uses = 0
        # While padding, every operation has one operand and one result of
        # one type and must leave the open values as they are.
        self.neutral = False
        self.took_free = False
        self.lines = []
        self.next_id = 0
        self.free = {t: [] for t in TYPES}     # defined, not used yet
        self.pending = {t: [] for t in TYPES}  # used, not defined yet
        self.args = []                          # (name, type)
        self.results = []                       # (name, type)

    def fresh(self):
        name = "%%v%d" % self.next_id
        self.next_id += 1
        return name

    def n_free(self):
        return sum(len(v) for v in self.free.values())

    def n_pending(self):
        return sum(len(v) for v in self.pending.values())

    def closing_cost(self):
        """Operations the closing step will add for what is open now."""
        cost = 0
        if "sink" in self.families:
            cost += self.n_free()
        if "never" in self.families:
            cost += self.n_pending()
        elif "source" in self.families:
            cost += len(self.pending[NONE])
        return cost

    # Values ---------------------------------------------------------------

    def use(self, ty):
        """A value of type `ty` for one operand: a free value if there is
        one (usually a recent one), otherwise a forward reference."""
        pool = self.free[ty]
        rng = self.rng
        self.uses += 1
        if self.neutral:
            self.took_free = bool(pool)
            if pool:
                return pool.pop()
        elif pool and rng.random() >= self.forward:
            if rng.random() < 0.75:
                i = len(pool) - 1 - rng.randrange(min(8, len(pool)))
                return pool.pop(i)
            i = rng.randrange(len(pool))
            pool[i], pool[-1] = pool[-1], pool[i]
            return pool.pop()
        name = self.fresh()
        self.pending[ty].append(name)
        self.forward_uses += 1
        return name

    def define(self, ty):
        """A name for a new result of type `ty`: often one that was already
        used by a forward reference (a feedback edge), otherwise new."""
        pend = self.pending[ty]
        if self.neutral:
            resolve = not self.took_free
        else:
            resolve = pend and self.rng.random() < (
                0.5 if len(pend) < 16 else 0.95)
        if resolve:
            i = self.rng.randrange(len(pend))
            pend[i], pend[-1] = pend[-1], pend[i]
            name = pend.pop()
        else:
            name = self.fresh()
            self.free[ty].append(name)
        return name

    def surplus(self, ty):
        return len(self.free[ty]) - len(self.pending[ty])

    def pad_type(self):
        """The type for a padding operation: one with a free value, or else
        one with an open forward reference."""
        for pools in (self.free, self.pending):
            for t in TYPES:
                if pools[t]:
                    return t
        return None

    def data_type(self, role=None, types=TYPES):
        """The data type of an operation with a free choice. An operation
        that frees more values than it consumes ("prod") prefers the type
        that lacks values most, one that consumes more ("cons") the type
        with most values to spare; otherwise the type of some free value,
        so that free values get consumed."""
        rng = self.rng
        if self.neutral:
            return self.pad_type()
        if role == "prod":
            t = min(types, key=self.surplus)
            if self.surplus(t) < -8 and rng.random() < 0.7:
                return t
        elif role == "cons":
            t = max(types, key=self.surplus)
            if self.surplus(t) > 8 and rng.random() < 0.7:
                return t
        total = sum(len(self.free[t]) for t in types)
        if total and rng.random() < 0.8:
            k = rng.randrange(total)
            for t in types:
                if k < len(self.free[t]):
                    return t
                k -= len(self.free[t])
        if types is TYPES:
            return rng.choices(TYPES, TYPE_WEIGHTS)[0]
        return rng.choice(types)

    def emit(self, results, text):
        if results:
            self.lines.append("  %s = %s" % (", ".join(results), text))
        else:
            self.lines.append("  " + text)

    # Operations -----------------------------------------------------------

    def op(self, fam, pad=False):
        rng = self.rng
        getattr(self, "op_" + fam)(rng, pad)

    def op_fork(self, rng, pad, name="fork"):
        t = self.data_type("prod")
        k = 1 if pad else rng.choice([2, 2, 2, 3])
        x = self.use(t)
        res = [self.define(t) for _ in range(k)]
        self.emit(res, "%s [%d] %s : %s" % (name, k, x, t))

    def op_lazy_fork(self, rng, pad):
        self.op_fork(rng, pad, "lazy_fork")

    def op_buffer(self, rng, pad):
        t = self.data_type()
        x = self.use(t)
        r = self.define(t)
        if rng.random() < 0.5:
            n = rng.choice([1, 2])
            init = ", ".join(str(rng.randrange(8)) for _ in range(n))
            self.emit([r], "buffer [%d] seq %s {initValues = [%s]} : %s"
                      % (n, x, init, t))
        else:
            kind = rng.choice(["seq", "fifo"])
            self.emit([r], "buffer [%d] %s %s : %s"
                      % (rng.choice([1, 2, 4]), kind, x, t))

    def op_source(self, rng, pad):
        self.emit([self.define(NONE)], "source")

    def op_sink(self, rng, pad):
        t = self.data_type("cons")
        self.emit([], "sink %s : %s" % (self.use(t), t))

    def op_never(self, rng, pad):
        t = self.data_type("prod")
        self.emit([self.define(t)], "never : %s" % t)

    def op_br(self, rng, pad):
        t = self.data_type()
        x = self.use(t)
        self.emit([self.define(t)], "br %s : %s" % (x, t))

    def op_cond_br(self, rng, pad):
        t = self.data_type()
        c = self.use(I1)
        x = self.use(t)
        res = [self.define(t), self.define(t)]
        self.emit(res, "cond_br %s, %s : %s" % (c, x, t))

    def op_merge(self, rng, pad):
        t = self.data_type("cons")
        k = 1 if pad else rng.choice([2, 2, 3])
        xs = [self.use(t) for _ in range(k)]
        self.emit([self.define(t)], "merge %s : %s" % (", ".join(xs), t))

    def op_control_merge(self, rng, pad):
        t = self.data_type("cons")
        k = rng.choice([2, 2, 3])
        idx = I1 if k == 2 and rng.random() < 0.5 else INDEX
        xs = [self.use(t) for _ in range(k)]
        res = [self.define(t), self.define(idx)]
        self.emit(res, "control_merge %s : %s, %s" % (", ".join(xs), t, idx))

    def op_mux(self, rng, pad):
        t = self.data_type("cons")
        k = rng.choice([2, 2, 3, 4])
        sel_t = I1 if k == 2 and rng.random() < 0.5 else INDEX
        s = self.use(sel_t)
        xs = [self.use(t) for _ in range(k)]
        self.emit([self.define(t)], "mux %s [%s] : %s, %s"
                  % (s, ", ".join(xs), sel_t, t))

    def op_constant(self, rng, pad):
        t = self.data_type("prod", CONSTANT_TYPES)
        c = self.use(NONE)
        if t == I1:
            value = rng.choice(["true", "false"])
        else:
            value = "%d : %s" % (rng.randrange(-100, 1000), t)
        self.emit([self.define(t)], "constant %s {value = %s} : %s"
                  % (c, value, t))

    def op_join(self, rng, pad):
        ts = [self.data_type("cons") for _ in range(rng.choice([2, 2, 3]))]
        xs = [self.use(t) for t in ts]
        self.emit([self.define(NONE)], "join %s : %s"
                  % (", ".join(xs), ", ".join(ts)))

    def op_sync(self, rng, pad):
        k = 1 if pad else rng.choice([2, 2, 3])
        ts = [self.data_type() for _ in range(k)]
        xs = [self.use(t) for t in ts]
        res = [self.define(t) for t in ts]
        self.emit(res, "sync %s : %s" % (", ".join(xs), ", ".join(ts)))

    def op_pack(self, rng, pad):
        xs = [self.use(t) for t in TUPLE_ELEMS]
        self.emit([self.define(TUPLE)], "pack %s : %s"
                  % (", ".join(xs), TUPLE))

    def op_unpack(self, rng, pad):
        x = self.use(TUPLE)
        res = [self.define(t) for t in TUPLE_ELEMS]
        self.emit(res, "unpack %s : %s" % (x, TUPLE))

    # Whole circuit --------------------------------------------------------

    def build(self, n):
        rng = self.rng
        fams = self.families
        padders = [f for f in PADDERS if f in fams]

        # Inputs of the circuit, free from the start.
        for t in (I32, I1, NONE):
            name = "%%in%d" % len(self.args)
            self.args.append((name, t))
            self.free[t].append(name)
        # Outputs: forward references that the body has to define.
        for t in (I32, NONE):
            name = self.fresh()
            self.pending[t].append(name)
            self.results.append((name, t))

        names = [f for f in FAMILIES if f in fams]
        base = [WEIGHTS[f] for f in names]

        def boosted(favoured):
            return [w * (4 if f in favoured else 1)
                    for f, w in zip(names, base)]

        # Weights by (overall balance, tuple balance): -1 short, 0 even,
        # 1 in excess.
        table = {}
        for b in (-1, 0, 1):
            for tb in (-1, 0, 1):
                fav = set()
                if b < 0:
                    fav |= PRODUCERS
                if b > 0:
                    fav |= CONSUMERS
                if tb < 0:
                    fav.add("pack")
                if tb > 0:
                    fav.add("unpack")
                table[(b, tb)] = boosted(fav)

        emitted = 0
        if names:
            while emitted + self.closing_cost() < n - 8:
                balance = self.n_free() - self.n_pending()
                tb = self.surplus(TUPLE)
                key = (-1 if balance < 8 else (1 if balance > 48 else 0),
                       -1 if tb < -8 else (1 if tb > 8 else 0))
                self.op(rng.choices(names, table[key])[0])
                emitted += 1
        # Pad to exactly n: a one-in one-out operation leaves the closing
        # cost unchanged.
        self.neutral = True
        while (padders and self.pad_type() is not None
               and emitted + self.closing_cost() < n):
            self.op(rng.choice(padders), pad=True)
            emitted += 1
        self.neutral = False

        # Close: sink every free value, define every open forward reference.
        for t in TYPES:
            for name in self.free[t]:
                if "sink" in fams:
                    self.emit([], "sink %s : %s" % (name, t))
                    self.uses += 1
                    emitted += 1
                else:
                    self.results.append((name, t))
            self.free[t] = []
        for t in TYPES:
            for name in self.pending[t]:
                if "never" in fams:
                    self.emit([name], "never : %s" % t)
                    emitted += 1
                elif t == NONE and "source" in fams:
                    self.emit([name], "source")
                    emitted += 1
                else:
                    self.args.append((name, t))
            self.pending[t] = []
        return emitted

    def write(self, out, header):
        out.write(header)
        args = ", ".join("%s: %s" % a for a in self.args)
        res = ", ".join(t for _, t in self.results)
        out.write("pulvo.func @circuit(%s) -> (%s) {\n" % (args, res))
        out.write("\n".join(self.lines))
        out.write("\n")
        if self.results:
            out.write("  return %s : %s\n" % (
                ", ".join(r for r, _ in self.results), res))
        else:
            out.write("  return\n")
        out.write("}\n")


def parse_families(text):
    if text in ("all", ""):
        return set(FAMILIES) if text == "all" else set()
    fams = set(f.strip() for f in text.split(",") if f.strip())
    unknown = fams - set(FAMILIES)
    if unknown:
        raise argparse.ArgumentTypeError(
            "unknown families: %s (known: %s)"
            % (", ".join(sorted(unknown)), ", ".join(FAMILIES)))
    return fams


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("-n", "--ops", type=int, default=200000,
                   help="operations in the body (default 200000)")
    p.add_argument("--seed", type=int, default=1, help="random seed")
    p.add_argument("--families", type=parse_families, default="all",
                   help="comma-separated families to draw from, or 'all' "
                        "(default): " + ",".join(FAMILIES))
    p.add_argument("--forward", type=float, default=0.0,
                   help="chance that an operand is a forward reference "
                        "although a defined value is free (default 0; "
                        "forward references also arise where none is)")
    p.add_argument("-o", "--output", default="-",
                   help="output file (default: standard output)")
    args = p.parse_args(argv)
    if args.ops < 0:
        p.error("-n must not be negative")
    if not 0.0 <= args.forward <= 1.0:
        p.error("--forward must lie between 0 and 1")

    circuit = Circuit(random.Random(args.seed), args.families, args.forward)
    emitted = circuit.build(args.ops)
    header = ("// %d pulvo operations; generated by gen_pulvo_circuit.py "
              "-n %d --seed %d --forward %g --families %s\n"
              "// %d operand uses in the body (without the return), %d of "
              "them forward references\n"
              % (emitted, args.ops, args.seed, args.forward,
                 ",".join(f for f in FAMILIES if f in args.families)
                 or "''", circuit.uses, circuit.forward_uses))
    if args.output == "-":
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        circuit.write(sys.stdout, header)
    else:
        with open(args.output, "w") as out:
            circuit.write(out, header)
    if emitted != args.ops:
        sys.stderr.write("gen_pulvo_circuit.py: note: %d operations "
                         "instead of %d (the fewest or closest this circuit allows)\n"
                         % (emitted, args.ops))
    return 0


if __name__ == "__main__":
    sys.exit(main())
