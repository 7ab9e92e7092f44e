# The host's tests run the built program (STIRPA_BIN_DIR/bin/stirpa-import);
# its report of a read (src/cli/ReadReport.cpp) is also tested directly.
if(TARGET test_cli)
  target_link_libraries(test_cli PRIVATE stirpa_entry)
  target_sources(test_cli PRIVATE ${CMAKE_SOURCE_DIR}/src/cli/ReadReport.cpp)
  add_dependencies(test_cli stirpa-import)
endif()
