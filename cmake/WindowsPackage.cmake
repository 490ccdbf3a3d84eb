# The download for Windows users: a zip of vembra-ascii.exe, the command-line part of the
# README and the licences of what the program is built from, made by CPack from the cross build
# (cmake --build build-windows --target package).
# vembra-ascii.exe itself is installed by src/cli, at the top (CMAKE_INSTALL_BINDIR ".").

# The README's sections from "Command line" to "Windows", as a text file beside the program.
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## Command line" first)
string(FIND "${readme}" "## Folders" last)
math(EXPR length "${last} - ${first}")
string(SUBSTRING "${readme}" ${first} ${length} command_line)
string(REPLACE "build/bin/vembra-ascii" "vembra-ascii.exe" command_line "${command_line}")
file(WRITE ${CMAKE_BINARY_DIR}/package/README.txt "vembra-ascii ${PROJECT_VERSION} for Windows\n\n${command_line}")
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

# The project's licence where the tree has one, and the notices of the libraries linked into
# the program: CLI11, and the GCC runtime and winpthreads of mingw-w64.
foreach(licence LICENSE LICENSE.txt COPYING)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${licence})
    install(FILES ${CMAKE_SOURCE_DIR}/${licence} DESTINATION .)
  endif()
endforeach()
foreach(notice libcli11-dev:CLI11 gcc-mingw-w64-base:gcc-runtime mingw-w64-common:mingw-w64)
  string(REPLACE ":" ";" parts ${notice})
  list(GET parts 0 package)
  list(GET parts 1 name)
  if(EXISTS /usr/share/doc/${package}/copyright)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION licences RENAME ${name}.txt)
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vembra-ascii)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
