# Checks that the plug-in library's dynamic symbol table defines the three
# exports and no other symbol of ours.
#   cmake -DNM=<nm> -DLIBRARY=<libStirpaImportPlugin.so> -P CheckExports.cmake
#
# A sanitizer build links instrumentation into the library whose runtime
# symbols may show up in the table. Those are left out by name: every one
# starts with __asan, __ubsan, __lsan, __sanitizer or __odr_asan, prefixes
# reserved to the implementation that no code of ours can use. Symbols the
# linker itself defines for a shared object (_init, _fini, _edata, _end,
# __bss_start) are not ours either and are left out as well.
foreach(var NM LIBRARY)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed (${rc}): ${err}")
endif()

set(expected KinoraImportPluginV1 KinoraImportPluginV1CanHandleFile KinoraImportPluginV1GetFilter)
set(found "")
set(foreign "")
string(REPLACE "\n" ";" lines "${out}")
foreach(line IN LISTS lines)
  # "<address> <type> <name>[@version]"
  if(NOT line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) ([^ @]+)")
    continue()
  endif()
  set(type ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(name MATCHES "^(__asan|__ubsan|__lsan|__sanitizer|__odr_asan)"
     OR name MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
    list(APPEND foreign ${name})
    continue()
  endif()
  if(NOT type STREQUAL "T")
    message(SEND_ERROR "${name} is defined with type ${type}, not as a function (T)")
  endif()
  list(APPEND found ${name})
endforeach()

list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported: ${found}\nexpected exactly: ${expected}")
endif()
list(LENGTH foreign nforeign)
message(STATUS "the three exports and nothing else of ours (${nforeign} sanitizer or linker symbols left out)")
