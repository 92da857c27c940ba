//===- DataflowTestSupport.h - Fixture for dataflow op tests ----*- C++ -*-===//
//
// The fixture of the dataflow operation tests and the SOST body probe now
// live in PulvoTestSupport.h; this header stays for the tests that include
// it by its old name.
//
//===----------------------------------------------------------------------===//

#ifndef PULVO_UNITTESTS_DATAFLOWTESTSUPPORT_H
#define PULVO_UNITTESTS_DATAFLOWTESTSUPPORT_H

#include "PulvoTestSupport.h"

#endif // PULVO_UNITTESTS_DATAFLOWTESTSUPPORT_H
