# 64-bit RISC-V (Debian riscv64).
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
debian_cross_toolchain(riscv64 riscv64-linux-gnu)
