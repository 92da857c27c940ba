#!/usr/bin/env bash
# Installs what is missing, builds pulvo twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in both.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"

"$ROOT/scripts/setup.sh"

# The sanitized executables carry their sanitizer defaults themselves
# (tools/SanitizerOptions.cpp): a report aborts the process.

status=0

echo "=== plain build ==="
"$ROOT/scripts/build.sh" "$ROOT/build"
(cd "$ROOT/build" && ctest --output-on-failure -j "$JOBS") || status=1

echo "=== AddressSanitizer + UndefinedBehaviorSanitizer build ==="
"$ROOT/scripts/build.sh" "$ROOT/build-asan" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPULVO_ENABLE_SANITIZERS=ON \
  -DPULVO_BUILD_BENCHMARKS=OFF
(cd "$ROOT/build-asan" && ctest --output-on-failure -j "$JOBS") || status=1

exit "$status"
