//===- ExecutableOps.cpp - Firing rules of the executable operations -----===//
//
// The firing rules with which a simulator runs a circuit on concrete tokens.
// Every rule works only on the state passed in: a value is full when
// `valueMap` has an entry for it, consuming a token copies it out and erases
// the entry, and a time missing from `timeMap` reads as 0.0 (and is inserted).
// Anomalies are reported as errors on the operation; a rule whose
// preconditions fail refuses to fire and leaves the tokens where they are.
//
//===----------------------------------------------------------------------===//

#include "pulvo/PulvoExecutionInterfaces.h"
#include "pulvo/PulvoOps.h"

#include "llvm/ADT/APFloat.h"
#include "llvm/ADT/APInt.h"

#include <algorithm>

using namespace mlir;
using namespace korvu::pulvo;

using ValueMap = llvm::DenseMap<Value, llvm::Any>;
using TimeMap = llvm::DenseMap<Value, double>;
using MemoryMap = llvm::DenseMap<unsigned, unsigned>;
using Store = std::vector<std::vector<llvm::Any>>;
using ScheduleList = std::vector<Value>;

#include "pulvo/PulvoExecutionInterfaces.cpp.inc"

//===----------------------------------------------------------------------===//
// Helpers
//===----------------------------------------------------------------------===//

/// The time of `value`'s token; a value without a time gets 0.0.
static double readTime(TimeMap &timeMap, Value value) { return timeMap[value]; }

/// Whether `value` holds a token.
static bool isFull(const ValueMap &valueMap, Value value) {
  return valueMap.count(value) != 0;
}

/// A copy of the token of `value`, an empty token when it holds none.
static llvm::Any copyToken(const ValueMap &valueMap, Value value) {
  auto it = valueMap.find(value);
  return it == valueMap.end() ? llvm::Any() : it->second;
}

/// The integer held by `token`, null when it holds something else.
static const llvm::APInt *getInt(const llvm::Any &token) {
  return llvm::any_cast<llvm::APInt>(&token);
}

/// The unsigned number in the lowest `bits` bits of `value`.
static uint64_t lowBits(const llvm::APInt &value, unsigned bits) {
  if (value.getBitWidth() == 0)
    return 0;
  return value.zextOrTrunc(bits).getZExtValue();
}

/// A new completion token of a memory port.
static llvm::Any makeDoneToken() { return llvm::APInt(1, 0); }

/// Whether a load or store can execute: it has one address operand, which
/// goes to the first of its address results. Further address results are
/// left without the address. Reports otherwise.
static bool checkAddressPorts(Operation *op, size_t numAddresses,
                              size_t numAddressResults) {
  if (numAddresses != 1) {
    op->emitOpError() << "executes with exactly one address only";
    return false;
  }
  if (numAddressResults == 0) {
    op->emitOpError() << "has no address result to send the address to";
    return false;
  }
  return true;
}

/// Whether `ins` holds one token per operand of `op`; reports otherwise.
static bool checkInputTokens(Operation *op, const std::vector<llvm::Any> &ins,
                             size_t expected) {
  if (ins.size() == expected)
    return true;
  op->emitOpError() << "expects " << expected << " input tokens, got "
                    << ins.size();
  return false;
}

//===----------------------------------------------------------------------===//
// The generic firing rule
//===----------------------------------------------------------------------===//

/// Whether `op` can fire by the generic rule: every operand full, no result
/// full.
static bool isReady(Operation *op, const ValueMap &valueMap) {
  return llvm::all_of(op->getOperands(),
                      [&](Value in) { return isFull(valueMap, in); }) &&
         llvm::none_of(op->getResults(),
                       [&](Value out) { return isFull(valueMap, out); });
}

