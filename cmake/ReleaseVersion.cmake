# The version is project(VERSION) alone; debian/changelog and the
# manual pages follow it. Configure stops when the changelog's top entry
# names another version, or when a page's date (.Dd) is not the date of
# that entry, so that a release cannot ship the one without the other.
function(check_release_version)
  set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(STRINGS "${changelog}" entry_line LIMIT_COUNT 1)
  if(NOT entry_line MATCHES "^${PROJECT_NAME} \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not begin with an entry "
      "\"${PROJECT_NAME} (VERSION) ...\"; its first line is: ${entry_line}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The project is version ${PROJECT_VERSION}, and the "
      "top entry of debian/changelog is version ${CMAKE_MATCH_1}: add an "
      "entry for ${PROJECT_VERSION} at the top of debian/changelog "
      "(CONTRIBUTING.md, Making a release).")
  endif()

  # The entry's trailer line, " -- NAME <MAIL>  Tue, 22 Dec 2026 09:00:00
  # +0000", dates the release; the pages show that day as mdoc writes it.
  file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "The top entry of debian/changelog has no trailer "
      "line with a date: ${trailer}")
  endif()
  math(EXPR day "${CMAKE_MATCH_1}")
  set(year "${CMAKE_MATCH_3}")
  set(months Jan January Feb February Mar March Apr April May May Jun June
    Jul July Aug August Sep September Oct October Nov November Dec December)
  list(FIND months "${CMAKE_MATCH_2}" at)
  if(at LESS 0)
    message(FATAL_ERROR "debian/changelog: no month ${CMAKE_MATCH_2}")
  endif()
  math(EXPR at "${at} + 1")
  list(GET months ${at} month)
  set(date "${month} ${day}, ${year}")

  foreach(page healthprofile/healthprofile.1 charpack/charpack.1)
    set(path "${PROJECT_SOURCE_DIR}/${page}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    file(STRINGS "${path}" dated REGEX "^\\.Dd " LIMIT_COUNT 1)
    if(NOT dated STREQUAL ".Dd ${date}")
      message(FATAL_ERROR "${page} is dated \"${dated}\", and the top entry "
        "of debian/changelog (${PROJECT_VERSION}) is of "
        "${date}: make its first line \".Dd ${date}\".")
    endif()
  endforeach()
endfunction()
check_release_version()
