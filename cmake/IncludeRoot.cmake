# Gives a library of src/ an include root of its own: a build folder holding one link,
# <root>/<folder> -> src/<folder>. Its "<folder>/X.h" resolves for the library and for what links
# it; a header of a folder the library does not link does not resolve, so the build refuses it.
function(vembra_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  # A folder inside a folder ("report/text") gets the link's parent made too.
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
