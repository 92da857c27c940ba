//===- SanitizerOptions.cpp - Sanitizer defaults --------------------------===//
//
// Linked into our executables in sanitizer builds only.
//
// A report of either sanitizer ends the process by abort(), never by an exit
// status: a diagnostic also exits with status 1, so a test that expects a
// tool to fail (`not pulvo-opt ...`) would otherwise pass on a memory error.
// `not` accepts any exit status; only a crash fails it.
//
// The context's bump allocators are shared between our instrumented code,
// whose inline allocator poisons the unused rest of each slab, and the
// uninstrumented MLIR library, which then allocates from that rest without
// unpoisoning it. Manual poisoning is therefore turned off; ordinary heap
// checks stay on. Leak checking is off as well: MLIR keeps some allocations
// for the life of the process.
//
//===----------------------------------------------------------------------===//

extern "C" const char *__asan_default_options() {
  return "abort_on_error=1:allow_user_poisoning=0:detect_leaks=0";
}

extern "C" const char *__ubsan_default_options() {
  return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}
