# Makes the generated conversions from an attribute dictionary into a property
# record safe to call without an error emitter.
#
#   cmake -DINPUT=<generated op definitions> -DOUTPUT=<file> -P <this file>
#
# mlir-tblgen writes every `setPropertiesFromAttr` so that a failed conversion
# calls its emitter unconditionally, and calling a null `llvm::function_ref`
# crashes. MLIR itself converts without an emitter (when an operation is
# created from an `OperationState` that carries a properties attribute), and so
# may any caller: without an emitter, a failure must report nothing and only
# fail. Each report in those functions is therefore guarded by a test of the
# emitter; nothing else in the file changes.

cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=... -DOUTPUT=... -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(READ "${INPUT}" rest)
set(signature "::setPropertiesFromAttr(Properties &prop, ::mlir::Attribute attr, ::llvm::function_ref<::mlir::InFlightDiagnostic()> emitError) {")
set(report "emitError() <<")
string(LENGTH "${signature}" signatureLength)
set(result "")
set(functions 0)

while(TRUE)
  string(FIND "${rest}" "${signature}" start)
  if(start EQUAL -1)
    break()
  endif()
  math(EXPR bodyStart "${start} + ${signatureLength}")
  string(SUBSTRING "${rest}" 0 ${bodyStart} head)
  string(SUBSTRING "${rest}" ${bodyStart} -1 rest)
  # The function ends at the first closing brace at the start of a line.
  string(FIND "${rest}" "\n}\n" bodyEnd)
  if(bodyEnd EQUAL -1)
    message(FATAL_ERROR "${INPUT}: unterminated setPropertiesFromAttr")
  endif()
  string(SUBSTRING "${rest}" 0 ${bodyEnd} body)
  string(SUBSTRING "${rest}" ${bodyEnd} -1 rest)

  # Every report is a statement of its own, followed by the failure.
  string(FIND "${body}" "${report}" first)
  if(first EQUAL -1)
    message(FATAL_ERROR "${INPUT}: a setPropertiesFromAttr without the "
                        "expected reports; the generator's output changed")
  endif()
  string(REPLACE "${report}" "if (emitError) ${report}" body "${body}")
  string(APPEND result "${head}${body}")
  math(EXPR functions "${functions} + 1")
endwhile()

if(functions EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no setPropertiesFromAttr found; the "
                      "generator's output changed")
endif()
string(APPEND result "${rest}")
file(WRITE "${OUTPUT}" "${result}")
