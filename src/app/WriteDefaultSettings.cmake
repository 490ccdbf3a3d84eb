# Writes a default settings file: the filter entries, with ".fcs" and ".lmd" checked, and,
# when INPUT_FOLDER is given, the input and output folders. Without REPLACE an existing file
# is left alone (the first settings file of a new build keeps the user's changes).
if(EXISTS "${INI_FILE}" AND NOT REPLACE)
  return()
endif()
set(path_section "")
if(DEFINED INPUT_FOLDER)
  set(path_section "[Path]
Input=${INPUT_FOLDER}
Output=${OUTPUT_FOLDER}

")
endif()
file(WRITE "${INI_FILE}"
"[Extensions]
All Files=
.fcs=
.lmd=

${path_section}[Checked]
.fcs=1
.lmd=1
")
message(STATUS "Wrote ${INI_FILE}")
