# runetab_install_gzipped(<file> <destination>): installs <file> compressed as <name>.gz, the way Debian ships
# manual pages and changelogs (best compression, no name or time stamp inside, so builds are reproducible).
find_program(RUNETAB_GZIP gzip REQUIRED)

function(runetab_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND ${RUNETAB_GZIP} -9nf ${copy}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(runetab_gzip_${name} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
