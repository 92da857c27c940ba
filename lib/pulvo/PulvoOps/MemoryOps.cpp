//===- MemoryOps.cpp - Memories, loads and stores -------------------------===//

#include "pulvo/PulvoOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "llvm/ADT/DenseMapInfo.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/Support/ErrorHandling.h"

#include <cstdint>
#include <limits>

using namespace mlir;
using namespace korvu::pulvo;

//===----------------------------------------------------------------------===//
// Port names
//===----------------------------------------------------------------------===//

std::string korvu::pulvo::getMemoryOperandName(unsigned stCount,
                                               unsigned index) {
  if (index < 2 * stCount)
    return (index % 2 == 0 ? "stData" : "stAddr") + std::to_string(index / 2);
  return "ldAddr" + std::to_string(index - 2 * stCount);
}

std::string korvu::pulvo::getMemoryResultName(unsigned ldCount,
                                              unsigned stCount,
                                              unsigned index) {
  if (index < ldCount)
    return "ldData" + std::to_string(index);
  if (index < ldCount + stCount)
    return "stDone" + std::to_string(index - ldCount);
  return "ldDone" + std::to_string(index - ldCount - stCount);
}

/// The value of a port count, 0 while it is absent (a memory behind a
/// load-store queue before its counts are set).
static unsigned getCount(IntegerAttr count) {
  return count ? korvu::pulvo::detail::getCountValue(count) : 0;
}

/// The element type of `memref`, which must be of a memref type; `builder`
/// names the builder for the fatal error otherwise.
static Type getMemRefElementType(Value memref, const char *builder) {
  auto type =
      memref ? llvm::dyn_cast<MemRefType>(memref.getType()) : MemRefType();
  if (!type)
    llvm::report_fatal_error(llvm::Twine(builder) +
                             " expects a value of memref type");
  return type.getElementType();
}

/// Ends the process when a builder is asked for a negative number of results.
static void checkResultCounts(std::initializer_list<int64_t> counts,
                              const char *builder) {
  if (llvm::any_of(counts, [](int64_t count) { return count < 0; }))
    llvm::report_fatal_error(llvm::Twine(builder) +
                             " expects non-negative result counts");
}

//===----------------------------------------------------------------------===//
// ExternalMemoryOp
//===----------------------------------------------------------------------===//

void ExternalMemoryOp::build(OpBuilder &builder, OperationState &state,
                             Value memref, ValueRange inputs, int ldCount,
                             int stCount, int id) {
  Type elementType = getMemRefElementType(memref, "ExternalMemoryOp::build");
  int64_t numDone = int64_t(ldCount) + stCount;
  checkResultCounts({ldCount, numDone}, "ExternalMemoryOp::build");
  state.addOperands(memref);
  state.addOperands(inputs);

  // The load data, then the done tokens of the store and the load ports.
  state.types.append(ldCount, elementType);
  state.types.append(numDone, builder.getNoneType());

  Properties &props = state.getOrAddProperties<Properties>();
  props.id = builder.getI32IntegerAttr(id);
  props.ldCount = builder.getI32IntegerAttr(ldCount);
  props.stCount = builder.getI32IntegerAttr(stCount);
}

std::string ExternalMemoryOp::getOperandName(unsigned idx) {
  if (idx == 0)
    return "extmem";
  return getMemoryOperandName(getCount(getProperties().stCount), idx - 1);
}

std::string ExternalMemoryOp::getResultName(unsigned idx) {
  return getMemoryResultName(getCount(getProperties().ldCount),
                             getCount(getProperties().stCount), idx);
}

SmallVector<MemLoadInterface, 1u> ExternalMemoryOp::getLoadPorts() {
  return ::korvu::pulvo::getLoadPorts(*this);
}

SmallVector<MemStoreInterface, 1u> ExternalMemoryOp::getStorePorts() {
  return ::korvu::pulvo::getStorePorts(*this);
}

