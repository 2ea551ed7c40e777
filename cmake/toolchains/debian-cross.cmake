# debian_cross_toolchain(PROCESSOR TRIPLET MULTIARCH): a Linux build for
# PROCESSOR with Debian's cross compilers TRIPLET-gcc and TRIPLET-g++,
# finding foreign libraries where multiarch installs them:
# /usr/lib/MULTIARCH, and its cmake/ folder for their package files.
macro(debian_cross_toolchain processor triplet multiarch)
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  set(CMAKE_C_COMPILER ${triplet}-gcc)
  set(CMAKE_CXX_COMPILER ${triplet}-g++)
  set(CMAKE_LIBRARY_ARCHITECTURE ${multiarch})
endmacro()