/// Fires `op` through its `GeneralOpInterface`: consumes every operand,
/// computes the results' tokens and gives them the latest input time plus
/// `latency`. The scheduled values become the operation's results.
static bool tryToExecute(Operation *op, ValueMap &valueMap, TimeMap &timeMap,
                         ScheduleList &scheduleList, double latency) {
  if (!isReady(op, valueMap))
    return false;

  std::vector<llvm::Any> ins;
  ins.reserve(op->getNumOperands());
  for (Value in : op->getOperands()) {
    // A value named twice is consumed by its first use: the later one gets
    // an empty token.
    ins.push_back(copyToken(valueMap, in));
    valueMap.erase(in);
  }
  std::vector<llvm::Any> outs(op->getNumResults());

  auto general = llvm::dyn_cast<GeneralOpInterface>(op);
  if (!general) {
    op->emitOpError() << "Undefined execution for the current op";
    return false;
  }
  general.execute(ins, outs);

  for (auto [i, out] : llvm::enumerate(op->getResults()))
    valueMap[out] = i < outs.size() ? outs[i] : llvm::Any();

  double time = 0.0;
  for (Value in : op->getOperands())
    time = std::max(time, readTime(timeMap, in));
  for (Value out : op->getResults())
    timeMap[out] = time + latency;

  scheduleList.assign(op->result_begin(), op->result_end());
  return true;
}

//===----------------------------------------------------------------------===//
// Operations with the generic firing rule
//===----------------------------------------------------------------------===//

bool ForkOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                        Store &, ScheduleList &scheduleList) {
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 1.0);
}

void ForkOp::execute(std::vector<llvm::Any> &ins,
                     std::vector<llvm::Any> &outs) {
  if (!checkInputTokens(*this, ins, 1))
    return;
  outs.assign(getNumResults(), ins[0]);
}

/// The rule of the operations that pass their one input token on unchanged.
static void passOn(Operation *op, std::vector<llvm::Any> &ins,
                   std::vector<llvm::Any> &outs) {
  if (!checkInputTokens(op, ins, 1))
    return;
  outs.resize(1);
  outs[0] = ins[0];
}

bool BranchOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                          Store &, ScheduleList &scheduleList) {
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 0.0);
}

void BranchOp::execute(std::vector<llvm::Any> &ins,
                       std::vector<llvm::Any> &outs) {
  passOn(*this, ins, outs);
}

bool BufferOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                          Store &, ScheduleList &scheduleList) {
  auto slots =
      llvm::dyn_cast_if_present<IntegerAttr>((*this)->getAttr("slots"));
  if (!slots) {
    emitOpError() << "has no integer slots attribute to take its latency from";
    return false;
  }
  double latency = static_cast<double>(lowBits(slots.getValue(), 32));
  return tryToExecute(*this, valueMap, timeMap, scheduleList, latency);
}

void BufferOp::execute(std::vector<llvm::Any> &ins,
                       std::vector<llvm::Any> &outs) {
  passOn(*this, ins, outs);
}

bool ConstantOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                            Store &, ScheduleList &scheduleList) {
  // Refuse before anything is consumed: only integer constants execute.
  if (!llvm::isa_and_present<IntegerAttr>((*this)->getAttr("value"))) {
    emitOpError() << "has no integer value to execute";
    return false;
  }
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 0.0);
}

void ConstantOp::execute(std::vector<llvm::Any> &ins,
                         std::vector<llvm::Any> &outs) {
  if (!checkInputTokens(*this, ins, 1))
    return;
  auto value =
      llvm::dyn_cast_if_present<IntegerAttr>((*this)->getAttr("value"));
  if (!value) {
    emitOpError() << "has no integer value to execute";
    return;
  }
  outs.resize(1);
  outs[0] = value.getValue();
}

bool JoinOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                        Store &, ScheduleList &scheduleList) {
  // Without operands a join would fire forever on nothing.
  if (getNumOperands() == 0) {
    emitOpError() << "has no operand to execute on";
    return false;
  }
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 1.0);
}

void JoinOp::execute(std::vector<llvm::Any> &ins,
                     std::vector<llvm::Any> &outs) {
  if (getNumOperands() == 0) {
    emitOpError() << "has no operand to execute on";
    return;
  }
  if (!checkInputTokens(*this, ins, getNumOperands()))
    return;
  outs.resize(1);
  outs[0] = ins[0];
}

bool SyncOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                        Store &, ScheduleList &scheduleList) {
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 1.0);
}

