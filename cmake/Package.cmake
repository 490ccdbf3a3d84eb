# The Debian package of an installation (cpack -G DEB in the build folder): dependencies from
# the shared libraries the programs link, stripped programs, files owned by root.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vembra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vembra developers")
set(CPACK_PACKAGE_CONTACT "Vembra developers <vembra@vembra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert FCS flow cytometry data files into ASCII text")
# The extended description under the summary line; CPack indents each of its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vembra turns Flow Cytometry Standard data files (FCS 2.0, 3.0, 3.1 and 3.2,
usually named .fcs or .lmd) into plain ASCII text reports: every value of
every data set, with a summary of the TEXT keywords and the parameter table.
.
The package holds the desktop program vembra (folder tree, file list, a
batch of files to convert and a header viewer) and the command-line
converter vembra-ascii, which also writes CSV or TSV tables.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
