#!/usr/bin/env bash
# Checks that hosts can build on pulvo, the way they are meant to:
#   1. the pulvo build BUILD_DIR installed into a fresh prefix; the host in
#      this directory found with find_package(Pulvo), built and run, and the
#      installed pulvo-opt run;
#   2. the same host with pulvo's sources SOURCE_DIR as a subproject: no test
#      or benchmark target, the host's cache entries untouched, the host built
#      and run; then, with pulvo's tests turned on, pulvo's lit suite run.
#   check.sh CMAKE SOURCE_DIR BUILD_DIR GENERATOR
set -euo pipefail

CMAKE="$1"
SOURCE_DIR="$2"
BUILD_DIR="$3"
GENERATOR="$4"
HOST_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the host program of build directory $1 and checks what it printed.
run_host() {
  local output
  output="$("$1/pulvo-host")" || fail "the host program of $1 failed"
  grep -q 'pulvo.func @pass' <<<"$output" ||
    fail "the host printed no circuit: $output"
  grep -q 'fork \[2\]' <<<"$output" ||
    fail "the host printed no fork: $output"
  grep -q '"host.delay"' <<<"$output" ||
    fail "the host printed no host.delay: $output"
  grep -q 'fork fired: 2 tokens' <<<"$output" ||
    fail "the host's fork did not fire: $output"
}

echo "=== installed package ==="
PREFIX="$WORK/prefix"
"$CMAKE" --install "$BUILD_DIR" --prefix "$PREFIX"
for file in lib/cmake/pulvo/PulvoConfig.cmake \
    lib/cmake/pulvo/PulvoConfigVersion.cmake \
    lib/cmake/pulvo/PulvoTargets.cmake include/pulvo/PulvoOps.h \
    include/pulvo/PulvoOps.h.inc include/pulvo/PulvoInterfaces.td \
    include/xal/XALDialect.h.inc include/xal/XAL.td bin/pulvo-opt; do
  [[ -f "$PREFIX/$file" ]] || fail "not installed: $file"
done
# The package refers to the prefix it was installed to, not to the tree it
# was built in.
if grep -rlF -e "$SOURCE_DIR" -e "$BUILD_DIR" "$PREFIX/lib/cmake/pulvo"; then
  fail "the package refers to the build machine's pulvo trees"
fi
"$PREFIX/bin/pulvo-opt" "$SOURCE_DIR/examples/circuit.mlir" >/dev/null ||
  fail "the installed pulvo-opt does not run"

"$CMAKE" -G "$GENERATOR" -S "$HOST_DIR" -B "$WORK/package" \
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_BUILD_TYPE=Release
"$CMAKE" --build "$WORK/package"
run_host "$WORK/package"

echo "=== subproject ==="
# A path of the host's own for mlir-tblgen, which pulvo has to keep and use.
TBLGEN="$(grep -m1 '^HOST_MLIR_TBLGEN:' "$WORK/package/CMakeCache.txt" |
  cut -d= -f2-)"
[[ -x "$TBLGEN" ]] || fail "no mlir-tblgen in the host's cache"
ln -s "$TBLGEN" "$WORK/host-mlir-tblgen"

SUB="$WORK/subproject"
"$CMAKE" -G "$GENERATOR" -S "$HOST_DIR" -B "$SUB" \
  -DHOST_PULVO_SOURCE_DIR="$SOURCE_DIR" \
  -DMLIR_TABLEGEN_EXE="$WORK/host-mlir-tblgen"

cache_value() {
  grep -m1 "^$1:" "$SUB/CMakeCache.txt" | cut -d= -f2-
}
[[ -z "$(cache_value CMAKE_BUILD_TYPE)" ]] ||
  fail "pulvo set the host's CMAKE_BUILD_TYPE to '$(cache_value CMAKE_BUILD_TYPE)'"
[[ "$(cache_value MLIR_TABLEGEN_EXE)" == "$WORK/host-mlir-tblgen" ]] ||
  fail "pulvo changed the host's MLIR_TABLEGEN_EXE to '$(cache_value MLIR_TABLEGEN_EXE)'"
grep -rqF --include=build.ninja --include=build.make \
  "$WORK/host-mlir-tblgen" "$SUB" ||
  fail "pulvo's tablegen rules do not use the host's MLIR_TABLEGEN_EXE"

targets="$("$CMAKE" --build "$SUB" --target help)"
grep -qE '(^|[ /])pulvo-opt([: ]|$)' <<<"$targets" ||
  fail "no pulvo-opt target in the subproject build: the check sees nothing"
if grep -E 'PulvoTests|Bench|pulvo-sanitizer-crash' <<<"$targets"; then
  fail "test or benchmark targets in the subproject build"
fi
if find "$SUB" -name lit.site.cfg.py -o -name CTestTestfile.cmake | grep .; then
  fail "tests configured in the subproject build"
fi

"$CMAKE" --build "$SUB" --target pulvo-host
run_host "$SUB"

# Asked for, pulvo's lit suite runs inside the host's build from pulvo's own
# directories.
"$CMAKE" "$SUB" -DPULVO_BUILD_TESTS=ON
grep -q 'PulvoTests' <<<"$("$CMAKE" --build "$SUB" --target help)" ||
  fail "no PulvoTests target with pulvo's tests on: the check sees nothing"
"$CMAKE" --build "$SUB" --target pulvo-opt
LIT="$(cache_value PULVO_LIT)"
"$LIT" -q "$SUB/pulvo/test" || fail "pulvo's lit suite fails in the subproject"

echo "package and subproject checks passed"
