# Hardening as distributions build, put in front of the build's own flags.
# A compiler or a linker given two options that contradict each other
# takes the last, so a packager's option (-fno-stack-protector,
# -U_FORTIFY_SOURCE, -Wl,-z,lazy) overrides ours, and the same option
# twice does no harm. CMake writes CMAKE_<LANG>_FLAGS, then the
# configuration's flags, then a target's options, so ours go at the front
# of CMAKE_<LANG>_FLAGS and CMAKE_EXE_LINKER_FLAGS.
#
# Each option goes in only where the compiler or the linker takes it: the
# stack protector (on the link line too, where its guard comes from libssp,
# as on MinGW), stack-clash protection (GCC 12 for Windows stops with an
# internal error on a large stack array), control-flow protection (x86
# alone), the format checks, and full RELRO (never for Darwin, whose
# linker refuses it). A compiler that only warns of an option it ignores
# (clang, of -fstack-clash-protection for Darwin) is checked with that
# warning made an error, so that no option goes in that does nothing.
include(CheckCompilerFlag)
include(CheckLinkerFlag)
include(CheckSourceCompiles)

# A program with a large array on the stack, which the stack protector and
# stack-clash protection both instrument; C and C++ alike.
set(_hardening_probe [[
#include <stdio.h>
int main(int argc, char **argv)
{
  char text[128 * 1024];
  (void)argv;
  (void)snprintf(text, sizeof text, "%d", argc);
  return text[0];
}
]])

# _FORTIFY_SOURCE only where the build optimises (it does nothing otherwise,
# and older C libraries warn of it), where neither the build's flags nor
# the compiler define it (a later definition at another level than ours
# draws a warning on every file), and not under AddressSanitizer, whose
# checks the fortified calls bypass.
set(_hardening_fortify_probe [[
#if !defined(__OPTIMIZE__) || defined(_FORTIFY_SOURCE)
#error "the build does not optimise, or chooses _FORTIFY_SOURCE itself"
#endif
#if defined(__SANITIZE_ADDRESS__)
#error "AddressSanitizer"
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#error "AddressSanitizer"
#endif
#endif
int main(void) { return 0; }
]])

# hardening_flags(LANG): our options for LANG and the linker, as
# HPCP_HARDENING_<LANG>_FLAGS and HPCP_HARDENING_LINKER_FLAGS in the
# caller's scope; with several configurations in one build, the
# _FORTIFY_SOURCE pair as HPCP_HARDENING_<LANG>_FLAGS_<CONFIG> of each
# optimising one instead, as only those differ between them. That comes
# after CMAKE_<LANG>_FLAGS, so such a build that undefines _FORTIFY_SOURCE
# does it in CMAKE_<LANG>_FLAGS_<CONFIG>.
function(hardening_flags lang)
  set(prefix HPCP_HARDENING_${lang})
  # GCC has no such warning, and stops on its name. Where the build's own
  # flags draw the warning already (a linker option among them), this check
  # fails too, and the checks are made without it.
  check_compiler_flag(${lang} -Werror=unused-command-line-argument
    ${prefix}_REPORTS_UNUSED_OPTIONS)
  set(strict "")
  if(${prefix}_REPORTS_UNUSED_OPTIONS)
    set(strict -Werror=unused-command-line-argument)
  endif()

  set(ours "")
  foreach(option IN ITEMS -fstack-protector-strong -fstack-clash-protection
          -fcf-protection "-Wformat -Werror=format-security")
    string(MAKE_C_IDENTIFIER "${prefix}_TAKES${option}" var)
    set(CMAKE_REQUIRED_FLAGS "${strict} ${option}")
    separate_arguments(CMAKE_REQUIRED_LINK_OPTIONS UNIX_COMMAND "${option}")
    check_source_compiles(${lang} "${_hardening_probe}" ${var})
    if(${var})
      string(APPEND ours " ${option}")
    endif()
  endforeach()
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)

  if(CMAKE_CONFIGURATION_TYPES)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
  elseif(CMAKE_BUILD_TYPE)
    set(configs ${CMAKE_BUILD_TYPE})
  else()
    # No build type: CMAKE_<LANG>_FLAGS alone, as no None flags are set.
    set(configs None)
  endif()
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    # The check is cached under a key of what it depends on, and made
    # again when the compiler or the flags change.
    string(MAKE_C_IDENTIFIER "${prefix}_ADDS_FORTIFY_SOURCE_${upper}" var)
    set(key "${CMAKE_${lang}_COMPILER} ${CMAKE_${lang}_FLAGS} ${CMAKE_${lang}_FLAGS_${upper}}")
    if(NOT "${${var}_KEY}" STREQUAL "${key}")
      unset(${var} CACHE)
    endif()
    set(${var}_KEY "${key}" CACHE INTERNAL "")
    # The check builds with the configuration's flags after the build's.
    set(CMAKE_TRY_COMPILE_CONFIGURATION "${config}")
    check_source_compiles(${lang} "${_hardening_fortify_probe}" ${var})
    set(fortify "")
    if(${var})
      set(fortify "-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2")
    endif()
    if(CMAKE_CONFIGURATION_TYPES)
      set(${prefix}_FLAGS_${upper} "${fortify}" PARENT_SCOPE)
    else()
      string(APPEND ours " ${fortify}")
    endif()
  endforeach()
  string(STRIP "${ours}" ours)
  set(${prefix}_FLAGS "${ours}" PARENT_SCOPE)

  # Full RELRO: every import bound at start-up, and the relocations
  # read-only after. The linker for Darwin is chosen by name, not checked:
  # a build here links with zig's linker, which takes and ignores both.
  set(ours "")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Darwin")
    foreach(option IN ITEMS -Wl,-z,relro -Wl,-z,now)
      string(MAKE_C_IDENTIFIER "HPCP_HARDENING_LINKER_TAKES${option}" var)
      check_linker_flag(${lang} ${option} ${var})
      if(${var})
        string(APPEND ours " ${option}")
      endif()
    endforeach()
  endif()
  string(STRIP "${ours}" ours)
  set(HPCP_HARDENING_LINKER_FLAGS "${ours}" PARENT_SCOPE)
endfunction()

# harden(LANG): the options of hardening_flags(LANG) at the front of the
# flags of the caller's folder and the folders below it, for the targets
# of LANG. The linker's options go in once, by harden_linking().
macro(harden lang)
  string(STRIP "${HPCP_HARDENING_${lang}_FLAGS} ${CMAKE_${lang}_FLAGS}"
    CMAKE_${lang}_FLAGS)
  foreach(_hardening_config IN LISTS CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${_hardening_config}" _hardening_config)
    string(STRIP "${HPCP_HARDENING_${lang}_FLAGS_${_hardening_config}} ${CMAKE_${lang}_FLAGS_${_hardening_config}}"
      CMAKE_${lang}_FLAGS_${_hardening_config})
  endforeach()
endmacro()

# harden_linking(): the linker's options of hardening_flags at the front of
# the caller's CMAKE_EXE_LINKER_FLAGS.
macro(harden_linking)
  string(STRIP "${HPCP_HARDENING_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}"
    CMAKE_EXE_LINKER_FLAGS)
endmacro()
