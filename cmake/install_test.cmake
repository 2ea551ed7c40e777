# Installs the build under a folder of its own and runs the installed
# healthprofile on the sample answers.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DBINDIR=... -DMANDIR=...
#         -DDOCDIR=... [-DSUFFIX=.exe] [-DEMULATOR=...] -DSAMPLE=...
#         -P install_test.cmake
# BINDIR, MANDIR and DOCDIR are the build's CMAKE_INSTALL_* folders,
# relative to the prefix or absolute; SAMPLE is the folder of the sample
# answers, prompts and report; EMULATOR, if given, runs the installed
# program. The install goes into WORK_DIR alone: the prefix is
# WORK_DIR/prefix and DESTDIR, whatever the caller's environment says,
# WORK_DIR/stage, so that an absolute folder lands under the stage too.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(stage "${WORK_DIR}/stage")
set(ENV{DESTDIR} "${stage}")

# Where an install folder lands: DESTDIR, then the prefix unless the
# folder is absolute.
function(staged var dir)
  if(IS_ABSOLUTE "${dir}")
    set(${var} "${stage}${dir}" PARENT_SCOPE)
  else()
    set(${var} "${stage}${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# cmake --install writes the list of the files it installed over
# BUILD_DIR/install_manifest.txt: the list of the user's own install,
# which the README has them remove the install by, is put back.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
  file(COPY_FILE "${manifest}" "${WORK_DIR}/users_manifest.txt")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE status OUTPUT_QUIET)
file(STRINGS "${manifest}" written)
if(EXISTS "${WORK_DIR}/users_manifest.txt")
  file(RENAME "${WORK_DIR}/users_manifest.txt" "${manifest}")
else()
  file(REMOVE "${manifest}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
# The list names each file as installed, less DESTDIR.
foreach(file IN LISTS written)
  if(NOT EXISTS "${stage}${file}")
    message(FATAL_ERROR "installed elsewhere than under ${stage}: ${file}")
  endif()
endforeach()

staged(bin "${BINDIR}")
staged(man "${MANDIR}")
staged(doc "${DOCDIR}")
foreach(file "${bin}/healthprofile${SUFFIX}" "${bin}/charpack${SUFFIX}"
             "${man}/man1/healthprofile.1" "${man}/man1/charpack.1"
             "${doc}/README.md" "${doc}/copyright")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(file IN LISTS written)
  get_filename_component(name "${file}" NAME)
  if(name MATCHES "test|fuzz|bench|empty_program")
    message(FATAL_ERROR "installed what is not for users: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${EMULATOR} "${bin}/healthprofile${SUFFIX}"
  INPUT_FILE "${SAMPLE}/sample-answers.txt"
  OUTPUT_VARIABLE shown RESULT_VARIABLE status)
file(READ "${SAMPLE}/prompts.txt" prompts)
file(READ "${SAMPLE}/sample-report.txt" report)
set(expected "${prompts}${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installed healthprofile exited with ${status}")
endif()
if(NOT shown STREQUAL expected)
  message(FATAL_ERROR "installed healthprofile wrote:\n${shown}\nexpected:\n${expected}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
