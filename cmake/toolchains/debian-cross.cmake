# debian_cross_toolchain(PROCESSOR TRIPLET): a Linux build for PROCESSOR
# with Debian's cross compilers TRIPLET-gcc and TRIPLET-g++. CMake learns
# the multiarch folder from them (/usr/lib/i386-linux-gnu for i686, say),
# and so finds the foreign packages that multiarch installs there.
macro(debian_cross_toolchain processor triplet)
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  set(CMAKE_C_COMPILER ${triplet}-gcc)
  set(CMAKE_CXX_COMPILER ${triplet}-g++)
endmacro()
