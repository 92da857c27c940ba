//===- SanitizerCrash.cpp - Deliberate sanitizer reports ------------------===//
//
// A test program of sanitizer builds. Given "heap-overflow" it writes one
// element past a heap array, given "signed-overflow" it overflows a signed
// addition. The sanitizer defaults linked into every sanitized executable
// must turn either report into an abort.
//
//===----------------------------------------------------------------------===//

#include <climits>
#include <cstdio>
#include <cstring>

static int heapOverflow() {
  volatile int size = 4;
  int *array = new int[size];
  volatile int index = size;
  array[index] = 1;
  int first = array[0];
  delete[] array;
  return first;
}

static int signedOverflow() {
  volatile int value = INT_MAX;
  int sum = value + 1;
  return sum;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s heap-overflow|signed-overflow\n", argv[0]);
    return 2;
  }
  int result;
  if (std::strcmp(argv[1], "heap-overflow") == 0) {
    result = heapOverflow();
  } else if (std::strcmp(argv[1], "signed-overflow") == 0) {
    result = signedOverflow();
  } else {
    std::fprintf(stderr, "unknown case '%s'\n", argv[1]);
    return 2;
  }
  std::printf("no report: %d\n", result);
  return 0;
}
