# add_hardening(TARGET): hardening as distributions build, on the INTERFACE
# of TARGET, adding only what the build's own flags lack. Those flags come
# first on every command line, so an option repeated after them would
# overrule a distribution's choice (a stronger _FORTIFY_SOURCE level, a
# stack protector of its own) instead of filling a gap.
#
#   -fstack-protector-strong, -fstack-clash-protection, -fcf-protection
#     each unless the flags choose it either way, and where the compiler
#     takes it: GCC and clang refuse -fcf-protection off x86, and GCC 12
#     for Windows cannot build with -fstack-clash-protection; the stack
#     protector on the link line too where its guard comes from libssp;
#   -D_FORTIFY_SOURCE=2 unless the flags or the compiler define it already
#     or the flags undefine it (-U_FORTIFY_SOURCE), and only where the
#     build optimises (the C library warns otherwise);
#   -Werror=format-security, with the format warnings it needs on: as
#     -Wformat=2, since a plain -Wformat after the project's -Wformat=2
#     would turn part of it off;
#   -Wl,-z,relro -Wl,-z,now (full RELRO: every import bound at start-up,
#     the relocations read-only after) where the linker takes them, and
#     never for Darwin, whose linker refuses both.
#
# With several configurations the flags are weighed for each of them. A
# compiler that only warns of an option it ignores (clang, of
# -fstack-clash-protection for Darwin) is checked with that warning made
# an error, so that no check passes on an option that does nothing.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# The compile check below, cached under VAR, done again when the compiler
# or the flags change. FLAGS are those the check adds to CMAKE_CXX_FLAGS.
function(_hardening_fortify_check var flags)
  set(key "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_FLAGS} ${flags}")
  if(DEFINED ${var} AND NOT "${${var}_KEY}" STREQUAL "${key}")
    unset(${var} CACHE)
  endif()
  set(${var}_KEY "${key}" CACHE INTERNAL "")
  set(CMAKE_REQUIRED_FLAGS "${flags}")
  check_cxx_source_compiles([[
#ifdef _FORTIFY_SOURCE
#error "the flags or the compiler choose the level"
#endif
#if !defined(__OPTIMIZE__)
#error "the build does not optimise"
#endif
int main() { return 0; }
]] ${var})
endfunction()

# _hardening_unless(LIST FLAGS OPTION FAMILY): append OPTION to LIST unless
# a whole word of FLAGS matches the regular expression FAMILY.
function(_hardening_unless list flags option family)
  if(NOT " ${flags} " MATCHES "[ ]${family}[ ]")
    list(APPEND ${list} ${option})
    set(${list} ${${list}} PARENT_SCOPE)
  endif()
endfunction()

# A program with a large array on the stack, which the stack protector and
# stack-clash protection both instrument: GCC 12 for Windows stops on it
# with an internal error at -fstack-clash-protection, and where the C
# library lacks the stack protector's guard (MinGW's) it links only with
# libssp, which the compiler driver adds when the option is on the link
# line too.
set(_hardening_probe [[
#include <cstdio>
int main(int argc, char**)
{
  char text[128 * 1024];
  (void)std::snprintf(text, sizeof text, "%d", argc);
  return text[0];
}
]])

# _hardening_builds(FLAG VAR): whether the compiler takes FLAG and, with
# FLAG at the compile only, builds the probe, cached under VAR.
function(_hardening_builds flag var)
  check_cxx_compiler_flag(${flag} ${var}_FLAG)
  if(${var}_FLAG)
    # As definitions, the check's options reach the compile alone.
    set(CMAKE_REQUIRED_DEFINITIONS ${flag})
    check_cxx_source_compiles("${_hardening_probe}" ${var})
  endif()
endfunction()

