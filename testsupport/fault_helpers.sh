# shellcheck shell=bash
# A library of helpers for the fault runs of a built program, sourced by
# each program's tests/faults.sh. It keeps its own scratch folder,
# $fault_work, removed when the sourcing script exits; everything else it
# needs comes in as arguments.

fault_work=$(mktemp -d)
trap 'rm -rf "$fault_work"' EXIT
# The helpers report on a descriptor of their own, so that a run with
# standard output closed still has its failures shown; the programs run
# without it.
exec {report}>&1
huge=$((64 * 1024 * 1024))
# Peak resident memory may exceed a normal run's by this much, in KiB: it
# varies by a hundred or so from run to run with the address-space layout.
memory_margin=400
failures=0

fail() {
  echo "FAIL: $*" >&"$report"
  failures=$((failures + 1))
}

# skip WHAT WHY: a run left out, and the reason
skip() { echo "skipped: $1: $2" >&"$report"; }

# closed_in_child FD REDIRECTION: whether a child started with REDIRECTION
# (">&-", "<&-") finds FD closed, as the run means it to be. A library
# preloaded into every program may open a file at start-up and be given
# the number that was closed.
closed_in_child() {
  case $2 in
  '>&-') ! timeout 20 sh -c ": 3>&$1" >&- 2>/dev/null ;;
  '<&-') ! timeout 20 sh -c ": 3<&$1" <&- 2>/dev/null ;;
  esac
}

# same NAME EXPECTED_FILE ACTUAL_FILE: the two must be byte for byte the
# same; where they are not, the difference is shown.
same() {
  cmp -s "$2" "$3" && return 0
  fail "$1: not the expected output"
  diff -u --label expected --label actual "$2" "$3" | head -n 40 | cat -A
}

# run CHECK NAME COMMAND...: COMMAND must exit 0 without a word on standard
# error and write what the function CHECK accepts of a file; the output
# stays in $fault_work/out.
run() {
  local check=$1 name=$2 status
  shift 2
  "$@" >"$fault_work/out" 2>"$fault_work/err" {report}>&-
  status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status"
  [ ! -s "$fault_work/err" ] ||
    fail "$name: wrote to standard error: $(head -c 200 "$fault_work/err")"
  "$check" "$fault_work/out" ||
    fail "$name: not the whole dialogue, which ends:
$(tail -c 300 "$fault_work/out" | cat -A)"
}

# filled BYTE: 64 MiB of BYTE on standard output
filled() { head -c "$huge" /dev/zero | tr '\0' "$1"; }

# exits STATUS NAME COMMAND...: COMMAND must exit with STATUS; its standard
# error stays in $fault_work/err
exits() {
  local want=$1 name=$2 status
  shift 2
  "$@" 2>"$fault_work/err" {report}>&-
  status=$?
  [ "$status" = "$want" ] || fail "$name: exit status $status, not $want"
}

# says NAME LINE: the last command wrote LINE on standard error, and no more
says() {
  [ "$(cat "$fault_work/err")" = "$2" ] ||
    fail "$1: standard error holds '$(head -c 200 "$fault_work/err")', not '$2'"
}

# broken_outputs PROGRAM INPUT: standard output closed or full ends the
# run with status 1 and one line on standard error, which may be closed
# too; a pipe whose reader goes away ends it with 0 and no word; and a
# failed write leaves the input unread for whoever comes next.
broken_outputs() {
  local program=$1 input=$2 name
  name=$(basename "$program")
  if closed_in_child 1 '>&-'; then
    exits 1 "output closed" timeout 20 "$program" <"$input" >&-
    says "output closed" "$name: write error: Bad file descriptor"
    exits 1 "output and error closed" timeout 20 "$program" <"$input" >&- 2>&-
  else
    skip "the runs with output closed" \
      "a program started with >&- finds descriptor 1 open (a preloaded library?)"
  fi
  { timeout 20 "$program" 2>"$fault_work/err"; } <"$input" | head -c 10 >/dev/null
  [ "${PIPESTATUS[0]}" = 0 ] ||
    fail "output a pipe closed early: exit status ${PIPESTATUS[0]}"
  says "output a pipe closed early" ""
  # Its reader gone before the first write: that write fails at once.
  { sleep 1 && timeout 20 "$program" 2>"$fault_work/err"; } <"$input" | true
  [ "${PIPESTATUS[0]}" = 0 ] ||
    fail "output a pipe whose reader has gone: exit status ${PIPESTATUS[0]}"
  says "output a pipe whose reader has gone" ""
  if [ ! -c /dev/full ] || ! : 2>/dev/null >/dev/full; then
    skip "the runs on a full output" "/dev/full cannot be opened"
    return
  fi
  exits 1 "output full" timeout 20 "$program" <"$input" >/dev/full
  says "output full" "$name: write error: No space left on device"
  exits 1 "output and error full" timeout 20 "$program" <"$input" \
    >/dev/full 2>/dev/full
  {
    timeout 20 "$program" >/dev/full 2>/dev/null
    cat >"$fault_work/rest"
  } <"$input"
  cmp -s "$input" "$fault_work/rest" ||
    fail "output full: the input was read, $(wc -c <"$fault_work/rest") bytes left"
}

