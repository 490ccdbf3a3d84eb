# GoogleTest and GoogleMock compiled for the cross build's target from Debian's sources
# (package googletest, /usr/src/googletest); its own build names them as find_package(GTest)
# does (GTest::gtest, GTest::gmock, ...).
set(VEMBRA_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${VEMBRA_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  # Our warning options are not for GoogleTest's own sources.
  target_compile_options(${library} PRIVATE -w)
  get_target_property(includes ${library} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${library} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
endforeach()