void SyncOp::execute(std::vector<llvm::Any> &ins,
                     std::vector<llvm::Any> &outs) {
  if (!checkInputTokens(*this, ins, getNumOperands()))
    return;
  outs.assign(ins.begin(), ins.end());
  outs.resize(getNumResults());
}

bool PackOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                        Store &, ScheduleList &scheduleList) {
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 1.0);
}

void PackOp::execute(std::vector<llvm::Any> &ins,
                     std::vector<llvm::Any> &outs) {
  if (!checkInputTokens(*this, ins, getNumOperands()))
    return;
  outs.resize(1);
  outs[0] = std::vector<llvm::Any>(ins.begin(), ins.end());
}

/// Whether `token` is a tuple token.
static bool isTuple(const llvm::Any &token) {
  return llvm::any_cast<std::vector<llvm::Any>>(&token) != nullptr;
}

bool UnpackOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                          Store &, ScheduleList &scheduleList) {
  // Refuse a token that is not a tuple before it is consumed.
  if (isReady(*this, valueMap) &&
      !isTuple(valueMap.find(getOperand())->second)) {
    emitOpError() << "expects a tuple token";
    return false;
  }
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 1.0);
}

void UnpackOp::execute(std::vector<llvm::Any> &ins,
                       std::vector<llvm::Any> &outs) {
  if (!checkInputTokens(*this, ins, 1))
    return;
  const auto *tuple = llvm::any_cast<std::vector<llvm::Any>>(&ins[0]);
  if (!tuple) {
    emitOpError() << "expects a tuple token";
    return;
  }
  outs.resize(getNumResults());
  for (size_t i = 0, e = std::min(tuple->size(), outs.size()); i < e; ++i)
    outs[i] = (*tuple)[i];
}

bool StoreOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                         Store &, ScheduleList &scheduleList) {
  if (!checkAddressPorts(*this, getAddresses().size(),
                         getAddressResult().size()))
    return false;
  return tryToExecute(*this, valueMap, timeMap, scheduleList, 1.0);
}

void StoreOp::execute(std::vector<llvm::Any> &ins,
                      std::vector<llvm::Any> &outs) {
  if (!checkAddressPorts(*this, getAddresses().size(),
                         getAddressResult().size()))
    return;
  if (!checkInputTokens(*this, ins, 3))
    return;
  // Operands: address, data, control; results: data, then the address
  // results, of which the first gets the address and the others keep the
  // empty tokens they were given.
  if (outs.size() < getNumResults())
    outs.resize(getNumResults());
  outs[0] = ins[1];
  outs[1] = ins[0];
}

//===----------------------------------------------------------------------===//
// Merges
//===----------------------------------------------------------------------===//

/// The loop shared by merges and control merges: every full data operand is
/// consumed, and the last one in operand order gives result 0 its token and
/// time. `onTaken` is called for each with the operand's position and time.
static void mergeTokens(Operation *op, ValueMap &valueMap, TimeMap &timeMap,
                        llvm::StringRef name,
                        llvm::function_ref<void(unsigned, double)> onTaken) {
  Value result = op->getResult(0);
  bool taken = false;
  for (auto [i, in] : llvm::enumerate(op->getOperands())) {
    if (!isFull(valueMap, in))
      continue;
    if (taken)
      op->emitOpError() << "More than one valid input to " << name << "!";
    taken = true;
    double time = readTime(timeMap, in);
    valueMap[result] = copyToken(valueMap, in);
    timeMap[result] = time;
    onTaken(i, time);
    valueMap.erase(in);
  }
  if (!taken)
    op->emitOpError() << "No valid input to " << name << "!";
}

bool MergeOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                         Store &, ScheduleList &scheduleList) {
  mergeTokens(*this, valueMap, timeMap, "Merge", [](unsigned, double) {});
  scheduleList.push_back(getResult());
  return true;
}

bool ControlMergeOp::tryExecute(ValueMap &valueMap, MemoryMap &,
                                TimeMap &timeMap, Store &,
                                ScheduleList &scheduleList) {
  Value index = getIndex();
  mergeTokens(*this, valueMap, timeMap, "CMerge", [&](unsigned i, double time) {
    valueMap[index] = llvm::APInt(32, i);
    timeMap[index] = time;
  });
  scheduleList.assign({getResult(), index});
  return true;
}