function(add_hardening target)
  # GCC has no such warning, and stops on its name. Where the build's own
  # flags draw the warning already (a linker option among them), this check
  # fails too, and the checks are made as they were without it.
  check_cxx_compiler_flag(-Werror=unused-command-line-argument
    HPCP_HARDENING_COMPILER_REPORTS_UNUSED_OPTIONS)
  if(HPCP_HARDENING_COMPILER_REPORTS_UNUSED_OPTIONS)
    set(CMAKE_REQUIRED_FLAGS -Werror=unused-command-line-argument)
  endif()
  _hardening_builds(-fstack-protector-strong
    HPCP_HARDENING_COMPILER_TAKES_STACK_PROTECTOR)
  if(NOT HPCP_HARDENING_COMPILER_TAKES_STACK_PROTECTOR AND
     HPCP_HARDENING_COMPILER_TAKES_STACK_PROTECTOR_FLAG)
    set(CMAKE_REQUIRED_DEFINITIONS -fstack-protector-strong)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fstack-protector-strong)
    check_cxx_source_compiles("${_hardening_probe}"
      HPCP_HARDENING_STACK_PROTECTOR_AT_LINK)
    unset(CMAKE_REQUIRED_DEFINITIONS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    set(HPCP_HARDENING_COMPILER_TAKES_STACK_PROTECTOR
      ${HPCP_HARDENING_STACK_PROTECTOR_AT_LINK})
  endif()
  _hardening_builds(-fstack-clash-protection
    HPCP_HARDENING_COMPILER_TAKES_STACK_CLASH_PROTECTION)
  check_cxx_compiler_flag(-fcf-protection HPCP_HARDENING_COMPILER_TAKES_CF_PROTECTION)
  unset(CMAKE_REQUIRED_FLAGS)
  # The linker for Darwin is chosen by name, not checked: a build here
  # links with zig's linker, which takes and ignores both options.
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Darwin")
    check_linker_flag(CXX -Wl,-z,relro HPCP_HARDENING_LINKER_TAKES_RELRO)
    check_linker_flag(CXX -Wl,-z,now HPCP_HARDENING_LINKER_TAKES_NOW)
  endif()

  if(CMAKE_CONFIGURATION_TYPES)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
  elseif(CMAKE_BUILD_TYPE)
    set(configs "${CMAKE_BUILD_TYPE}")
  else()
    # No build type: the flags of none, CMAKE_CXX_FLAGS alone.
    set(configs None)
  endif()
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    set(cxx "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    set(ld "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${upper}}")
    # Words of the linker's options: -Wl,-z,relro,-z,now holds two.
    string(REGEX REPLACE "[ ,]+" " " ld "${ld}")

    set(compile "")
    if(HPCP_HARDENING_COMPILER_TAKES_STACK_PROTECTOR)
      _hardening_unless(compile "${cxx}" -fstack-protector-strong
        "-f(no-)?stack-protector(-[a-z]+)?")
    endif()
    if(HPCP_HARDENING_COMPILER_TAKES_STACK_CLASH_PROTECTION)
      _hardening_unless(compile "${cxx}" -fstack-clash-protection
        "-f(no-)?stack-clash-protection")
    endif()
    if(HPCP_HARDENING_COMPILER_TAKES_CF_PROTECTION)
      _hardening_unless(compile "${cxx}" -fcf-protection
        "-f(no-)?cf-protection(=[a-z]+)?")
    endif()
    _hardening_unless(compile "${cxx}" "-Wformat=2;-Werror=format-security"
      "-W(no-)?(error=)?format-security")
    # -U_FORTIFY_SOURCE in the flags turns it off: nothing is added.
    if(NOT " ${cxx} " MATCHES "[ ,]-U ?_FORTIFY_SOURCE[ ,]")
      string(MAKE_C_IDENTIFIER "HPCP_HARDENING_ADDS_FORTIFY_SOURCE_${config}" var)
      _hardening_fortify_check(${var} "${CMAKE_CXX_FLAGS_${upper}}")
      if(${var})
        list(APPEND compile -D_FORTIFY_SOURCE=2)
      endif()
    endif()

    set(link "")
    if(HPCP_HARDENING_STACK_PROTECTOR_AT_LINK AND
       "-fstack-protector-strong" IN_LIST compile)
      list(APPEND link -fstack-protector-strong)
    endif()
    if(HPCP_HARDENING_LINKER_TAKES_RELRO)
      _hardening_unless(link "${ld}" -Wl,-z,relro "-z ?(no)?relro")
    endif()
    if(HPCP_HARDENING_LINKER_TAKES_NOW)
      _hardening_unless(link "${ld}" -Wl,-z,now "-z ?(now|lazy)")
    endif()

    if(CMAKE_CONFIGURATION_TYPES)
      list(TRANSFORM compile REPLACE "(.+)" "$<$<CONFIG:${config}>:\\1>")
      list(TRANSFORM link REPLACE "(.+)" "$<$<CONFIG:${config}>:\\1>")
    endif()
    target_compile_options(${target} INTERFACE ${compile})
    target_link_options(${target} INTERFACE ${link})
  endforeach()
endfunction()