# peak_kib HELPER PROGRAM COMMAND...: PROGRAM's peak resident KiB, fed by
# COMMAND, as the peak_memory HELPER measures it
peak_kib() {
  local helper=$1 program=$2
  shift 2
  "$@" | "$helper" "$fault_work/peak" timeout 120 "$program" >/dev/null
  cat "$fault_work/peak"
}

# memory_bounded HELPER PROGRAM INPUT NAME:COMMAND...: each COMMAND's run
# may not exceed the largest of three normal runs on INPUT by more than the
# margin; the peak_memory HELPER measures them.
memory_bounded() {
  local helper=$1 program=$2 input=$3 normal=0 peak run
  shift 3
  for _ in 1 2 3; do
    peak=$(peak_kib "$helper" "$program" cat "$input")
    [ "$peak" -le "$normal" ] || normal=$peak
  done
  echo "peak resident memory: normal run $normal KiB"
  for run in "$@"; do
    # shellcheck disable=SC2086
    peak=$(peak_kib "$helper" "$program" ${run#*:})
    echo "peak resident memory: ${run%%:*} $peak KiB"
    [ "$peak" -le $((normal + memory_margin)) ] ||
      fail "${run%%:*}: peak memory $peak KiB, normal run $normal KiB"
  done
}

# closed_input CHECK NAME COMMAND...: run's check of COMMAND with standard
# input closed, skipped where a child started so finds it open
closed_input() {
  if closed_in_child 0 '<&-'; then
    run "$@" <&-
  else
    skip "$2" "a program started with <&- finds descriptor 0 open (a preloaded library?)"
  fi
}

# interpreter PROGRAM: the program the kernel hands PROGRAM to, as an
# emulator for another architecture, by an enabled binfmt_misc entry whose
# magic PROGRAM's first bytes match; nothing where none does.
interpreter() {
  local entry offset magic mask bytes i b m
  for entry in /proc/sys/fs/binfmt_misc/*; do
    [ "$(head -n 1 "$entry" 2>/dev/null)" = enabled ] || continue
    offset=$(sed -n 's/^offset //p' "$entry")
    magic=$(sed -n 's/^magic //p' "$entry")
    mask=$(sed -n 's/^mask //p' "$entry")
    [ -n "$magic" ] || continue
    bytes=$(od -An -tx1 -v -j "${offset:-0}" -N $((${#magic} / 2)) "$1" | tr -d ' \n')
    [ ${#bytes} = ${#magic} ] || continue
    for ((i = 0; i < ${#magic}; i += 2)); do
      b=$((16#${bytes:i:2})) m=$((16#${mask:i:2}))
      [ -n "$mask" ] || m=255
      [ $((b & m)) = $((16#${magic:i:2} & m)) ] || continue 2
    done
    sed -n 's/^interpreter //p' "$entry"
    return
  done
}

# small_stack CHECK NAME INPUT PROGRAM: run's check of PROGRAM on INPUT with
# a stack of 16 KiB, and no environment but PATH: its strings and whatever
# library it would preload take from the same stack. Skipped where an
# emulator runs PROGRAM, as qemu or wine. Under AddressSanitizer,
# whose runtime and red zones need more than that, a run that fails is
# skipped with its words.
small_stack() {
  local check=$1 name=$2 input=$3 program=$4 status emulator
  emulator=$(interpreter "$program")
  if [ -n "$emulator" ]; then
    skip "$name" "run by $emulator, whose own stack the limit bounds too"
    return
  fi
  if [ "$(head -c 2 "$program")" = '#!' ]; then
    skip "$name" "started by a script that runs it under an emulator, whose own stack the limit bounds too"
    return
  fi
  # shellcheck disable=SC2016 # "$0" is the inner shell's
  env -i PATH="$PATH" bash -c 'ulimit -s 16 && exec timeout 20 "$0"' \
    "$program" <"$input" \
    >"$fault_work/out" 2>"$fault_work/err" {report}>&-
  status=$?
  if [ "$status" != 0 ] && grep -qa __asan_init "$program"; then
    skip "$name" "built with AddressSanitizer: $(grep -m 1 ERROR "$fault_work/err")"
    return
  fi
  [ "$status" = 0 ] || fail "$name: exit status $status"
  [ ! -s "$fault_work/err" ] ||
    fail "$name: wrote to standard error: $(head -c 200 "$fault_work/err")"
  "$check" "$fault_work/out" ||
    fail "$name: not the whole dialogue, which ends:
$(tail -c 300 "$fault_work/out" | cat -A)"
}

finish() {
  if [ "$failures" != 0 ]; then
    echo "$failures fault runs failed" >&"$report"
    exit 1
  fi
  echo "all fault runs passed" >&"$report"
}
