# Run by CPack as the source package's generator: the source archive is
# what git makes of the commit checked out, CPACK_PACKAGE_FILE_NAME.tar.gz
# with that name as its top folder. git writes the files it tracks in the
# order of its trees, owned by 0 and dated by the commit, so the bytes do
# not depend on who makes the archive, the umask or the file system. The
# modes are 0644, and 0755 where executable, whatever the user's tar.umask;
# line ends are as committed, whatever core.autocrlf says.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH top)
file(REAL_PATH "${top}" top)
execute_process(COMMAND git -C "${top}" rev-parse --show-toplevel
  OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT checkout OR NOT checkout STREQUAL top)
  message(FATAL_ERROR "The source archive is made by git, and ${top} is "
    "not a git checkout.")
endif()

# The archive takes the place of CPack's metadata, the one file CPack copies
# out (source_archive_name.cmake names it): written beside it, then renamed
# over it, as CPack may still hold the metadata file open.
set(archive "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
if(NOT CPACK_TEMPORARY_PACKAGE_FILE_NAME STREQUAL archive
   OR NOT EXISTS "${archive}")
  message(FATAL_ERROR "CPack did not put its metadata in ${archive}, where "
    "packaging/source_archive_name.cmake names it, so the archive would not "
    "be the file it copies out.")
endif()
execute_process(
  COMMAND git -C "${top}" -c tar.umask=0022 -c core.autocrlf=false archive
    --format=tar "--prefix=${CPACK_PACKAGE_FILE_NAME}/" HEAD
  COMMAND gzip -9n
  OUTPUT_FILE "${archive}.part" COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${archive}.part" "${archive}")
