//===- DialectTest.cpp - Loading the dialect ------------------------------===//

#include "pulvo/PulvoDialect.h"
#include "pulvo/PulvoOps.h"

#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mlir;
using namespace korvu;

namespace {

//===----------------------------------------------------------------------===//
// Load order
//===----------------------------------------------------------------------===//

/// The namespaces of the dialects in the order their loading completed.
std::vector<std::string> loadOrder;

template <typename DialectT>
void recordLoad(MLIRContext *, DialectT *dialect) {
  // The list is a global because the extensions that call this are plain function pointers and
  // have no captures to carry a destination.
  loadOrder.push_back(dialect->getNamespace().str());
}

/// A context that records every completed load of the three dialects.
void watchLoads(MLIRContext &context) {
  // The list outlives a single test, so entries of an earlier context have to go before a new one
  // is watched.
  loadOrder.clear();
  DialectRegistry registry;
  // The unary plus turns the lambda into a function pointer, from whose parameters the registry
  // deduces the dialect that triggers the extension. The extension runs once that dialect is
  // loaded, so its entry marks completion, not the start.
  registry.addExtension(+[](MLIRContext *ctx, xal::XALDialect *d) {
    recordLoad(ctx, d);
  });
  registry.addExtension(+[](MLIRContext *ctx, murn::MurnDialect *d) {
    recordLoad(ctx, d);
  });
  registry.addExtension(+[](MLIRContext *ctx, pulvo::PulvoDialect *d) {
    recordLoad(ctx, d);
  });
  // Must come before the dialects under test are loaded, so that each extension fires at its load.
  // The context takes its own copy of the extensions, which lets the local registry go out of
  // scope.
  context.appendDialectRegistry(registry);
}

// Asking for one dialect has to bring in the two it depends on. Their loads finish inside the load
// of pulvo, so pulvo is recorded last.
TEST(PulvoDialectTest, LoadsChannelThenClockDialect) {
  MLIRContext context;
  watchLoads(context);
  // Looking a dialect up by name does not load it. These checks establish that the siblings are
  // absent beforehand, otherwise the recorded order would prove nothing.
  ASSERT_EQ(context.getLoadedDialect("xal"), nullptr);
  ASSERT_EQ(context.getLoadedDialect("murn"), nullptr);

  auto *dialect = context.getOrLoadDialect<pulvo::PulvoDialect>();
  ASSERT_NE(dialect, nullptr);
  EXPECT_EQ(dialect->getNamespace(), "pulvo");
  EXPECT_EQ(loadOrder,
            (std::vector<std::string>{"xal", "murn", "pulvo"}));
  EXPECT_NE(context.getLoadedDialect<xal::XALDialect>(), nullptr);
  EXPECT_NE(context.getLoadedDialect<murn::MurnDialect>(), nullptr);

  // The sibling types are usable right away.
  auto channel = xal::ChannelType::get(&context, IntegerType::get(&context, 8));
  EXPECT_EQ(channel.getInner(), IntegerType::get(&context, 8));
  EXPECT_TRUE(llvm::isa<murn::ClockType>(
      Builder(&context).getType<murn::ClockType>()));
}

TEST(PulvoDialectTest, LoadsNothingMoreWhenSiblingsArePresent) {
  MLIRContext context;
  watchLoads(context);
  // Loaded here in the reverse of the order that pulvo uses by itself. If pulvo loaded them anew,
  // the recorded order or the count below would show it.
  context.loadDialect<murn::MurnDialect, xal::XALDialect>();
  size_t before = context.getLoadedDialects().size();

  context.getOrLoadDialect<pulvo::PulvoDialect>();
  // Relative to the count taken before, since a fresh context already holds the builtin dialect.
  EXPECT_EQ(context.getLoadedDialects().size(), before + 1);
  EXPECT_EQ(loadOrder,
            (std::vector<std::string>{"murn", "xal", "pulvo"}));

  // Loading again gives the same dialect object.
  auto *first = context.getLoadedDialect<pulvo::PulvoDialect>();
  EXPECT_EQ(context.getOrLoadDialect<pulvo::PulvoDialect>(), first);
  EXPECT_EQ(loadOrder.size(), 3u);
}

//===----------------------------------------------------------------------===//
// Registration
//===----------------------------------------------------------------------===//

/// The registration table of the dialect, in its order.
const char *const registrationTable[] = {
    "pulvo.br",        "pulvo.buffer",        "pulvo.cond_br",
    "pulvo.constant",  "pulvo.control_merge", "pulvo.xal_instance",
    "pulvo.extmemory", "pulvo.fork",          "pulvo.func",
    "pulvo.instance",  "pulvo.join",          "pulvo.lazy_fork",
    "pulvo.load",      "pulvo.memory",        "pulvo.merge",
    "pulvo.mux",       "pulvo.never",         "pulvo.pack",
    "pulvo.return",    "pulvo.sink",          "pulvo.source",
    "pulvo.store",     "pulvo.sync",          "pulvo.unpack"};
static_assert(std::size(registrationTable) == 24);

// Expanding the pack inside the braces keeps the order of the template arguments, which the order
// test relies on.
template <typename... OpTs>
std::vector<std::string> operationNames() {
  return {OpTs::getOperationName().str()...};
}

/// The operations in the order in which the dialect registers them.
std::vector<std::string> registeredOrder() {
  // With GET_OP_LIST defined, the generated file expands to the comma-separated operation classes,
  // which become the template arguments.
  return operationNames<
#define GET_OP_LIST
#include "pulvo/PulvoOps.cpp.inc"
      >();
}

// The table is filtered down to the registered names and then compared as a sequence. A registered
// name outside the table, or two names in another order, makes the vectors differ. A table name
// that is not registered is filtered out without failing, which is why four names are asked for
// separately at the end.
TEST(PulvoDialectTest, RegistersOperationsInTableOrder) {
  std::vector<std::string> registered = registeredOrder();
  // Every operation the dialect has stands in the table, in the table's
  // order.
  std::vector<std::string> expected;
  for (const char *name : registrationTable)
    if (llvm::is_contained(registered, name))
      expected.push_back(name);
  EXPECT_EQ(registered, expected);

  // The structural operations are always there.
  for (const char *name : {"pulvo.xal_instance", "pulvo.func",
                           "pulvo.instance", "pulvo.return"})
    EXPECT_TRUE(llvm::is_contained(registered, name)) << name;
}

TEST(PulvoDialectTest, RegistersOperationsAndAttribute) {
  MLIRContext context;
  context.getOrLoadDialect<pulvo::PulvoDialect>();

  std::vector<std::string> registered = registeredOrder();
  // Together with the lookups below, the equal count shows that the context has exactly the listed
  // operations and no extra ones.
  EXPECT_EQ(context.getRegisteredOperationsByDialect("pulvo").size(),
            registered.size());
  for (const std::string &name : registered) {
    std::optional<RegisteredOperationName> info =
        RegisteredOperationName::lookup(name, &context);
    ASSERT_TRUE(info.has_value()) << name;
    EXPECT_EQ(info->getDialect().getNamespace(), "pulvo");
  }

  // Registered inherent attribute names, in index order.
  auto attributeNames = [&](StringRef name) {
    std::vector<std::string> names;
    for (StringAttr attr :
         RegisteredOperationName::lookup(name, &context)->getAttributeNames())
      names.push_back(attr.str());
    return names;
  };
  // Compared as a whole vector, so a changed position fails as well as a changed name.
  EXPECT_EQ(attributeNames("pulvo.func"),
            (std::vector<std::string>{"arg_attrs", "function_type",
                                      "res_attrs"}));
  EXPECT_EQ(attributeNames("pulvo.instance"),
            (std::vector<std::string>{"module"}));
  EXPECT_EQ(attributeNames("pulvo.xal_instance"),
            (std::vector<std::string>{"instName", "module"}));
  EXPECT_TRUE(attributeNames("pulvo.return").empty());

  // The class identities are the registered ones.
  EXPECT_EQ(RegisteredOperationName::lookup(TypeID::get<pulvo::FuncOp>(),
                                            &context)
                ->getStringRef(),
            "pulvo.func");

  // The attribute is registered with the dialect.
  EXPECT_EQ(AbstractAttribute::lookup(TypeID::get<pulvo::BufferTypeEnumAttr>(),
                                      &context)
                .getDialect()
                .getNamespace(),
            "pulvo");
  // The full name is the dialect namespace, a dot and the mnemonic checked on the next line.
  EXPECT_EQ(pulvo::BufferTypeEnumAttr::name, "pulvo.buffer_type_enum");
  EXPECT_EQ(pulvo::BufferTypeEnumAttr::getMnemonic(), "buffer_type_enum");
}

} // namespace
