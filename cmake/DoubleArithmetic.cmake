# Double arithmetic as the figures need it: every operation rounded to
# double, no wider intermediate and no fused multiply-add, on every target.
include(CheckCXXSourceCompiles)

# GCC contracts a*b+c into a fused multiply-add in its GNU dialects, clang
# by default; neither may.
target_compile_options(hpcp_project_options INTERFACE -ffp-contract=off)

# 32-bit x86 compilers do double arithmetic on the x87 unless told to use
# SSE2, which the programs then need: a processor without it (some that
# Debian's i386 port, an i686 one, still runs on) stops them with SIGILL.
# Flags that choose an arithmetic of their own are left alone: the code
# itself refuses to build on one that is wider than double.
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#if !defined(__i386__) || defined(__SSE2_MATH__)
#error double arithmetic is not done on the x87 here
#endif
int main() { return 0; }
]] HPCP_X87_DOUBLES)
unset(CMAKE_REQUIRED_QUIET)
if(HPCP_X87_DOUBLES AND NOT CMAKE_CXX_FLAGS MATCHES "-mfpmath=")
  target_compile_options(hpcp_project_options INTERFACE -msse2 -mfpmath=sse)
endif()
