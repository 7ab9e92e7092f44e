# The host's tests run the built program (STIRPA_BIN_DIR/bin/stirpa-import).
if(TARGET test_cli)
  target_link_libraries(test_cli PRIVATE stirpa_entry)
  add_dependencies(test_cli stirpa-import)
endif()
