#!/usr/bin/env bash
# Installs what is missing, builds pulvo and runs pulvo-opt on the example
# circuit: it is parsed, verified, canonicalized and printed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh" "$ROOT/build"
"$ROOT/build/tools/pulvo-opt/pulvo-opt" "$ROOT/examples/circuit.mlir" --canonicalize
