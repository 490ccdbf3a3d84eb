# Writes the first settings file of a new build: the filter entries, with ".fcs" and ".lmd"
# checked, and the project's sample and output folders. An existing file is left alone.
if(EXISTS "${INI_FILE}")
  return()
endif()
file(WRITE "${INI_FILE}"
"[Extensions]
All Files=
.fcs=
.lmd=

[Path]
Input=${INPUT_FOLDER}
Output=${OUTPUT_FOLDER}

[Checked]
.fcs=1
.lmd=1
")
message(STATUS "Wrote ${INI_FILE}")
