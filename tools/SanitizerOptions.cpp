//===- SanitizerOptions.cpp - AddressSanitizer defaults -------------------===//
//
// Linked into our executables in sanitizer builds only. The context's bump
// allocators are shared between our instrumented code, whose inline allocator
// poisons the unused rest of each slab, and the uninstrumented MLIR library,
// which then allocates from that rest without unpoisoning it. Manual poisoning
// is therefore turned off; ordinary heap checks stay on. Leak checking is off
// as well: MLIR keeps some allocations for the life of the process.
//
//===----------------------------------------------------------------------===//

extern "C" const char *__asan_default_options() {
  return "allow_user_poisoning=0:detect_leaks=0";
}
