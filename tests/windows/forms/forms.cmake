# The import dialog as a real window under Wine: the dialog test (run on a
# true-colour display and on one of 256 colours, each started by the script)
# and the screenshot of the dialog during a database import through the DLL,
# kept as artifacts/import-dialog.png in the build directory.
set(FORMS_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/windows/forms)

add_executable(forms_dialog_test ${FORMS_TEST_DIR}/FormsDialogTest.cpp $<TARGET_OBJECTS:stirpa_entry>)
target_link_libraries(forms_dialog_test PRIVATE stirpa_core)
target_compile_definitions(forms_dialog_test PRIVATE STIRPA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_options(forms_dialog_test PRIVATE -static -static-libgcc -static-libstdc++)

add_executable(forms_screenshot_host ${FORMS_TEST_DIR}/DialogScreenshotHost.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/DbfFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/StirpaDatabase.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/DatabaseContents.cpp)
target_include_directories(forms_screenshot_host PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(forms_screenshot_host PRIVATE stirpa_core)
target_link_options(forms_screenshot_host PRIVATE -static -static-libgcc -static-libstdc++)
add_dependencies(forms_screenshot_host StirpaImportPlugin)

if(NOT STIRPA_WINE64)
  find_program(STIRPA_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)
endif()
if(NOT STIRPA_WINE64)
  message(STATUS "wine64 not found: the dialog tests are not run")
  return()
endif()

set(FORMS_WINE_ENV
  "WINE64=${STIRPA_WINE64}"
  "WINEPREFIX=${CMAKE_BINARY_DIR}/wine/prefix"
  "STIRPA_WINE_DISPLAY_FILE=${CMAKE_BINARY_DIR}/wine/display")

foreach(depth 24 8)
  add_test(NAME forms_dialog_${depth}bpp
    COMMAND ${FORMS_TEST_DIR}/wine-forms.sh dialog ${depth} $<TARGET_FILE:forms_dialog_test>)
  set_tests_properties(forms_dialog_${depth}bpp PROPERTIES
    ENVIRONMENT "${FORMS_WINE_ENV}" FIXTURES_REQUIRED wine TIMEOUT 300)
endforeach()

add_test(NAME forms_dialog_screenshot
  COMMAND ${FORMS_TEST_DIR}/wine-forms.sh screenshot $<TARGET_FILE:forms_screenshot_host>
    $<TARGET_FILE:StirpaImportPlugin> 20000 ${CMAKE_BINARY_DIR}/artifacts/import-dialog.png)
set_tests_properties(forms_dialog_screenshot PROPERTIES
  ENVIRONMENT "${FORMS_WINE_ENV}" FIXTURES_REQUIRED wine TIMEOUT 600)
