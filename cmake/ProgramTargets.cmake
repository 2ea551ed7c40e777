# The shape every program folder of this project has: a library of its
# code, a thin main, a manual page, tests and a fuzzer.

# add_console_program(NAME SOURCES...): NAME_core from SOURCES and the
# program NAME from main.cpp and the folder's system.cpp (on Windows its
# system_windows.cpp and windows_console.cpp), installed with its manual
# page NAME.1; then the
# folder's tests/ and fuzz/ when they are built. The unit tests put a
# scripted stand-in for the system calls.
function(add_console_program name)
  set(system system.cpp)
  if(WIN32)
    set(system system_windows.cpp windows_console.cpp)
  endif()
  add_library(${name}_core STATIC ${ARGN})
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_core PRIVATE hpcp_program_options)
  # Its objects are hardened, and MinGW's stack protector and fortified
  # calls come from libssp, which a test program built with the build's
  # flags alone would not link.
  if(MINGW)
    target_link_libraries(${name}_core INTERFACE ssp)
  endif()
  # The fuzzer builds the same sources again, with its own instrumentation.
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/
    OUTPUT_VARIABLE sources)
  set_target_properties(${name}_core PROPERTIES PROGRAM_SOURCES
    "${sources};${CMAKE_CURRENT_SOURCE_DIR}/system.cpp")

  add_executable(${name} main.cpp ${system})
  target_link_libraries(${name} PRIVATE ${name}_core hpcp_program_options)

  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
  if(HPCP_BUILD_FUZZERS)
    add_subdirectory(fuzz)
  endif()
  # The program and its library build with the hardening ahead of the
  # build's own flags (cmake/Hardening.cmake), at the end of its folder;
  # tests/ and fuzz/, added before, with the build's flags alone.
  cmake_language(DEFER CALL harden CXX)
endfunction()

