# macOS on 64-bit x86, by zig (see zig-macos.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/zig-macos.cmake)
zig_macos_toolchain(x86_64 x86_64)