//===----------------------------------------------------------------------===//
// MemoryOp
//===----------------------------------------------------------------------===//

void MemoryOp::build(OpBuilder &builder, OperationState &state,
                     ValueRange operands, int outputs, int control_outputs,
                     bool lsq, int id, Value memref) {
  Type elementType = getMemRefElementType(memref, "MemoryOp::build");
  checkResultCounts({outputs, control_outputs}, "MemoryOp::build");
  state.addOperands(operands);

  state.types.append(outputs, elementType);
  state.types.append(control_outputs, builder.getNoneType());

  Properties &props = state.getOrAddProperties<Properties>();
  props.lsq = builder.getBoolAttr(lsq);
  props.memRefType = TypeAttr::get(memref.getType());
  props.id = builder.getI32IntegerAttr(id);
  // A memory behind a load-store queue gets its counts later.
  if (!lsq) {
    props.ldCount = builder.getI32IntegerAttr(outputs);
    props.stCount = builder.getI32IntegerAttr(control_outputs - outputs);
  }
}

std::string MemoryOp::getOperandName(unsigned idx) {
  return getMemoryOperandName(getCount(getProperties().stCount), idx);
}

std::string MemoryOp::getResultName(unsigned idx) {
  return getMemoryResultName(getCount(getProperties().ldCount),
                             getCount(getProperties().stCount), idx);
}

SmallVector<MemLoadInterface, 1u> MemoryOp::getLoadPorts() {
  return ::korvu::pulvo::getLoadPorts(*this);
}

SmallVector<MemStoreInterface, 1u> MemoryOp::getStorePorts() {
  return ::korvu::pulvo::getStorePorts(*this);
}

std::optional<unsigned>
korvu::pulvo::detail::getMemoryMapKey(Operation *memory, IntegerAttr id) {
  unsigned key = getCountValue(id);
  if (key == llvm::DenseMapInfo<unsigned>::getEmptyKey() ||
      key == llvm::DenseMapInfo<unsigned>::getTombstoneKey()) {
    memory->emitOpError() << "has id " << static_cast<int32_t>(key)
                          << ", which the memory map reserves";
    return std::nullopt;
  }
  return key;
}

bool MemoryOp::allocateMemory(llvm::DenseMap<unsigned, unsigned> &memoryMap,
                              std::vector<std::vector<llvm::Any>> &store,
                              std::vector<double> &storeTimes) {
  IntegerAttr idAttr = getProperties().id;
  TypeAttr typeAttr = getProperties().memRefType;
  auto type = typeAttr ? llvm::dyn_cast<MemRefType>(typeAttr.getValue())
                       : MemRefType();
  if (!idAttr || !type) {
    emitOpError() << "has no id or memref type to allocate";
    return false;
  }
  std::optional<unsigned> id = detail::getMemoryMapKey(*this, idAttr);
  if (!id || memoryMap.count(*id))
    return false;

  Type elementType = type.getElementType();
  llvm::Any cell;
  if (auto intType = llvm::dyn_cast<IntegerType>(elementType)) {
    cell = llvm::APInt(intType.getWidth(), 0);
  } else if (llvm::isa<FloatType>(elementType)) {
    // Every floating-point cell is simulated in double precision.
    cell = llvm::APFloat(0.0);
  } else {
    emitOpError() << "cannot allocate cells of type " << elementType;
    return false;
  }
  if (!type.hasStaticShape()) {
    emitOpError() << "cannot allocate a memory of dynamic shape";
    return false;
  }
  // The cell count is a 32-bit number: refuse a memory that does not fit
  // rather than wrap it around. Each factor is checked before it is
  // multiplied in, so that the product cannot wrap in 64 bits either.
  constexpr uint64_t maxCells = std::numeric_limits<uint32_t>::max();
  uint64_t count = 1;
  for (int64_t dim : type.getShape()) {
    auto size = static_cast<uint64_t>(dim);
    if (count != 0 && size > maxCells / count) {
      emitOpError() << "has too many cells to allocate";
      return false;
    }
    count *= size;
  }

  unsigned k = store.size();
  store.resize(k + 1);
  storeTimes.resize(k + 1);
  store[k].assign(count, cell);
  storeTimes[k] = 0.0;
  memoryMap[*id] = k;
  return true;
}

