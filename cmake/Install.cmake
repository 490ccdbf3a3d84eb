# The files of a Linux installation besides the programs: desktop entry, MIME type, bash
# completion, manual pages (from the programs' --help) and the package's documentation.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(vembra_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(vembra_generated ${CMAKE_BINARY_DIR}/packaging)

install(FILES ${vembra_packaging}/vembra-ascii.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vembra-ascii)
if(TARGET vembra)
  install(FILES ${vembra_packaging}/vembra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${vembra_packaging}/vembra-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vembra.xml)
endif()

# Debian wants the changelog and the manual pages compressed, without a time stamp (gzip -n).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${vembra_generated}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${vembra_generated}
  COMMAND ${GZIP_EXECUTABLE} -9nc ${vembra_packaging}/changelog > ${vembra_generated}/changelog.gz
  DEPENDS ${vembra_packaging}/changelog
  COMMENT "Compressing the changelog")
set(vembra_generated_files ${vembra_generated}/changelog.gz)
install(FILES ${vembra_packaging}/copyright ${vembra_generated}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A manual page from a program's --help and --version, when help2man is there.
find_program(HELP2MAN_EXECUTABLE help2man)
function(vembra_manual_page program summary)
  if(NOT HELP2MAN_EXECUTABLE OR NOT TARGET ${program})
    return()
  endif()
  set(page ${vembra_generated}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${vembra_generated}
    COMMAND ${HELP2MAN_EXECUTABLE} --no-info --section=1 "--name=${summary}"
      --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP_EXECUTABLE} -9nf ${page}
    DEPENDS ${program}
    COMMENT "Writing the manual page ${program}(1)")
  set(vembra_generated_files ${vembra_generated_files} ${page}.gz PARENT_SCOPE)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
vembra_manual_page(vembra-ascii "convert FCS flow cytometry data files into ASCII text reports")
vembra_manual_page(vembra "convert FCS flow cytometry data files into ASCII text reports, in a window")
add_custom_target(vembra_install_files ALL DEPENDS ${vembra_generated_files})

# Everything the rules above and those of the programs install, built without the tests and
# benchmarks (scripts/build-programs.sh, which ./run uses).
add_custom_target(vembra_installation)
add_dependencies(vembra_installation vembra_install_files)
foreach(installed vembra-ascii vembra vembra_icons vembra_shipped_settings)
  if(TARGET ${installed})
    add_dependencies(vembra_installation ${installed})
  endif()
endforeach()
