# Run by CPack before it makes each package. The External generator, which
# makes the source archive (source_archive.cmake), writes its metadata to
# the file CPACK_TEMPORARY_PACKAGE_FILE_NAME names, NAME.json by default,
# and copies that file out with the packages. Named NAME.tar.gz, it is the
# file that source_archive.cmake puts the archive in place of, so that the
# archive is the one file copied out.
if(NOT CPACK_GENERATOR STREQUAL "External")
  return()
endif()
set(CPACK_TEMPORARY_PACKAGE_FILE_NAME
  "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
