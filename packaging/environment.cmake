# Read by CPack before it makes each package: the environment its tools
# see, so that a package comes out the same from one build to the next.

# CPack dates every member of a package by SOURCE_DATE_EPOCH, and by the
# time of the build without it. Unset, it is the time of the last commit:
# from git in a checkout, from packaging/commit-time in a tree unpacked
# from the source archive (git archive writes it there). In any other tree
# it is the time of the newest entry of packaging/changelog, as
# dpkg-buildpackage takes it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH top)
  file(REAL_PATH "${top}" top)
  set(epoch "")
  execute_process(COMMAND git -C "${top}" rev-parse --show-toplevel
    OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(checkout AND checkout STREQUAL top)
    execute_process(COMMAND git -C "${top}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/commit-time" epoch LIMIT_COUNT 1)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND dpkg-parsechangelog
        -l "${CMAKE_CURRENT_LIST_DIR}/changelog" -S Timestamp
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  else()
    message(WARNING "No time of the last commit, and dpkg-parsechangelog "
      "gave none: the package carries the time of this build. Set "
      "SOURCE_DATE_EPOCH.")
  endif()
endif()

# Options read from the environment would change what gzip and tar write.
unset(ENV{GZIP})
unset(ENV{TAR_OPTIONS})
