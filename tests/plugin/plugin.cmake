# Tests of the plug-in library as a host sees it. Included from tests/CMakeLists.txt.

# The GoogleTest program of this folder tests the entry-point code directly.
if(TARGET test_plugin)
  target_link_libraries(test_plugin PRIVATE stirpa_entry)
endif()

# A C program that loads the library with dlopen and calls the exports found
# by dlsym. It is built with the project's flags, so in a sanitizer build it
# carries the sanitizer runtime that the instrumented library needs.
add_executable(load_plugin ${CMAKE_CURRENT_LIST_DIR}/load_plugin.c)
set_target_properties(load_plugin PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_definitions(load_plugin PRIVATE _POSIX_C_SOURCE=200809L)
target_link_libraries(load_plugin PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(load_plugin StirpaImportPlugin)
add_test(NAME plugin.load_and_call COMMAND load_plugin $<TARGET_FILE:StirpaImportPlugin>)

add_test(NAME plugin.exports_only
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:StirpaImportPlugin>
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/CheckExports.cmake)
