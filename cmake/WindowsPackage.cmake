# The download for Windows users: a zip of vembra-ascii.exe (stripped), a README.txt and the
# licences of the program and of what it is built from, made by CPack from the cross build
# (cmake --build build-windows --target package; scripts/check-windows-zip.sh checks it).
# vembra-ascii.exe itself is installed by src/cli, at the top (CMAKE_INSTALL_BINDIR ".").

# Texts for Notepad and the console: CR LF line ends, ".txt" names.
function(vembra_windows_text name text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/package/${name} "${text}")
  install(FILES ${CMAKE_BINARY_DIR}/package/${name} DESTINATION .)
endfunction()

# README.txt: packaging/windows/README.txt with the option list of the README's "Command line",
# the one list kept up to date with the options.
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## Command line\n\n```\n" first)
if(first EQUAL -1)
  message(FATAL_ERROR "README.md has no option list under \"## Command line\" for README.txt")
endif()
string(LENGTH "## Command line\n\n```\n" heading)
math(EXPR first "${first} + ${heading}")
string(SUBSTRING "${readme}" ${first} -1 options)
string(FIND "${options}" "```" length)
string(SUBSTRING "${options}" 0 ${length} options)
string(REPLACE "build/bin/vembra-ascii" "vembra-ascii.exe" options "${options}")
string(REGEX REPLACE "\n$" "" options "${options}")
string(REPLACE "\n" "\n  " options "  ${options}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt text)
string(REPLACE "@VERSION@" "${PROJECT_VERSION}" text "${text}")
string(REPLACE "@OPTIONS@" "${options}" text "${text}")
vembra_windows_text(README.txt "${text}")

# The project's licence, and the notices of the libraries linked into the program: CLI11, and
# the GCC runtime and winpthreads of mingw-w64.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE text)
vembra_windows_text(LICENSE.txt "${text}")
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
set(CPACK_STRIP_FILES ON)
include(CPack)
