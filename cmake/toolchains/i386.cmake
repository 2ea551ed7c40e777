# 32-bit x86 (Debian i386).
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
debian_cross_toolchain(i686 i686-linux-gnu)
