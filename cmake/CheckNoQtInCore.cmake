# Fails when a source file of the core (reader, values, report, run, tools) or of the plots' data includes a Qt header.
file(GLOB_RECURSE core_files ${SOURCE_DIR}/src/fcs/* ${SOURCE_DIR}/src/values/* ${SOURCE_DIR}/src/report/* ${SOURCE_DIR}/src/run/* ${SOURCE_DIR}/src/tools/*
     ${SOURCE_DIR}/src/plot/*)
foreach(f IN LISTS core_files)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(hits)
    message(FATAL_ERROR "${f} includes a Qt header: ${hits}")
  endif()
endforeach()