//===----------------------------------------------------------------------===//
// Multiplexers and conditional branches
//===----------------------------------------------------------------------===//

bool MuxOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                       Store &, ScheduleList &scheduleList) {
  Value select = getSelectOperand();
  auto selectIt = valueMap.find(select);
  if (selectIt == valueMap.end())
    return false;
  const llvm::APInt *selectValue = getInt(selectIt->second);
  if (!selectValue) {
    emitOpError() << "expects an integer select token";
    return false;
  }
  uint64_t k = lowBits(*selectValue, 64);
  auto dataOperands = getDataOperands();
  if (k >= dataOperands.size()) {
    emitOpError() << "select value " << k << " has no data operand";
    return false;
  }
  double selectTime = readTime(timeMap, select);

  Value chosen = dataOperands[k];
  if (!isFull(valueMap, chosen))
    return false;
  llvm::Any token = copyToken(valueMap, chosen);
  double chosenTime = readTime(timeMap, chosen);

  Value result = getResult();
  valueMap[result] = token;
  timeMap[result] = std::max(chosenTime, selectTime);
  valueMap.erase(select);
  valueMap.erase(chosen);
  scheduleList.push_back(result);
  return true;
}

bool ConditionalBranchOp::tryExecute(ValueMap &valueMap, MemoryMap &,
                                     TimeMap &timeMap, Store &,
                                     ScheduleList &scheduleList) {
  Value condition = getConditionOperand();
  auto conditionIt = valueMap.find(condition);
  if (conditionIt == valueMap.end())
    return false;
  const llvm::APInt *conditionValue = getInt(conditionIt->second);
  if (!conditionValue) {
    emitOpError() << "expects an integer condition token";
    return false;
  }
  bool taken = !conditionValue->isZero();
  double conditionTime = readTime(timeMap, condition);

  Value data = getDataOperand();
  if (!isFull(valueMap, data))
    return false;
  llvm::Any token = copyToken(valueMap, data);
  double dataTime = readTime(timeMap, data);

  Value chosen = taken ? getTrueResult() : getFalseResult();
  valueMap[chosen] = token;
  timeMap[chosen] = std::max(dataTime, conditionTime);
  scheduleList.push_back(chosen);
  valueMap.erase(condition);
  valueMap.erase(data);
  return true;
}

//===----------------------------------------------------------------------===//
// Sinks and loads
//===----------------------------------------------------------------------===//

bool SinkOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &, Store &,
                        ScheduleList &) {
  valueMap.erase(getOperand());
  return true;
}

bool LoadOp::tryExecute(ValueMap &valueMap, MemoryMap &, TimeMap &timeMap,
                        Store &, ScheduleList &scheduleList) {
  if (!checkAddressPorts(*this, getAddresses().size(),
                         getAddressResults().size()))
    return false;
  Value address = getAddresses()[0];
  Value data = getData();
  Value control = getControl();
  bool addressFull = isFull(valueMap, address);
  bool controlFull = isFull(valueMap, control);
  if (addressFull != controlFull)
    return false;

  if (addressFull) {
    // The address goes to the memory through the first address result; the
    // control token goes nowhere.
    Value addressResult = getAddressResults()[0];
    valueMap[addressResult] = copyToken(valueMap, address);
    timeMap[addressResult] =
        std::max(readTime(timeMap, control), readTime(timeMap, address));
    scheduleList.push_back(addressResult);
    valueMap.erase(address);
    valueMap.erase(control);
    return true;
  }

  if (!isFull(valueMap, data))
    return false;
  // The memory's answer goes on.
  Value dataResult = getDataResult();
  valueMap[dataResult] = copyToken(valueMap, data);
  timeMap[dataResult] = readTime(timeMap, data);
  scheduleList.push_back(dataResult);
  valueMap.erase(data);
  return true;
}

//===----------------------------------------------------------------------===//
// Memories
//===----------------------------------------------------------------------===//

