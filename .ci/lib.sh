# shellcheck shell=bash
# What the scripts of .ci/ share. Each sources it after its own
# set -euo pipefail, by `. "$(dirname "$0")/lib.sh"`, and gets:
#
#   jobs                  how many jobs a build or a ctest runs at once
#   step TEXT...          a heading in the log
#   die TEXT...           TEXT on standard error after the script's name,
#                         then exit 1
#   want PACKAGE CHECK... PACKAGE is needed unless the command CHECK
#                         succeeds
#   lacking STEP          a set-up step the machine needs and lacks, named
#                         as the command that makes it
#   provide               what want and lacking found missing: the packages
#                         installed where the machine may be changed; else
#                         the packages and the steps named, then exit 1
#   may_change_machine    whether the machine may be changed: with CI=true,
#                         or CI_INSTALL=yes, which a script's --install sets
#   counted_ctest ARGUMENT...
#                         ctest, its results also kept as JUnit XML in
#                         CI_JUNIT_DIR when .ci/run sets that, for its count
#   readme_test_command   the README's test command: the line of its first
#                         sh block that runs ctest
#
# Outside CI and without --install, nothing here installs a package or
# changes the machine.

export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2034 # read by the scripts that source this
jobs=$(nproc)
missing=()
missing_steps=()

step() { printf '\n=== %s\n' "$*"; }

die() {
  echo "${0##*/}: $*" >&2
  exit 1
}

want() {
  local package=$1
  shift
  "$@" >/dev/null 2>&1 || missing+=("$package")
}

lacking() { missing_steps+=("$1"); }

may_change_machine() { [ "${CI:-}" = true ] || [ "${CI_INSTALL:-}" = yes ]; }

provide() {
  [ ${#missing[@]} -gt 0 ] || [ ${#missing_steps[@]} -gt 0 ] || return 0
  if [ ${#missing_steps[@]} -eq 0 ] && may_change_machine; then
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    step "installing ${missing[*]}"
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
    missing=()
    return 0
  fi
  local what='' packages steps
  if [ ${#missing[@]} -gt 0 ]; then
    packages=$(printf '%s\n' "${missing[@]}" | sort -u | xargs)
    what="the package $packages"
    [[ $packages != *" "* ]] || what="the packages $packages"
  fi
  if [ ${#missing_steps[@]} -gt 0 ]; then
    steps=$(printf '%s; ' "${missing_steps[@]}")
    what+="${what:+, and }the set-up ${steps%; }"
  fi
  die "this machine lacks $what (with --install or CI=true the script" \
    "installs and sets up what the machine lacks)"
}

counted_ctest() {
  if [ -n "${CI_JUNIT_DIR:-}" ]; then
    ctest "$@" --output-junit "$(mktemp "$CI_JUNIT_DIR/ctest.XXXXXX.xml")"
  else
    ctest "$@"
  fi
}

readme_test_command() {
  local command
  # shellcheck disable=SC2016 # the backquotes of Markdown, not of the shell
  command=$(sed -n '/^```sh$/,/^```$/{/^```$/q;p;}' README.md |
    grep -E '(^|[;&|] *)ctest( |$)' | head -n 1)
  [ -n "$command" ] || die "no line of the README's first sh block runs ctest"
  printf '%s\n' "$command"
}
