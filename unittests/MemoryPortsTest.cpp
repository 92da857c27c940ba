//===- MemoryPortsTest.cpp - Port names and port lists of memories --------===//

#include "PulvoTestSupport.h"

#include "mlir/Parser/Parser.h"
#include "llvm/ADT/STLExtras.h"

#include <string>
#include <type_traits>
#include <vector>

using namespace mlir;
using namespace korvu::pulvo;

namespace {

// The port lists keep one port without a heap allocation.
static_assert(std::is_same_v<decltype(getLoadPorts(std::declval<MemoryOp>())),
                             llvm::SmallVector<MemLoadInterface, 1u>>);
// The inline capacity is part of the vector's type, so changing it in the member function stops
// this file from compiling. Nothing is evaluated, and no operation is needed.
static_assert(
    std::is_same_v<decltype(std::declval<ExternalMemoryOp>().getStorePorts()),
                   llvm::SmallVector<MemStoreInterface, 1u>>);

//===----------------------------------------------------------------------===//
// Name functions
//===----------------------------------------------------------------------===//

TEST(MemoryPortNamesTest, OperandNames) {
  // There is no load count among the inputs, because the name function does not need one: whatever
  // follows the stores is a load address.
  struct Case {
    unsigned stCount, index;
    const char *name;
  };
  // Operands below 2 * stCount are stores in data and address pairs, numbered index / 2, with even
  // positions for data. For 101 stores, index 201 is odd and 201 / 2 = 100, hence stAddr100. Later
  // operands are numbered index - 2 * stCount, so with 2 stores index 9 is ldAddr5.
  const Case cases[] = {
      {2, 0, "stData0"},       {2, 1, "stAddr0"},     {2, 2, "stData1"},
      {2, 3, "stAddr1"},       {2, 4, "ldAddr0"},     {2, 9, "ldAddr5"},
      {0, 0, "ldAddr0"},       {0, 1, "ldAddr1"},     {101, 201, "stAddr100"},
      {101, 200, "stData100"}, {101, 202, "ldAddr0"}, {1, 12, "ldAddr10"},
  };
  // The streamed text names the row, since every row fails on the same source line.
  for (const Case &c : cases)
    EXPECT_EQ(getMemoryOperandName(c.stCount, c.index), c.name)
        << "stCount " << c.stCount << ", index " << c.index;
}

// Results come in three runs: ldCount load data values, stCount store done tokens, then the load
// done tokens. Both counts are needed to find where the last run begins.
TEST(MemoryPortNamesTest, ResultNames) {
  struct Case {
    unsigned ldCount, stCount, index;
    const char *name;
  };
  // For 20 loads and no stores, index 39 lies 39 - 20 - 0 = 19 places into the last run, hence
  // ldDone19. The index is not checked against the number of loads: with counts 1 and 2, index 7
  // gives 7 - 1 - 2 = 4 and the name ldDone4.
  const Case cases[] = {
      {1, 2, 0, "ldData0"},    {1, 2, 1, "stDone0"},    {1, 2, 2, "stDone1"},
      {1, 2, 3, "ldDone0"},    {1, 2, 7, "ldDone4"},    {0, 2, 0, "stDone0"},
      {0, 2, 1, "stDone1"},    {20, 0, 12, "ldData12"}, {20, 0, 20, "ldDone0"},
      {20, 0, 39, "ldDone19"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(getMemoryResultName(c.ldCount, c.stCount, c.index), c.name)
        << "ldCount " << c.ldCount << ", stCount " << c.stCount << ", index "
        << c.index;
}

//===----------------------------------------------------------------------===//
// Operations
//===----------------------------------------------------------------------===//

class MemoryPortsTest : public pulvo_test::PulvoTest {
protected:
  /// Parses `body` as the body of a function with the arguments `args`; the
  /// result is verified only when `verify` is set.
  Operation *parseBody(const std::string &args, const std::string &body,
                       bool verify = true) {
    // The text supplies the function and its return, so callers write just the operation under
    // test. Names used in `body` must be declared in `args`.
    std::string source =
        "pulvo.func @f(" + args + ") {\n" + body + "\n  return\n}\n";
    // The fixture's module owns the parsed operations. Assigning a new one destroys the old, so an
    // operation returned by an earlier call must not be used after this point.
    module = parseSourceString<ModuleOp>(
        source, ParserConfig(&context, /*verifyAfterParse=*/verify));
    // A parse error, or a failed verification when that is enabled, gives no module. Callers
    // receive null and have to test for it.
    if (!module)
      return nullptr;
    auto func = llvm::cast<FuncOp>(module->getBody()->front());
    // Only the first operation of the entry block is returned. With an empty `body` that would be
    // the return itself.
    return &func.getBody().front().front();
  }

  /// The port names of every operand and result of `op`, through the
  /// interface.
  static std::pair<std::vector<std::string>, std::vector<std::string>>
  portNames(Operation *op) {
    // The cast requires that the operation implements the interface, so this helper is for the
    // named operations only.
    auto named = llvm::cast<NamedIOInterface>(op);
    std::vector<std::string> operands, results;
    // Both loops run over the values actually present, not over the counts in the attributes,
    // which lets the helper work on unverified operations too.
    for (unsigned i = 0, e = op->getNumOperands(); i != e; ++i)
      operands.push_back(named.getOperandName(i));
    for (unsigned i = 0, e = op->getNumResults(); i != e; ++i)
      results.push_back(named.getResultName(i));
    return {operands, results};
  }
};

using Names = std::vector<std::string>;

TEST_F(MemoryPortsTest, MemoryNames) {
  Operation *op =
      parseBody("%d0: i32, %a0: index, %d1: i32, %a1: index, %l0: index",
                "%r:4 = memory[ld = 1, st = 2] (%d0, %a0, %d1, %a1, %l0) "
                "{id = 0 : i32, lsq = false} : memref<8xi32>, "
                "(i32, index, i32, index, index) -> (i32, none, none, none)");
  ASSERT_TRUE(op);
  auto [operands, results] = portNames(op);
  // Two stores fill operands 0 to 3, so operand 4 is load address 4 - 2 * 2 = 0.
  EXPECT_EQ(operands,
            (Names{"stData0", "stAddr0", "stData1", "stAddr1", "ldAddr0"}));
  EXPECT_EQ(results, (Names{"ldData0", "stDone0", "stDone1", "ldDone0"}));
}

TEST_F(MemoryPortsTest, ExternalMemoryNames) {
  Operation *op = parseBody(
      "%m: memref<8xi32>, %d0: i32, %a0: index, %d1: i32, %a1: index, "
      "%l0: index",
      "%r:4 = extmemory[ld = 1, st = 2] (%m : memref<8xi32>) "
      "(%d0, %a0, %d1, %a1, %l0) {id = 0 : i32} : "
      "(i32, index, i32, index, index) -> (i32, none, none, none)");
  ASSERT_TRUE(op);
  auto [operands, results] = portNames(op);
  // The memref takes position 0 and shifts the remaining names by one: operand 5 is named as
  // position 4 of the plain layout, ldAddr0. Results are not shifted.
  EXPECT_EQ(operands, (Names{"extmem", "stData0", "stAddr0", "stData1",
                             "stAddr1", "ldAddr0"}));
  EXPECT_EQ(results, (Names{"ldData0", "stDone0", "stDone1", "ldDone0"}));
}

TEST_F(MemoryPortsTest, LoadAndStoreNames) {
  Operation *load =
      parseBody("%a: index, %b: index, %d: i32, %c: none",
                "%r:3 = load [%a, %b] %d, %c : index, index, i32");
  ASSERT_TRUE(load);
  auto [loadOperands, loadResults] = portNames(load);
  // The number of addresses varies, so data and control are found from the address count: with two
  // addresses they are operands 2 and 3.
  EXPECT_EQ(loadOperands, (Names{"addrIn0", "addrIn1", "dataFromMem", "ctrl"}));
  EXPECT_EQ(loadResults, (Names{"dataOut", "addrOut0", "addrOut1"}));
  // Indices past the last operand are named like the control.
  EXPECT_EQ(llvm::cast<NamedIOInterface>(load).getOperandName(9), "ctrl");

  // Parsing again replaces the module, so `load` is dead from here on; its names were copied into
  // strings before.
  Operation *store = parseBody("%a: index, %d: f32, %c: none",
                               "%r:2 = store [%a] %d, %c : index, f32");
  ASSERT_TRUE(store);
  auto [storeOperands, storeResults] = portNames(store);
  // Load and store mirror each other. A load receives its data from memory and passes it out,
  // while a store takes data in and passes it to memory, and the names follow that direction.
  EXPECT_EQ(storeOperands, (Names{"addrIn0", "dataIn", "ctrl"}));
  EXPECT_EQ(storeResults, (Names{"dataToMem", "addrOut0"}));
}

/// A port record as operand and result positions of its operation, with -1
/// for a value that is not an operand or not a result of it.
struct Port {
  unsigned index;
  // `address` is an operand position and `done` a result position. `data` depends on the kind of
  // port: a result position for a load, an operand position for a store.
  int address, data, done;
  // EXPECT_EQ on vectors of ports compares them element by element through this operator.
  bool operator==(const Port &other) const {
    return index == other.index && address == other.address &&
           data == other.data && done == other.done;
  }
};

// GoogleTest finds this through argument-dependent lookup when a comparison fails, so it has to
// stay in the same namespace as Port.
std::ostream &operator<<(std::ostream &os, const Port &port) {
  return os << "{" << port.index << ", " << port.address << ", " << port.data
            << ", " << port.done << "}";
}

// The first match wins, so a value used for two operands would give the lower position for both. A
// null value matches no operand and gives -1.
static int operandPosition(Operation *op, Value value) {
  for (OpOperand &operand : op->getOpOperands())
    if (operand.get() == value)
      return operand.getOperandNumber();
  return -1;
}

// Block arguments and null values both turn into a null OpResult here, and a result of some other
// operation is rejected by the owner check; each gives -1.
static int resultPosition(Operation *op, Value value) {
  auto result = llvm::dyn_cast_or_null<OpResult>(value);
  return result && result.getOwner() == op ? result.getResultNumber() : -1;
}

// Being a template, it serves both kinds of memory. It turns the values in each record into
// positions, which can be written down as literals in the tests.
template <typename MemOpT> static std::vector<Port> loadPorts(MemOpT op) {
  std::vector<Port> ports;
  for (const MemLoadInterface &port : op.getLoadPorts())
    ports.push_back({port.index, operandPosition(op, port.addressIn),
                     resultPosition(op, port.dataOut),
                     resultPosition(op, port.doneOut)});
  return ports;
}

// The difference from loads is that a store's data is an input, so it is looked up among the
// operands.
template <typename MemOpT> static std::vector<Port> storePorts(MemOpT op) {
  std::vector<Port> ports;
  for (const MemStoreInterface &port : op.getStorePorts())
    ports.push_back({port.index, operandPosition(op, port.addressIn),
                     operandPosition(op, port.dataIn),
                     resultPosition(op, port.doneOut)});
  return ports;
}

TEST_F(MemoryPortsTest, MemoryPortLists) {
  // Every operand is a distinct value, so positions identify the operands.
  auto op = llvm::cast<MemoryOp>(
      parseBody("%d: i32, %a: index, %l0: index, %l1: index",
                "%r:5 = memory[ld = 2, st = 1] (%d, %a, %l0, %l1) "
                "{id = 0 : i32, lsq = false} : memref<8xi32>, "
                "(i32, index, index, index) -> (i32, i32, none, none, none)"));
  // With 2 loads and 1 store, load i has its address at 2 * 1 + i, its data at result i and its
  // done token at 2 + 1 + i. Load 1 thus gives {1, 3, 1, 4}.
  EXPECT_EQ(loadPorts(op), (std::vector<Port>{{0, 2, 0, 3}, {1, 3, 1, 4}}));
  // The store reads data from operand 0 and its address from operand 1. Its done token follows the
  // two load data results, at position 2.
  EXPECT_EQ(storePorts(op), (std::vector<Port>{{0, 1, 0, 2}}));
  // The member functions forward to the templates.
  EXPECT_EQ(getLoadPorts(op).size(), 2u);
  EXPECT_EQ(getStorePorts(op).size(), 1u);
}

TEST_F(MemoryPortsTest, ExternalMemoryPortLists) {
  auto op = llvm::cast<ExternalMemoryOp>(
      parseBody("%m: memref<8xi32>, %d: i32, %a: index, %l0: index, %l1: index",
                "%r:5 = extmemory[ld = 2, st = 1] (%m : memref<8xi32>) "
                "(%d, %a, %l0, %l1) {id = 0 : i32} : "
                "(i32, index, index, index) -> (i32, i32, none, none, none)"));
  // These are the positions of the internal memory with each operand moved up by one for the
  // memref. The result positions are the same.
  EXPECT_EQ(loadPorts(op), (std::vector<Port>{{0, 3, 0, 3}, {1, 4, 1, 4}}));
  EXPECT_EQ(storePorts(op), (std::vector<Port>{{0, 2, 1, 2}}));
}

TEST_F(MemoryPortsTest, PortListsWithoutPortsOfAKind) {
  auto loadsOnly = llvm::cast<MemoryOp>(parseBody(
      "%l0: index, %l1: index",
      "%r:4 = memory[ld = 2, st = 0] (%l0, %l1) {id = 0 : i32, lsq = false} "
      ": memref<8xi32>, (index, index) -> (i32, i32, none, none)"));
  EXPECT_TRUE(storePorts(loadsOnly).empty());
  // Without stores the addresses start at operand 0, and the done tokens directly follow the two
  // data results, at 2 and 3.
  EXPECT_EQ(loadPorts(loadsOnly),
            (std::vector<Port>{{0, 0, 0, 2}, {1, 1, 1, 3}}));

  auto storesOnly = llvm::cast<MemoryOp>(
      parseBody("%d0: i32, %a0: index, %d1: i32, %a1: index",
                "%r:2 = memory[ld = 0, st = 2] (%d0, %a0, %d1, %a1) "
                "{id = 0 : i32, lsq = false} : memref<8xi32>, "
                "(i32, index, i32, index) -> (none, none)"));
  EXPECT_TRUE(loadPorts(storesOnly).empty());
  // Without loads the done tokens start at result 0. Store 1 has its data at 2 * 1 = 2, its
  // address at 3 and its done token at 1.
  EXPECT_EQ(storePorts(storesOnly),
            (std::vector<Port>{{0, 1, 0, 0}, {1, 3, 2, 1}}));
}

// An external memory's counts are not verified against its operands and
// results. The port lists never reach past them: counts that do not fit give
// empty lists, more values than the counts need are fine.
TEST_F(MemoryPortsTest, ExternalMemoryWithMismatchedCounts) {
  // `counts` is attribute text pasted into the source, so a row can also leave a count out.
  // `numInputs` does not include the memref.
  struct Case {
    const char *name;
    const char *counts;
    unsigned numInputs, numResults;
    size_t loads, stores;
  };
  // Counts fit when there are at least 2 * stCount + ldCount inputs and stCount + 2 * ldCount
  // results. The row with too few results has the 3 inputs it needs but 2 results instead of 1 + 2
  // = 3, and that empties both lists. The row with values to spare needs 3 of each and has 5 and
  // 4.
  const Case cases[] = {
      {"too few inputs", "ldCount = 2 : i32, stCount = 0 : i32", 1, 4, 0, 0},
      {"too few results", "ldCount = 1 : i32, stCount = 1 : i32", 3, 2, 0, 0},
      {"no values at all", "ldCount = 3 : i32, stCount = 4 : i32", 0, 0, 0, 0},
      // 2 * stCount and 2 * ldCount do not fit in 32 bits.
      {"store count past 2^31", "ldCount = 0 : i32, stCount = 2147483648 : i32",
       0, 0, 0, 0},
      {"load count past 2^31", "ldCount = 2147483648 : i32, stCount = 0 : i32",
       0, 0, 0, 0},
      // 2 * stCount + ldCount and stCount + 2 * ldCount wrap around to 0
      // and 1 in 32 bits.
      {"layout sizes past 2^32",
       "ldCount = 1431655766 : i32, stCount = 1431655765 : i32", 0, 1, 0, 0},
      {"all counts at their maximum",
       "ldCount = 4294967295 : i32, stCount = 4294967295 : i32", 1, 1, 0, 0},
      {"values to spare", "ldCount = 1 : i32, stCount = 1 : i32", 5, 4, 1, 1},
      {"store count missing", "ldCount = 1 : i32", 3, 3, 0, 0},
  };
  for (const Case &c : cases) {
    std::string args = "%m: memref<8xi32>";
    std::string operands = "%m", types = "memref<8xi32>", results;
    // Every input is an index, even where a store's data would stand. The operation is not
    // verified, and the port lists depend on the number of values here.
    for (unsigned i = 0; i < c.numInputs; ++i) {
      args += ", %v" + std::to_string(i) + ": index";
      operands += ", %v" + std::to_string(i);
      types += ", index";
    }
    // The comma goes before each type but the first, so zero results leave an empty list.
    for (unsigned i = 0; i < c.numResults; ++i)
      results += std::string(i ? ", " : "") + "none";
    // The generic form states operands, properties and types directly, so an operation whose
    // counts do not match its values can still be written down.
    std::string body = std::string("\"pulvo.extmemory\"(") + operands +
                       ") <{id = 0 : i32, " + c.counts + "}> : (" + types +
                       ") -> (" + results + ")";
    // A parse failure turns into null here instead of stopping at a cast, and the assertion below
    // then names the row.
    auto op = llvm::dyn_cast_or_null<ExternalMemoryOp>(
        parseBody(args, body, /*verify=*/false));
    ASSERT_TRUE(op) << c.name;
    EXPECT_EQ(op.getLoadPorts().size(), c.loads) << c.name;
    EXPECT_EQ(op.getStorePorts().size(), c.stores) << c.name;
  }
}

// Without its memref operand an external memory has no inputs at all, even
// where the counts would ask for none; nothing is read past its operands.
TEST_F(MemoryPortsTest, ExternalMemoryWithoutMemref) {
  auto op = llvm::dyn_cast_or_null<ExternalMemoryOp>(
      parseBody("", "\"pulvo.extmemory\"() <{id = 0 : i32, ldCount = 1 : i32, "
                    "stCount = 0 : i32}> : () -> (i32, none)",
                /*verify=*/false));
  ASSERT_TRUE(op);
  // The two results do fit one load, 0 + 2 * 1 = 2, so the missing address operand alone is what
  // makes the list empty.
  EXPECT_TRUE(op.getLoadPorts().empty());
  EXPECT_TRUE(op.getStorePorts().empty());

  auto noPorts = llvm::dyn_cast_or_null<ExternalMemoryOp>(
      parseBody("", "\"pulvo.extmemory\"() <{id = 0 : i32, ldCount = 0 : i32, "
                    "stCount = 0 : i32}> : () -> ()",
                /*verify=*/false));
  ASSERT_TRUE(noPorts);
  EXPECT_TRUE(noPorts.getLoadPorts().empty());
  EXPECT_TRUE(noPorts.getStorePorts().empty());
}

// Counts that are not 32-bit integers (before verification) are read by
// their low 32 bits, by the port lists as by the port names.
TEST_F(MemoryPortsTest, WideCountsAreReadByTheirLow32Bits) {
  // 2^100 + 1 load ports and 2^64 store ports: one load port, no store port.
  auto op = llvm::dyn_cast_or_null<ExternalMemoryOp>(parseBody(
      "%m: memref<8xi32>, %l: index",
      "%r:2 = \"pulvo.extmemory\"(%m, %l) <{id = 0 : i32, "
      "ldCount = 1267650600228229401496703205377 : i128, "
      "stCount = 18446744073709551616 : i128}> : (memref<8xi32>, index) -> "
      "(i32, none)",
      /*verify=*/false));
  ASSERT_TRUE(op);
  // The one load has its address right after the memref, at operand 1, its data at result 0 and
  // its done token at result 1.
  EXPECT_EQ(loadPorts(op), (std::vector<Port>{{0, 1, 0, 1}}));
  EXPECT_TRUE(op.getStorePorts().empty());
  // Operand 1 is named ldAddr0 and not stData0, which shows that the names also read the store
  // count as zero.
  EXPECT_EQ(portNames(op), (std::pair<Names, Names>{{"extmem", "ldAddr0"},
                                                     {"ldData0", "ldDone0"}}));
}

} // namespace
