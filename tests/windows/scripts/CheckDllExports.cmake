# Checks the plug-in DLL as a host program sees it, from the toolchain's objdump:
#   cmake -DOBJDUMP=<objdump> -DDLL=<StirpaImportPlugin.dll> -DFORMAT=pei-i386|pei-x86-64
#         [-DSTDCALL=ON] -P CheckDllExports.cmake
#
# - the file is a DLL of the expected machine (FORMAT);
# - its export table holds exactly the three exports, by their undecorated
#   names, with the ordinals 1 to 3 of the module-definition file;
# - it imports only from the system DLLs listed below: never from the
#   compiler's runtime DLLs (libstdc++, libgcc, winpthread), which a Windows
#   host may lack;
# - with STDCALL: every return instruction of each export's code (its cold
#   part included) pops the export's argument bytes: 8, 4 and 12.
# Every difference is reported; the script fails when there is one.
cmake_minimum_required(VERSION 3.25)
foreach(var OBJDUMP DLL FORMAT)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# The exports: name, ordinal, bytes of arguments the function pops.
set(exports
  KinoraImportPluginV1GetFilter:1:8
  KinoraImportPluginV1CanHandleFile:2:4
  KinoraImportPluginV1:3:12)

# DLLs of the system that the plug-in may import from (upper case; the
# C runtime of the system as msvcrt or as the universal CRT and its api sets).
set(allowed_imports
  KERNEL32.DLL USER32.DLL GDI32.DLL COMCTL32.DLL OLE32.DLL OLEAUT32.DLL ADVAPI32.DLL
  SHELL32.DLL UXTHEME.DLL MSIMG32.DLL MSVCRT.DLL UCRTBASE.DLL)
set(allowed_import_pattern "^API-MS-WIN-CRT-[A-Z0-9-]+\\.DLL$")

set(problems "")
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

