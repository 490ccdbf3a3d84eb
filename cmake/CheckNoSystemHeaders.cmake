# Fails when a source file of the given folders includes a header that is neither the
# project's own nor one of the C++ standard library: system calls belong to src/platform.
# Usage: cmake -DSOURCE_DIR=<root> -DFOLDERS="src/tools|src/fcs" [-DALLOWED="CLI/CLI.hpp"] -P <this>
cmake_policy(SET CMP0057 NEW)
set(standard
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
  csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
  exception execution expected filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)
string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
set(files "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND files ${found})
endforeach()
set(offences "")
foreach(f IN LISTS files)
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    if(NOT header IN_LIST standard AND NOT header IN_LIST ALLOWED)
      string(APPEND offences "\n  ${f}: <${header}>")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "system headers outside src/platform:${offences}")
endif()
