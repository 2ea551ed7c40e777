# 64-bit, big-endian s390x (Debian s390x).
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
debian_cross_toolchain(s390x s390x-linux-gnu)