function(run_objdump out)
  execute_process(COMMAND ${OBJDUMP} ${ARGN} ${DLL} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} ${ARGN} failed (${rc}): ${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines of objdump's disassembly from the header of symbol to the blank
# line that ends its block; empty when the symbol is not there.
function(symbol_block out text symbol)
  string(FIND "${text}" "<${symbol}>:\n" at)
  if(at EQUAL -1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${text}" ${at} -1 block)
  string(FIND "${block}" "\n\n" end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${block}" 0 ${end} block)
  endif()
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

run_objdump(headers -p)

# Machine and kind of file.
if(NOT headers MATCHES "file format ([a-z0-9-]+)")
  message(FATAL_ERROR "objdump names no file format for ${DLL}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL FORMAT)
  problem("file format ${CMAKE_MATCH_1}, expected ${FORMAT}")
endif()
if(headers MATCHES "\nCharacteristics[ \t]+0x([0-9a-fA-F]+)")
  math(EXPR is_dll "0x${CMAKE_MATCH_1} & 0x2000")
  if(is_dll EQUAL 0)
    problem("the file is not marked as a DLL (characteristics 0x${CMAKE_MATCH_1})")
  endif()
else()
  problem("objdump shows no characteristics")
endif()
if(NOT headers MATCHES "\nImageBase[ \t]+([0-9a-fA-F]+)")
  message(FATAL_ERROR "objdump shows no image base")
endif()
set(image_base "0x${CMAKE_MATCH_1}")

# Export table: the address table gives ordinal -> RVA, the name table index -> name.
if(NOT headers MATCHES "Ordinal Base[ \t]+([0-9]+)")
  message(FATAL_ERROR "the DLL has no export table")
endif()
set(ordinal_base ${CMAKE_MATCH_1})
string(REGEX MATCHALL "\\[ *[0-9]+\\] \\+base\\[ *[0-9]+\\] +[0-9a-fA-F]+ Export RVA" rva_lines "${headers}")
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" name_lines "${headers}")
set(rva_ordinals "")
foreach(line IN LISTS rva_lines)
  string(REGEX MATCH "\\+base\\[ *([0-9]+)\\] +([0-9a-fA-F]+)" _ "${line}")
  list(APPEND rva_ordinals ${CMAKE_MATCH_1})
  set(rva_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
if(NOT rva_ordinals STREQUAL "1;2;3")
  problem("export address table holds the ordinals '${rva_ordinals}', expected exactly 1;2;3")
endif()
set(names "")
foreach(line IN LISTS name_lines)
  if(line MATCHES "\\[ *([0-9]+)\\] ([^ \t]+)$")
    math(EXPR ordinal "${CMAKE_MATCH_1} + ${ordinal_base}")
    list(APPEND names "${CMAKE_MATCH_2}")
    set(ordinal_of_${CMAKE_MATCH_2} ${ordinal})
  endif()
endforeach()
set(expected_names "")
foreach(export IN LISTS exports)
  string(REPLACE ":" ";" entry "${export}")
  list(GET entry 0 name)
  list(GET entry 1 ordinal)
  list(APPEND expected_names ${name})
  if(NOT DEFINED ordinal_of_${name})
    problem("${name} is not exported by that name")
  elseif(NOT ordinal_of_${name} EQUAL ordinal)
    problem("${name} has ordinal ${ordinal_of_${name}}, expected ${ordinal}")
  endif()
endforeach()
list(SORT names)
list(SORT expected_names)
if(NOT names STREQUAL expected_names)
  problem("exported names '${names}', expected exactly '${expected_names}'")
endif()

# Imports.
string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${headers}")
set(imports "")
foreach(line IN LISTS import_lines)
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" upper)
  list(APPEND imports ${dll})
  if(upper MATCHES "^LIBSTDC|^LIBGCC|^LIBWINPTHREAD")
    problem("imports the compiler runtime DLL ${dll}: link it statically")
  elseif(NOT upper IN_LIST allowed_imports AND NOT upper MATCHES "${allowed_import_pattern}")
    problem("imports ${dll}, which is not one of the allowed system DLLs")
  endif()
endforeach()
if(NOT imports)
  problem("objdump shows no imported DLL")
endif()

# The code at each export: the symbol that begins at the export's address,
# its instructions and those of its cold part; every return pops the arguments.
if(STDCALL)
  foreach(export IN LISTS exports)
  string(REPLACE ":" ";" entry "${export}")
    list(GET entry 0 name)
    list(GET entry 1 ordinal)
    list(GET entry 2 pops)
    if(NOT DEFINED rva_of_${ordinal})
      continue()
    endif()
    math(EXPR start "${image_base} + 0x${rva_of_${ordinal}}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR stop "${start} + 1" OUTPUT_FORMAT HEXADECIMAL)
    run_objdump(head -d --start-address=${start} --stop-address=${stop})
    if(NOT head MATCHES "\n[0-9a-fA-F]+ <([^>]+)>:")
      problem("${name}: no code symbol at its address ${start} (is the DLL stripped?)")
      continue()
    endif()
    set(symbol "${CMAKE_MATCH_1}")
    # objdump takes one --disassemble=SYMBOL at a time and may go on into the
    # local symbols after it: only the block of the symbol itself counts. A
    # missing cold part shows nothing.
    run_objdump(code -d --disassemble=${symbol})
    symbol_block(code "${code}" "${symbol}")
    run_objdump(cold -d --disassemble=${symbol}.cold)
    symbol_block(cold "${cold}" "${symbol}.cold")
    string(APPEND code "${cold}")
    string(REGEX MATCHALL "\t((repz|rep|bnd) )?(ret|retl|retw|lret)[^\n]*" returns "${code}")
    math(EXPR pops_hex "${pops}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" pops_hex "${pops_hex}")
    if(NOT returns)
      problem("${name} (${symbol}): no return instruction found")
    endif()
    foreach(ret IN LISTS returns)
      string(STRIP "${ret}" ret)
      if(NOT ret MATCHES "^ret +\\$0x${pops_hex}$")
        problem("${name} (${symbol}): '${ret}', expected 'ret $0x${pops_hex}' (pop ${pops} bytes of arguments)")
      endif()
    endforeach()
    list(LENGTH returns nret)
    message(STATUS "${name}: ordinal ${ordinal}, code ${symbol} at ${start}, ${nret} return(s) popping ${pops} bytes")
  endforeach()
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${DLL}:\n  ${text}")
endif()
message(STATUS "${DLL}: ${FORMAT} DLL, exports ${expected_names} (ordinals 1-3), imports ${imports}")
