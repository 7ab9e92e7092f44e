# The import dialog as a real window under Wine: the dialog test, run on a
# true-colour display and on one of 256 colours (each started by the script,
# so that the painted band is checked at both depths), and a screenshot of the
# dialog during a database import through the DLL, kept as
# artifacts/import-dialog.png in the build folder.
set(forms_dir ${CMAKE_CURRENT_SOURCE_DIR}/forms)

stirpa_windows_program(forms_dialog_test ${forms_dir}/FormsDialogTest.cpp $<TARGET_OBJECTS:stirpa_entry>)
target_link_libraries(forms_dialog_test PRIVATE stirpa_core)
target_compile_definitions(forms_dialog_test PRIVATE STIRPA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The host of the screenshot generates its database with the generator of the tests.
stirpa_windows_program(forms_screenshot_host ${forms_dir}/DialogScreenshotHost.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/DbfFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/StirpaDatabase.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/DatabaseContents.cpp)
target_include_directories(forms_screenshot_host PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(forms_screenshot_host PRIVATE stirpa_core)
add_dependencies(forms_screenshot_host StirpaImportPlugin)

foreach(depth 24 8)
  add_test(NAME windows.forms_dialog_${depth}bpp
    COMMAND ${forms_dir}/wine-forms.sh dialog ${WINE_DIR} ${depth} $<TARGET_FILE:forms_dialog_test>)
  # A failure that opened a message box would wait for a click: the timeout ends it.
  set_tests_properties(windows.forms_dialog_${depth}bpp PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 180)
endforeach()

add_test(NAME windows.forms_dialog_screenshot
  COMMAND ${forms_dir}/wine-forms.sh screenshot ${WINE_DIR} $<TARGET_FILE:forms_screenshot_host>
          ${CMAKE_BINARY_DIR}/bin/StirpaImportPlugin.dll 20000 ${CMAKE_BINARY_DIR}/artifacts/import-dialog.png)
set_tests_properties(windows.forms_dialog_screenshot PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
