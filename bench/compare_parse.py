#!/usr/bin/env python3
"""Compares how fast pulvo-opt reads, verifies and writes a large dataflow
circuit with how fast mlir-opt does the same for a function of as many arith
operations.

Both inputs are generated (gen_pulvo_circuit.py, gen_arith_func.py) with N
operations each and, unless --raw-inputs, first printed by their own tool,
so that both are timed on the text the tools write. Every measurement runs the two tools alternately, several
times, and reports medians. Printed per operation:

  text -> text     the whole process: parse, verify, print to /dev/null,
                   less the same process on an empty module (start-up)
  parse            the parse alone (verifier off, printer assumes verified)
  verify           the verifier after parsing
  print            the printer alone
  bytecode write   text -> bytecode (--emit-bytecode): the writer alone
  bytecode read    bytecode -> text: the reader alone, and reader + verifier

The phase figures come from MLIR's own timers (--mlir-timing). The ratio is
pulvo/mlir per operation; below 1.0 pulvo is faster. This is a tool for
measuring by hand, not a test: it asserts nothing about the figures.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

import gen_arith_func  # noqa: E402
import gen_pulvo_circuit  # noqa: E402

TIMING = ["--mlir-timing", "--mlir-timing-display=list"]
NO_VERIFY = ["--mlir-very-unsafe-disable-verifier-on-parsing",
             "--mlir-print-assume-verified"]
TIMER_LINE = re.compile(r"^\s*([0-9.]+)\s+\(\s*[0-9.]+%\)\s+(\S.*?)\s*$")


class ToolError(Exception):
    pass


def run(cmd):
    """Runs `cmd` once; returns (wall seconds, cpu seconds, max RSS in KiB,
    {timer name: seconds})."""
    with tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        text = err.read().decode(errors="replace")
    if proc.returncode != 0:
        raise ToolError("%s exited with %d:\n%s"
                        % (" ".join(cmd), proc.returncode, text[-4000:]))
    timers = {}
    for line in text.splitlines():
        m = TIMER_LINE.match(line)
        if m:
            timers.setdefault(m.group(2), float(m.group(1)))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, timers


class Series:
    """The samples of one measurement of one tool."""

    def __init__(self):
        self.wall, self.cpu, self.rss, self.timers = [], [], [], {}

    def add(self, sample):
        wall, cpu, rss, timers = sample
        self.wall.append(wall)
        self.cpu.append(cpu)
        self.rss.append(rss)
        for k, v in timers.items():
            self.timers.setdefault(k, []).append(v)

    def timer(self, name):
        vals = self.timers.get(name)
        return statistics.median(vals) if vals else float("nan")


def measure(configs, reps, log):
    """configs: list of (key, pulvo command, mlir command). Runs each
    repetition of every configuration for both tools, alternating which
    tool goes first. Returns {key: (pulvo Series, mlir Series)}."""
    results = {key: (Series(), Series()) for key, _, _ in configs}
    for rep in range(reps):
        for key, pcmd, mcmd in configs:
            ps, ms = results[key]
            if rep % 2 == 0:
                ps.add(run(pcmd))
                ms.add(run(mcmd))
            else:
                ms.add(run(mcmd))
                ps.add(run(pcmd))
        log("  repetition %d/%d done" % (rep + 1, reps))
    return results


def fmt_ns(seconds, n):
    if seconds != seconds:  # NaN
        return "%10s" % "-"
    return "%10.0f" % (seconds / n * 1e9)


def fmt_ratio(p, m):
    if p != p or m != m or m <= 0:
        return "%7s" % "-"
    return "%7.2f" % (p / m)


def main(argv=None):
    p = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog=__doc__.split("\n\n", 1)[1])
    p.add_argument("--pulvo-opt",
                   default=os.path.join(ROOT, "build", "tools", "pulvo-opt",
                                        "pulvo-opt"),
                   help="pulvo-opt to time (default: build/tools/pulvo-opt/"
                        "pulvo-opt under the repository root)")
    p.add_argument("--mlir-opt", default="/usr/lib/llvm-22/bin/mlir-opt",
                   help="mlir-opt to compare with (default: %(default)s)")
    p.add_argument("-n", "--ops", type=int, default=200000,
                   help="operations in each input (default 200000)")
    p.add_argument("-r", "--reps", type=int, default=7,
                   help="repetitions of every measurement (default 7)")
    p.add_argument("--seed", type=int, default=1,
                   help="seed of both generators (default 1)")
    p.add_argument("--families", default="all",
                   help="families of the pulvo circuit, as for "
                        "gen_pulvo_circuit.py --families (default all)")
    p.add_argument("--forward", type=float, default=0.0,
                   help="as for gen_pulvo_circuit.py --forward (default 0)")
    p.add_argument("--raw-inputs", action="store_true",
                   help="time the generators' text itself instead of what "
                        "the tools print for it")
    p.add_argument("--no-phases", action="store_true",
                   help="skip the parse/verify/print breakdown")
    p.add_argument("--no-bytecode", action="store_true",
                   help="skip the bytecode measurements")
    p.add_argument("--extra-arg", action="append", default=[],
                   help="extra argument for both tools (repeatable), e.g. "
                        "--extra-arg=--mlir-disable-threading")
    p.add_argument("--workdir",
                   help="keep the generated inputs here (default: a "
                        "temporary directory, removed afterwards)")
    args = p.parse_args(argv)
    if args.ops <= 0 or args.reps <= 0:
        p.error("-n and -r must be positive")

    def log(msg):
        sys.stderr.write(msg + "\n")
        sys.stderr.flush()

    pulvo_opt = os.path.abspath(args.pulvo_opt)
    for tool in (pulvo_opt, args.mlir_opt):
        if not os.access(tool, os.X_OK):
            p.error("not an executable: %s" % tool)

    work = args.workdir or tempfile.mkdtemp(prefix="pulvo-bench-")
    os.makedirs(work, exist_ok=True)
    try:
        return compare(args, pulvo_opt, work, log)
    except ToolError as e:
        sys.stderr.write("error: %s\n" % e)
        return 1
    finally:
        if not args.workdir:
            shutil.rmtree(work, ignore_errors=True)


def compare(args, pulvo_opt, work, log):
    n = args.ops
    mlir_opt = args.mlir_opt
    extra = args.extra_arg
    f = lambda name: os.path.join(work, name)  # noqa: E731

    log("generating inputs with N = %d in %s" % (n, work))
    gen_pulvo_circuit.main(["-n", str(n), "--seed", str(args.seed),
                            "--forward", str(args.forward),
                            "--families", args.families,
                            "-o", f("pulvo.gen.mlir")])
    gen_arith_func.main(["-n", str(n), "--seed", str(args.seed),
                         "-o", f("arith.gen.mlir")])
    with open(f("empty.mlir"), "w") as out:
        out.write("module {\n}\n")
    with open(f("pulvo.gen.mlir")) as src:
        first = src.readline()
        second = src.readline()
    pulvo_n = int(first.split()[1])
    m = re.search(r"(\d+) operand uses.*?(\d+) of them forward", second)
    uses, forward = (int(m.group(1)), int(m.group(2))) if m else (0, 0)
    if pulvo_n == 0:
        raise ToolError("the pulvo circuit has no operations; "
                        "check --families")
    if pulvo_n != n:
        log("note: the pulvo circuit has %d operations" % pulvo_n)

    # Both inputs must go through their tool cleanly. Unless --raw-inputs,
    # the timed inputs are what each tool prints for its generated input:
    # the text users get from the tools (value numbering, result groups,
    # suggested names), the same style on both sides. The pulvo output must
    # read back.
    log("checking the inputs")
    if args.raw_inputs:
        shutil.copy(f("pulvo.gen.mlir"), f("pulvo.mlir"))
        shutil.copy(f("arith.gen.mlir"), f("arith.mlir"))
    else:
        run([pulvo_opt, f("pulvo.gen.mlir"), "-o", f("pulvo.mlir")] + extra)
        run([mlir_opt, f("arith.gen.mlir"), "-o", f("arith.mlir")] + extra)
    run([pulvo_opt, f("pulvo.mlir"), "-o", f("pulvo.out.mlir")] + extra)
    run([pulvo_opt, f("pulvo.out.mlir"), "-o", os.devnull] + extra)
    run([mlir_opt, f("arith.mlir"), "-o", os.devnull] + extra)

    def both(key, pargs, margs, flags=()):
        return (key,
                [pulvo_opt] + pargs + list(flags) + TIMING + extra,
                [mlir_opt] + margs + list(flags) + TIMING + extra)

    null = ["-o", os.devnull]
    configs = [
        both("empty", [f("empty.mlir")] + null, [f("empty.mlir")] + null),
        both("text", [f("pulvo.mlir")] + null, [f("arith.mlir")] + null),
    ]
    if not args.no_phases:
        configs.append(both("text-noverify", [f("pulvo.mlir")] + null,
                            [f("arith.mlir")] + null, NO_VERIFY))
    if not args.no_bytecode:
        # Write the bytecode once untimed, so that the read-back runs have
        # their input from the first repetition on.
        run([pulvo_opt, f("pulvo.mlir"), "--emit-bytecode",
             "-o", f("pulvo.mlirbc")] + extra)
        run([mlir_opt, f("arith.mlir"), "--emit-bytecode",
             "-o", f("arith.mlirbc")] + extra)
        configs += [
            both("bc-write", [f("pulvo.mlir"), "--emit-bytecode"] + null,
                 [f("arith.mlir"), "--emit-bytecode"] + null),
            both("bc-read", [f("pulvo.mlirbc")] + null,
                 [f("arith.mlirbc")] + null),
            both("bc-read-noverify", [f("pulvo.mlirbc")] + null,
                 [f("arith.mlirbc")] + null, NO_VERIFY),
        ]

    log("timing %d configurations x %d repetitions x 2 tools"
        % (len(configs), args.reps))
    res = measure(configs, args.reps, log)

    def med(key, tool, what):
        series = res[key][tool]
        if what == "wall":
            return statistics.median(series.wall)
        if what == "cpu":
            return statistics.median(series.cpu)
        return series.timer(what)

    rows = []  # (label, pulvo seconds, mlir seconds)
    start_p, start_m = med("empty", 0, "wall"), med("empty", 1, "wall")
    rows.append(("text -> text (process - start-up)",
                 med("text", 0, "wall") - start_p,
                 med("text", 1, "wall") - start_m))
    rows.append(("  parse + verify + print (timers)",
                 med("text", 0, "Parser") + med("text", 0, "Output"),
                 med("text", 1, "Parser") + med("text", 1, "Output")))
    if not args.no_phases:
        for label, fn in [
            ("  parse", lambda t: med("text-noverify", t, "Parser")),
            ("  verify", lambda t: med("text", t, "Parser")
             - med("text-noverify", t, "Parser")),
            ("  print", lambda t: med("text-noverify", t, "Output")),
        ]:
            rows.append((label, fn(0), fn(1)))
    if not args.no_bytecode:
        rows.append(("text -> bytecode (process - start-up)",
                     med("bc-write", 0, "wall") - start_p,
                     med("bc-write", 1, "wall") - start_m))
        rows.append(("  bytecode write",
                     med("bc-write", 0, "Output"),
                     med("bc-write", 1, "Output")))
        rows.append(("bytecode -> text (process - start-up)",
                     med("bc-read", 0, "wall") - start_p,
                     med("bc-read", 1, "wall") - start_m))
        rows.append(("  bytecode read",
                     med("bc-read-noverify", 0, "Parser"),
                     med("bc-read-noverify", 1, "Parser")))
        rows.append(("  bytecode read + verify",
                     med("bc-read", 0, "Parser"),
                     med("bc-read", 1, "Parser")))

    size = lambda name: os.path.getsize(f(name))  # noqa: E731
    print("pulvo-opt: %s" % pulvo_opt)
    print("mlir-opt:  %s" % mlir_opt)
    print("N = %d pulvo operations (%.1f MB text%s), %d arith operations "
          "(%.1f MB text%s); %d repetitions, medians"
          % (pulvo_n, size("pulvo.mlir") / 1e6,
             "" if args.no_bytecode
             else ", %.1f MB bytecode" % (size("pulvo.mlirbc") / 1e6),
             n, size("arith.mlir") / 1e6,
             "" if args.no_bytecode
             else ", %.1f MB bytecode" % (size("arith.mlirbc") / 1e6),
             args.reps))
    print("pulvo circuit: %d operand uses, %d (%.0f%%) forward references;"
          " timed text: %s"
          % (uses, forward, 100.0 * forward / max(uses, 1),
             "as generated" if args.raw_inputs else "as each tool prints it"))
    print("start-up (empty module): pulvo-opt %.1f ms, mlir-opt %.1f ms"
          % (start_p * 1e3, start_m * 1e3))
    print()
    print("%-40s %10s %10s %7s" % ("ns per operation", "pulvo", "mlir",
                                   "ratio"))
    for label, ps, ms in rows:
        print("%-40s %s %s %s" % (label, fmt_ns(ps, pulvo_n), fmt_ns(ms, n),
                                  fmt_ratio(ps / pulvo_n, ms / n)))
    print()
    print("text -> text: wall %.3f s / %.3f s, cpu %.3f s / %.3f s, "
          "max RSS %.0f MB / %.0f MB (pulvo / mlir)"
          % (med("text", 0, "wall"), med("text", 1, "wall"),
             med("text", 0, "cpu"), med("text", 1, "cpu"),
             statistics.median(res["text"][0].rss) / 1024,
             statistics.median(res["text"][1].rss) / 1024))
    spread = lambda s: (max(s.wall) - min(s.wall)) / statistics.median(s.wall)  # noqa: E731,E501
    print("spread of text -> text wall times (max-min)/median: "
          "pulvo %.0f%%, mlir %.0f%%"
          % (100 * spread(res["text"][0]), 100 * spread(res["text"][1])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