# GCC 12 warns falsely about std::string concatenation in the tests: of
# an overlap (its bug 105329), and, where link-time optimisation inlines
# the concatenation of a test's name, of an overflow. The link gets the
# options too, as the second comes from it.
function(silence_false_string_warnings target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(options -Wno-restrict -Wno-stringop-overflow)
  target_compile_options(${target} PRIVATE ${options})
  include(CheckLinkerFlag)
  check_linker_flag(CXX "${options}" HPCP_LINKER_TAKES_STRING_WARNING_OPTIONS)
  if(HPCP_LINKER_TAKES_STRING_WARNING_OPTIONS)
    target_link_options(${target} PRIVATE ${options})
  endif()
endfunction()

# add_unit_tests(PROGRAM SOURCES... [POSIX SOURCES...]): GoogleTest cases
# on PROGRAM's code, with the scripted system calls, registered with CTest
# under the name PROGRAM; those after POSIX, which need pipes and the like,
# only off Windows. Nothing where GoogleTest is not found. The cases are
# listed when ctest runs, not at the build, so that a cross build needs no
# emulator.
function(add_unit_tests program)
  if(NOT GTest_FOUND)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" POSIX)
  set(sources ${arg_UNPARSED_ARGUMENTS})
  if(NOT WIN32)
    list(APPEND sources ${arg_POSIX})
  endif()
  add_executable(${program}_tests ${sources})
  target_link_libraries(${program}_tests PRIVATE ${program}_core
    hpcp_scripted_system $<TARGET_NAME_IF_EXISTS:hpcp_descriptors>
    hpcp_project_options hpcp_test_rows GTest::gtest_main)
  target_compile_definitions(${program}_tests PRIVATE
    TEST_FILES_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  silence_false_string_warnings(${program}_tests)
  gtest_discover_tests(${program}_tests DISCOVERY_TIMEOUT 30
    DISCOVERY_MODE PRE_TEST TEST_PREFIX ${program}. NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 60 LABELS unit)
endfunction()

# add_conversation_tests(PROGRAM SOURCES...): GoogleTest cases that run the
# built PROGRAM, whose path they get as PROGRAM_PATH; nothing where
# GoogleTest is not found, nor on Windows: they talk to the program through
# pipes and pseudo-terminals.
function(add_conversation_tests program)
  if(NOT GTest_FOUND OR WIN32)
    return()
  endif()
  # With the run under an odd argv[0], the same for every program.
  add_executable(${program}_conversation_tests ${ARGN}
    ${PROJECT_SOURCE_DIR}/testsupport/named_run_test.cpp)
  target_link_libraries(${program}_conversation_tests PRIVATE hpcp_conversation
    hpcp_descriptors hpcp_project_options hpcp_test_rows GTest::gtest_main)
  target_compile_definitions(${program}_conversation_tests PRIVATE
    PROGRAM_PATH="$<TARGET_FILE:${program}>" PROGRAM_NAME="${program}"
    TEST_FILES_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(${program}_conversation_tests ${program})
  silence_false_string_warnings(${program}_conversation_tests)
  # Each case waits a few seconds at most for what it expects, so that a
  # program that hangs fails the case rather than the time limit.
  gtest_discover_tests(${program}_conversation_tests DISCOVERY_TIMEOUT 30
    DISCOVERY_MODE PRE_TEST TEST_PREFIX ${program}. NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 30 LABELS conversation)
endfunction()

# add_fault_runs(PROGRAM ARGS...): faults.sh beside the caller, run by the
# sh on PATH on the built PROGRAM with ARGS, and with the helper that
# measures peak memory unless the build leaves that check out or has no
# such helper (Windows). Where the build's programs run under an emulator,
# the runs are told so (--emulated), and where CMake runs them under one,
# they start a script named PROGRAM that runs it there, so that they can
# check the messages that name the program. Each run within is bounded by
# timeout(1) where the system has it, and the whole script by TIMEOUT.
function(add_fault_runs program)
  set(memory_flag "")
  if(HPCP_FAULT_RUNS_MEASURE_MEMORY AND TARGET hpcp_peak_memory)
    set(memory_flag --peak-memory $<TARGET_FILE:hpcp_peak_memory>)
  endif()
  # An emulator runs the programs where CMake names one, or where the
  # target's processor is not the host's (qemu, by binfmt_misc, under
  # .ci/foreign). An x86-64 host runs 32-bit x86 programs itself.
  string(TOLOWER "${CMAKE_HOST_SYSTEM_PROCESSOR}" host)
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" target)
  set(native FALSE)
  if(target STREQUAL host OR (host MATCHES "^(x86_64|amd64)$"
      AND target MATCHES "^(x86_64|amd64|i[3-6]86|x86)$"))
    set(native TRUE)
  endif()
  set(emulated_flag "")
  if(CMAKE_CROSSCOMPILING_EMULATOR OR NOT native)
    set(emulated_flag --emulated)
  endif()
  set(run $<TARGET_FILE:${program}>)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(run ${CMAKE_BINARY_DIR}/emulated/${program})
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
    file(GENERATE OUTPUT ${run} CONTENT
      "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${program}>\" \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  add_test(NAME ${program}.FaultRuns
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/faults.sh ${run} ${ARGN} ${memory_flag}
      ${emulated_flag})
  set_tests_properties(${program}.FaultRuns PROPERTIES TIMEOUT 600 LABELS faults)
endfunction()

# add_console_runs(PROGRAM CASE... [ARGS ARGUMENT...]): each CASE of
# tests/at_a_console.sh beside the caller, run on the built PROGRAM with
# the ARGUMENTs, as a test PROGRAM.AtAConsole.CASE: the program at wine's
# console, in a pseudo-terminal. Only where the build's programs run under
# wine; one at a time, as they type at the screen and wait for it.
function(add_console_runs program)
  if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING_EMULATOR MATCHES "run-under-wine")
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" ARGS)
  foreach(case IN LISTS arg_UNPARSED_ARGUMENTS)
    add_test(NAME ${program}.AtAConsole.${case}
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/at_a_console.sh ${case}
        $<TARGET_FILE:${program}> ${arg_ARGS})
    # A case may be made twice, where wine fails to start a program.
    set_tests_properties(${program}.AtAConsole.${case} PROPERTIES
      RUN_SERIAL ON TIMEOUT 240 SKIP_RETURN_CODE 77 LABELS console)
  endforeach()
endfunction()

# add_fuzzer(PROGRAM SOURCES...): a libFuzzer target PROGRAM_fuzz from
# SOURCES and the program's own sources, all built with coverage and the
# address and undefined-behaviour sanitizers; and the CTest test
# PROGRAM.Fuzz that runs it for HPCP_FUZZ_SECONDS from the folder's corpus/ and
# dialogue.dict, keeping what it finds in the build folder.
function(add_fuzzer program)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzzers need clang: configure with CXX=clang++")
  endif()
  set(flags -fsanitize=fuzzer,address,undefined)
  get_target_property(sources ${program}_core PROGRAM_SOURCES)
  add_executable(${program}_fuzz ${ARGN} ${sources})
  target_include_directories(${program}_fuzz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_compile_definitions(${program}_fuzz PRIVATE
    TEST_FILES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/../tests")
  target_link_libraries(${program}_fuzz PRIVATE hpcp_project_options)
  target_compile_options(${program}_fuzz PRIVATE ${flags} -fno-sanitize-recover=all)
  target_link_options(${program}_fuzz PRIVATE ${flags})

  set(found ${CMAKE_BINARY_DIR}/fuzz-found/${program})
  file(MAKE_DIRECTORY ${found})
  add_test(NAME ${program}.Fuzz
    COMMAND ${program}_fuzz -max_total_time=${HPCP_FUZZ_SECONDS}
      -print_final_stats=1 -dict=${CMAKE_CURRENT_SOURCE_DIR}/dialogue.dict
      -artifact_prefix=${CMAKE_BINARY_DIR}/${program}-
      ${found} ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  math(EXPR timeout "${HPCP_FUZZ_SECONDS} + 300")
  set_tests_properties(${program}.Fuzz PROPERTIES TIMEOUT ${timeout} LABELS fuzz)
endfunction()
