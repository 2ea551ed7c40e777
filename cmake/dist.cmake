# The dist target's script: OUTPUT_DIR/NAME.tar.gz, the files git tracks
# in the commit checked out in SOURCE_DIR under the top folder NAME/.
#   cmake -DGIT=... -DSOURCE_DIR=... -DNAME=... -DOUTPUT_DIR=... -P dist.cmake
# git writes them in the order of its trees, owned by 0 and dated by the
# commit, and compresses them with its own gzip, which writes no time or
# name, so the bytes do not depend on who makes the archive, the umask, the
# file system or the path. The settings that would change them are fixed:
# the modes (0644, 0755 where executable), the line ends (as committed) and
# the compressor.
if(NOT GIT)
  message(FATAL_ERROR "The source archive is made by git archive, and "
    "configure found no git.")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
  OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(checkout)
  file(REAL_PATH "${checkout}" checkout)
endif()
file(REAL_PATH "${SOURCE_DIR}" top)
if(NOT checkout STREQUAL top)
  message(FATAL_ERROR "The dist target needs a git checkout: the source "
    "archive is what git archive makes of the commit checked out, and "
    "${SOURCE_DIR} is not the top of a git checkout. Make it from a clone.")
endif()

set(archive "${OUTPUT_DIR}/${NAME}.tar.gz")
execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" -c tar.umask=0022
    -c core.autocrlf=false -c "tar.tar.gz.command=git archive gzip"
    archive --format=tar.gz -9 "--prefix=${NAME}/" -o "${archive}" HEAD
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${archive}")
  message(FATAL_ERROR "git archive failed: ${status}")
endif()
message(STATUS "Source archive: ${archive}")
