# zig_macos_toolchain(PROCESSOR ZIG_PROCESSOR): a macOS build for PROCESSOR
# (CMake's name, as uname -m gives it there) by zig's C and C++ compilers
# for ZIG_PROCESSOR, through the zig-macos wrapper beside this file, and
# LLVM's archiver. No Apple SDK is needed: zig carries the macOS libc
# headers and libSystem stubs, and its own libc++. The zig used is
# HPCP_ZIG, or the first zig on PATH.
macro(zig_macos_toolchain processor zig_processor)
  set(CMAKE_SYSTEM_NAME Darwin)
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  find_program(HPCP_ZIG zig DOC "The zig whose compilers build for macOS")
  if(NOT HPCP_ZIG)
    message(FATAL_ERROR "No zig found: give its path as -DHPCP_ZIG=... "
      "(.ci/macos installs the version CI uses)")
  endif()
  # The try_compile projects of the checks read this file again.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HPCP_ZIG)
  set(CMAKE_C_COMPILER ${CMAKE_CURRENT_LIST_DIR}/zig-macos ${HPCP_ZIG} cc
    ${zig_processor})
  set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/zig-macos ${HPCP_ZIG} c++
    ${zig_processor})
  # The archives are made and indexed by LLVM's ar and ranlib, which know
  # Mach-O objects, as zig's own do; the system's binutils do not.
  find_program(CMAKE_AR llvm-ar)
  find_program(CMAKE_RANLIB llvm-ranlib)
  if(NOT CMAKE_AR OR NOT CMAKE_RANLIB)
    message(FATAL_ERROR "No llvm-ar or llvm-ranlib found: install LLVM's "
      "tools (Debian's llvm)")
  endif()
endmacro()