LogicalResult MemoryOp::verify() {
  MemRefType type = getMemRefType();
  if (!type.hasStaticShape())
    return emitOpError("memref dimensions for pulvo.memory must be static.");
  if (type.getRank() != 1)
    return emitOpError("memref must have only a single dimension.");

  unsigned st = getStCount(), ld = getLdCount();
  int64_t rank = type.getRank();
  // Counted in 64 bits, so that no count wraps around to a small number.
  uint64_t expectedOperands = uint64_t(ld) + 2 * uint64_t(st);
  uint64_t expectedResults = uint64_t(st) + 2 * uint64_t(ld);
  if (getNumOperands() != expectedOperands)
    return emitOpError("number of operands ")
           << getNumOperands() << " does not match number expected of "
           << expectedOperands << " with " << rank
           << " address inputs per port";
  if (getNumResults() != expectedResults)
    return emitOpError("number of results ")
           << getNumResults() << " does not match number expected of "
           << expectedResults << " with " << rank << " address inputs per port";

  Type elementType = type.getElementType();
  Type addressType;
  if (st > 0)
    addressType = getOperand(1).getType();
  else if (ld > 0)
    addressType = getOperand(0).getType();

  for (unsigned i = 0; i < st; ++i) {
    Type dataType = getOperand(2 * i).getType();
    if (dataType != elementType)
      return emitOpError("data type for store port ")
             << i << ":" << dataType << " doesn't match memory type "
             << elementType;
    Type storeAddressType = getOperand(2 * i + 1).getType();
    if (storeAddressType != addressType)
      return emitOpError("address type for store port ")
             << i << ":" << storeAddressType << " doesn't match address type "
             << addressType;
  }
  for (unsigned j = 0; j < ld; ++j) {
    Type loadAddressType = getOperand(2 * st + j).getType();
    if (loadAddressType != addressType)
      return emitOpError("address type for load port ")
             << j << ":" << loadAddressType << " doesn't match address type "
             << addressType;
  }
  for (unsigned j = 0; j < ld; ++j) {
    Type dataType = getResult(j).getType();
    if (dataType != elementType)
      return emitOpError("data type for load port ")
             << j << ":" << dataType << " doesn't match memory type "
             << elementType;
  }
  for (unsigned i = 0; i < st; ++i) {
    Type doneType = getResult(ld + i).getType();
    if (!llvm::isa<NoneType>(doneType))
      return emitOpError("data type for sync port for store port ")
             << i << ":" << doneType << " is not 'none'";
  }
  for (unsigned j = 0; j < ld; ++j) {
    Type doneType = getResult(ld + st + j).getType();
    if (!llvm::isa<NoneType>(doneType))
      return emitOpError("data type for sync port for load port ")
             << j << ":" << doneType << " is not 'none'";
  }
  return success();
}

//===----------------------------------------------------------------------===//
// LoadOp and StoreOp
//===----------------------------------------------------------------------===//

/// Parses the form shared by loads and stores:
///   `[` addresses `]` data `,` control `:` address-types `,` data-type
/// The result types are the data type, then the address types. Only the total
/// number of operands is checked against the types; the last two operands are
/// the data and the control.
static ParseResult parseMemoryAccessOp(OpAsmParser &parser,
                                       OperationState &result) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<OpAsmParser::UnresolvedOperand, 4> operands;
  SmallVector<Type, 4> types;
  if (parser.parseLSquare() || parser.parseOperandList(operands) ||
      parser.parseRSquare() || parser.parseOperandList(operands) ||
      parser.parseColonTypeList(types))
    return failure();

  result.addTypes(types.back());
  result.addTypes(ArrayRef<Type>(types).drop_back());

  types.push_back(parser.getBuilder().getNoneType());
  return parser.resolveOperands(operands, types, loc, result.operands);
}

