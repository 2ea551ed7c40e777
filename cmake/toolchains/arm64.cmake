# 64-bit Arm (Debian arm64).
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
debian_cross_toolchain(aarch64 aarch64-linux-gnu)
