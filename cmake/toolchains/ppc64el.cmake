# 64-bit PowerPC, little-endian (Debian ppc64el).
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
debian_cross_toolchain(ppc64le powerpc64le-linux-gnu)
