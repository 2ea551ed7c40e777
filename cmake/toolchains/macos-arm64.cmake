# macOS on 64-bit Arm, by zig (see zig-macos.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/zig-macos.cmake)
zig_macos_toolchain(arm64 aarch64)
