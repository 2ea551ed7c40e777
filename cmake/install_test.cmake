# Installs the build into a fresh prefix and runs the installed
# healthprofile on the sample answers.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DSAMPLE=... -P install_test.cmake
# SAMPLE is the folder of the sample answers, prompts and report.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(file bin/healthprofile bin/charpack
             share/man/man1/healthprofile.1 share/man/man1/charpack.1)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(file ${installed})
  if(file MATCHES "test|fuzz|bench|empty_program")
    message(FATAL_ERROR "installed what is not for users: ${file}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/healthprofile"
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
file(REMOVE_RECURSE "${PREFIX}")