/// Prints the form read by `parseMemoryAccessOp`.
static void printMemoryAccessOp(OpAsmPrinter &p, OperandRange addresses,
                                Value data, Value control) {
  p << " [";
  p << addresses;
  p << "] ";
  p << data << ", " << control << " : ";
  llvm::interleaveComma(addresses.getTypes(), p);
  if (!addresses.empty())
    p << ", ";
  p << data.getType();
}

/// The port name of operand `idx` of a load or store with `numOperands`
/// operands, whose data operand is named `dataName`.
static std::string getAccessOperandName(unsigned idx, unsigned numOperands,
                                        StringRef dataName) {
  if (idx < numOperands - 2)
    return "addrIn" + std::to_string(idx);
  if (idx == numOperands - 2)
    return dataName.str();
  return "ctrl";
}

/// The port name of result `idx` of a load or store whose data result is
/// named `dataName`.
static std::string getAccessResultName(unsigned idx, StringRef dataName) {
  if (idx == 0)
    return dataName.str();
  return "addrOut" + std::to_string(idx - 1);
}

/// Names result 0 `dataResult` and the address results, from result 1 on,
/// `addressName`.
static void getAccessAsmResultNames(Operation *op, StringRef addressName,
                                    OpAsmSetValueNameFn setNameFn) {
  if (op->getNumResults() == 0)
    return;
  setNameFn(op->getResult(0), "dataResult");
  if (op->getNumResults() > 1)
    setNameFn(op->getResult(1), addressName);
}

/// A load or store without addresses is invalid.
static LogicalResult verifyMemoryAccessOp(Operation *op) {
  if (op->getNumOperands() == 2)
    return op->emitOpError("No addresses were specified");
  return success();
}

void LoadOp::build(OpBuilder &builder, OperationState &state, Value memref,
                   ValueRange indices) {
  Type elementType = getMemRefElementType(memref, "LoadOp::build");
  // The data from memory and the control token are appended by the caller.
  state.addOperands(indices);
  state.addTypes(elementType);
  state.types.append(indices.size(), builder.getIndexType());
}

ParseResult LoadOp::parse(OpAsmParser &parser, OperationState &result) {
  return parseMemoryAccessOp(parser, result);
}

void LoadOp::print(OpAsmPrinter &p) {
  printMemoryAccessOp(p, getAddresses(), getData(), getControl());
}

LogicalResult LoadOp::verify() { return verifyMemoryAccessOp(*this); }

std::string LoadOp::getOperandName(unsigned idx) {
  return getAccessOperandName(idx, getNumOperands(), "dataFromMem");
}

std::string LoadOp::getResultName(unsigned idx) {
  return getAccessResultName(idx, "dataOut");
}

void LoadOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  getAccessAsmResultNames(*this, "addressResults", setNameFn);
}

void StoreOp::build(OpBuilder &builder, OperationState &state, Value value,
                    ValueRange indices) {
  // The control token is appended by the caller.
  state.addOperands(indices);
  state.addOperands(value);
  state.addTypes(value.getType());
  state.types.append(indices.size(), builder.getIndexType());
}

ParseResult StoreOp::parse(OpAsmParser &parser, OperationState &result) {
  return parseMemoryAccessOp(parser, result);
}

void StoreOp::print(OpAsmPrinter &p) {
  printMemoryAccessOp(p, getAddresses(), getData(), getControl());
}

LogicalResult StoreOp::verify() { return verifyMemoryAccessOp(*this); }

std::string StoreOp::getOperandName(unsigned idx) {
  return getAccessOperandName(idx, getNumOperands(), "dataIn");
}

std::string StoreOp::getResultName(unsigned idx) {
  return getAccessResultName(idx, "dataToMem");
}

void StoreOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  getAccessAsmResultNames(*this, "addressResult", setNameFn);
}