/// The cell number of the address token of `address`, or nothing (with a
/// report) when the token is not an integer or the cell does not exist.
static std::optional<size_t> getCell(Operation *op, const ValueMap &valueMap,
                                     Value address, size_t numCells) {
  const llvm::APInt *value = getInt(valueMap.find(address)->second);
  if (!value) {
    op->emitOpError() << "expects an integer address token";
    return std::nullopt;
  }
  uint64_t cell = lowBits(*value, 32);
  if (cell >= numCells) {
    op->emitOpError() << "address " << cell << " is out of range of "
                      << numCells << " cells";
    return std::nullopt;
  }
  return cell;
}

/// Serves every ready port of a memory whose cells are `cells`: the store
/// ports first, then the load ports. Returns whether every port fired.
template <typename MemOpT>
static bool executeMemory(MemOpT op, std::vector<llvm::Any> &cells,
                          ValueMap &valueMap, TimeMap &timeMap,
                          ScheduleList &scheduleList) {
  unsigned ldCount, stCount, first;
  if (!korvu::pulvo::detail::getFittingMemoryCounts(op, ldCount, stCount,
                                                    first)) {
    op->emitOpError() << "has no ports that fit its counts";
    return false;
  }
  bool notReady = false;

  for (const MemStoreInterface &port : op.getStorePorts()) {
    if (!isFull(valueMap, port.dataIn) || !isFull(valueMap, port.addressIn)) {
      notReady = true;
      continue;
    }
    std::optional<size_t> cell =
        getCell(op, valueMap, port.addressIn, cells.size());
    if (!cell) {
      notReady = true;
      continue;
    }
    double addressTime = readTime(timeMap, port.addressIn);
    double dataTime = readTime(timeMap, port.dataIn);
    cells[*cell] = copyToken(valueMap, port.dataIn);
    valueMap[port.doneOut] = makeDoneToken();
    timeMap[port.doneOut] = std::max(dataTime, addressTime);
    scheduleList.push_back(port.doneOut);
    valueMap.erase(port.dataIn);
    valueMap.erase(port.addressIn);
  }

  for (const MemLoadInterface &port : op.getLoadPorts()) {
    if (!isFull(valueMap, port.addressIn)) {
      notReady = true;
      continue;
    }
    std::optional<size_t> cell =
        getCell(op, valueMap, port.addressIn, cells.size());
    if (!cell) {
      notReady = true;
      continue;
    }
    double addressTime = readTime(timeMap, port.addressIn);
    valueMap[port.dataOut] = cells[*cell];
    timeMap[port.dataOut] = addressTime;
    valueMap[port.doneOut] = makeDoneToken();
    timeMap[port.doneOut] = addressTime;
    scheduleList.push_back(port.dataOut);
    scheduleList.push_back(port.doneOut);
    valueMap.erase(port.addressIn);
  }

  return !notReady;
}

bool MemoryOp::tryExecute(ValueMap &valueMap, MemoryMap &memoryMap,
                          TimeMap &timeMap, Store &store,
                          ScheduleList &scheduleList) {
  IntegerAttr id = getProperties().id;
  std::optional<unsigned> key;
  if (id) {
    // An id that the map cannot look up is refused before any lookup.
    key = detail::getMemoryMapKey(*this, id);
    if (!key)
      return false;
  }
  auto it = key ? memoryMap.find(*key) : memoryMap.end();
  if (it == memoryMap.end() || it->second >= store.size()) {
    emitOpError() << "is not allocated";
    return false;
  }
  return executeMemory(*this, store[it->second], valueMap, timeMap,
                       scheduleList);
}

bool ExternalMemoryOp::tryExecute(ValueMap &valueMap, MemoryMap &,
                                  TimeMap &timeMap, Store &store,
                                  ScheduleList &scheduleList) {
  // The array is found through the memory token alone: neither the memory
  // map nor the id takes part.
  auto it = valueMap.find(getMemref());
  const unsigned *index =
      it == valueMap.end() ? nullptr : llvm::any_cast<unsigned>(&it->second);
  if (!index || *index >= store.size()) {
    emitOpError() << "has no valid memory token";
    return false;
  }
  return executeMemory(*this, store[*index], valueMap, timeMap, scheduleList);
}
