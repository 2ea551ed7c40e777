# 32-bit Arm, hard float (Debian armhf).
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
debian_cross_toolchain(armv7l arm-linux-gnueabihf)
