# Drops the "must be implemented" note that mlir-tblgen's interface pages
# give every method without a method body, from the methods that have a
# default implementation (an operation keeps the default unless it overrides
# the method).
#
#   cmake -P DropDefaultNotes.cmake RECORDS INPUT OUTPUT [INPUT OUTPUT]...
#
# RECORDS is the record dump (--print-records) of InterfaceDefaults.td, whose
# record PulvoInterfaceMethodsWithDefault lists those methods as
# "Interface::method". Each INPUT is a page written by -gen-op-interface-docs;
# the fixed page goes to OUTPUT. Every listed method must stand on one of the
# pages, under its interface, with exactly one note: otherwise the generator's
# text has changed shape and the script fails rather than write a wrong page.

set(note "\n\nNOTE: This method *must* be implemented by the user.")

function(fail message)
  message(FATAL_ERROR "DropDefaultNotes: ${message}")
endfunction()

# Returns in `out` the offset of the first `needle` in `text` at or after
# `from`, or -1.
function(find_from text needle from out)
  string(SUBSTRING "${text}" ${from} -1 rest)
  string(FIND "${rest}" "${needle}" pos)
  if(NOT pos EQUAL -1)
    math(EXPR pos "${pos} + ${from}")
  endif()
  set(${out} ${pos} PARENT_SCOPE)
endfunction()

# Returns in `out` the offset of the end of the part of `text` that begins at
# `from` (a heading) and ends before the next heading marked by `next`, or at
# the end of `text`.
function(part_end text from next out)
  math(EXPR after "${from} + 1")
  find_from("${text}" "${next}" ${after} end)
  if(end EQUAL -1)
    string(LENGTH "${text}" end)
  endif()
  set(${out} ${end} PARENT_SCOPE)
endfunction()

math(EXPR last_arg "${CMAKE_ARGC} - 1")
if(last_arg LESS 5)
  fail("usage: cmake -P DropDefaultNotes.cmake RECORDS INPUT OUTPUT...")
endif()

# The methods with a default.
file(READ "${CMAKE_ARGV3}" records)
string(REGEX MATCH
  "\ndef PulvoInterfaceMethodsWithDefault {\n  list<string> names = \\[([^\n]*)\\];\n"
  match "${records}")
if(NOT match)
  fail("no list of methods with a default in ${CMAKE_ARGV3}")
endif()
set(methods "${CMAKE_MATCH_1}")
string(REPLACE "\", \"" ";" methods "${methods}")
string(REPLACE "\"" "" methods "${methods}")

# The pages.
set(pages)
foreach(i RANGE 4 ${last_arg} 2)
  math(EXPR j "${i} + 1")
  if(j GREATER last_arg)
    fail("no output for ${CMAKE_ARGV${i}}")
  endif()
  list(LENGTH pages k)
  set(input_${k} "${CMAKE_ARGV${i}}")
  file(READ "${input_${k}}" page_${k})
  set(output_${k} "${CMAKE_ARGV${j}}")
  list(APPEND pages ${k})
endforeach()

foreach(method IN LISTS methods)
  if(NOT method MATCHES "^([A-Za-z0-9_]+)::([A-Za-z0-9_]+)$")
    fail("unexpected method name '${method}'")
  endif()
  set(interface "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")

  set(found FALSE)
  foreach(k IN LISTS pages)
    set(page "${page_${k}}")
    string(FIND "${page}" "\n## ${interface} (" section)
    if(section EQUAL -1)
      continue()
    endif()
    set(found TRUE)
    part_end("${page}" ${section} "\n## " section_end)

    find_from("${page}" "\n#### `${name}`\n" ${section} heading)
    if(heading EQUAL -1 OR NOT heading LESS section_end)
      fail("no method ${method} on ${input_${k}}")
    endif()
    math(EXPR after_heading "${heading} + 1")
    find_from("${page}" "\n#### `${name}`\n" ${after_heading} again)
    if(NOT again EQUAL -1 AND again LESS section_end)
      fail("method ${method} stands more than once; overloads are not told apart")
    endif()
    part_end("${page}" ${heading} "\n#### " method_end)
    if(method_end GREATER section_end)
      set(method_end ${section_end})
    endif()

    math(EXPR length "${method_end} - ${heading}")
    string(SUBSTRING "${page}" ${heading} ${length} part)
    string(FIND "${part}" "${note}" first)
    string(FIND "${part}" "${note}" final REVERSE)
    if(first EQUAL -1)
      fail("method ${method} has no \"must be implemented\" note; has the generator's text changed?")
    endif()
    if(NOT first EQUAL final)
      fail("method ${method} has more than one \"must be implemented\" note")
    endif()
    string(REPLACE "${note}" "" part "${part}")

    string(SUBSTRING "${page}" 0 ${heading} before)
    string(SUBSTRING "${page}" ${method_end} -1 after)
    set(page_${k} "${before}${part}${after}")
    break()
  endforeach()
  if(NOT found)
    fail("interface of ${method} is on none of the pages")
  endif()
endforeach()

foreach(k IN LISTS pages)
  file(WRITE "${output_${k}}" "${page_${k}}")
endforeach()
