//===- DialectTest.cpp - Loading the dialect ------------------------------===//

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/MLIRContext.h"

#include <gtest/gtest.h>

using namespace mlir;
using namespace korvu;

namespace {

TEST(PulvoDialectTest, LoadsSiblingsFirst) {
  MLIRContext context;
  EXPECT_EQ(context.getLoadedDialect("xal"), nullptr);
  context.getOrLoadDialect<pulvo::PulvoDialect>();
  EXPECT_NE(context.getLoadedDialect<xal::XALDialect>(), nullptr);
  EXPECT_NE(context.getLoadedDialect<murn::MurnDialect>(), nullptr);
}

} // namespace
