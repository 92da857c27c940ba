#!/usr/bin/env python3
"""Writes a chain of N forks [2] in one `pulvo.func` for timing
`pulvo-opt --canonicalize` on it as a whole process.

Result 0 of each fork goes to a sink, result 1 feeds the next fork, and the
last fork's result 1 is returned: 2N operations (N forks, N sinks) and the
`return`. This is the `ForkChain` shape of CanonicalizeBench, whose size is
given in operations (2N there).
"""

import argparse
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("-n", "--forks", type=int, default=10000,
                        help="number of forks (default: 10000)")
    parser.add_argument("-o", "--output", default="-",
                        help="output file (default: standard output)")
    args = parser.parse_args()
    if args.forks < 1:
        parser.error("--forks must be at least 1")

    lines = ["pulvo.func @fork_chain(%x: i32) -> (i32) {"]
    prev = "%x"
    for i in range(args.forks):
        lines.append(f"  %{i}:2 = fork [2] {prev} : i32")
        lines.append(f"  sink %{i}#0 : i32")
        prev = f"%{i}#1"
    lines.append(f"  return {prev} : i32")
    lines.append("}")
    text = "\n".join(lines) + "\n"
    if args.output == "-":
        sys.stdout.write(text)
    else:
        with open(args.output, "w") as out:
            out.write(text)


if __name__ == "__main__":
    main()
