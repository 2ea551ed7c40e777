# shellcheck shell=sh
# A library of helpers for the fault runs of a built program, sourced by
# each program's tests/faults.sh. It keeps to POSIX sh and POSIX tools
# (with head -c, tail -c and mktemp -d, which the BSDs have too, and
# timeout where the system has it). It keeps its own scratch folder,
# $fault_work, removed when the sourcing script exits; everything else it
# needs comes in as arguments.
#
# POSIX sh has no local variables: each helper's variables begin with its
# name. The helpers run in the script's own shell rather than in a
# subshell each, so that a fault of theirs (an unset variable under
# set -u) ends the script instead of letting a run pass unseen. Failures
# are counted in a file, which a pipeline's subshell can add to as well.

fault_work=$(mktemp -d)
trap 'rm -rf "$fault_work"' EXIT
# The helpers report on a descriptor of their own, 9, so that a run with
# standard output closed still has its failures shown; the programs run
# without it.
exec 9>&1
huge=$((64 * 1024 * 1024))
# Peak resident memory may exceed a normal run's by this much, in KiB: it
# varies by a hundred or so from run to run with the address-space layout.
memory_margin=400
: >"$fault_work/failures"

fail() {
  printf 'FAIL: %s\n' "$*" >&9
  echo x >>"$fault_work/failures"
}

# skip WHAT WHY: a run left out, and the reason
skip() { printf 'skipped: %s: %s\n' "$1" "$2" >&9; }

# shown: standard input with each byte that does not print spelt out, and
# each line's end as $
shown() { sed -n l; }

# limit SECONDS COMMAND...: COMMAND with its streams as they are given,
# ended by timeout(1) once it has run for SECONDS, with every process it
# started (status 124; 137 where it outlives a TERM by 10 s). Where the
# system has no timeout, COMMAND runs unbounded, under ctest's time limit
# for the whole script.
if command -v timeout >/dev/null 2>&1; then
  limit() { timeout -k 10 "$@"; }
else
  limit() {
    shift
    "$@"
  }
fi

# fault_options ARGUMENT...: the options each faults.sh takes after its
# own arguments, from configure. --peak-memory HELPER names testsupport's
# peak_memory, which memory_bounded needs; --emulated says that the
# program runs under an emulator. They set peak_memory and emulated.
fault_options() {
  peak_memory='' emulated=''
  while [ $# -gt 0 ]; do
    case $1 in
    --peak-memory)
      # shellcheck disable=SC2034 # read by the faults.sh that sources this
      peak_memory=${2:?--peak-memory names the peak_memory helper}
      shift 2
      ;;
    --emulated)
      emulated=yes
      shift
      ;;
    *)
      echo "fault runs: unknown argument $1" >&2
      exit 2
      ;;
    esac
  done
}

# closed_in_child FD REDIRECTION: whether a child started with REDIRECTION
# (">&-", "<&-") finds FD closed, as the run means it to be. A library
# preloaded into every program may open a file at start-up and be given
# the number that was closed.
closed_in_child() {
  case $2 in
  '>&-') ! limit 20 sh -c ": 3>&$1" >&- 2>/dev/null ;;
  '<&-') ! limit 20 sh -c ": 3<&$1" <&- 2>/dev/null ;;
  esac
}

# same NAME EXPECTED_FILE ACTUAL_FILE: the two must be byte for byte the
# same; where they are not, the difference is shown.
same() {
  cmp -s "$2" "$3" && return 0
  fail "$1: not the expected output (lines - expected, + actual)"
  diff -u "$2" "$3" | head -n 40 | shown >&9
}

# run CHECK NAME COMMAND...: COMMAND must exit 0 without a word on standard
# error and write what the function CHECK accepts of a file; the output
# stays in $fault_work/out.
run() {
  run_check=$1 run_name=$2
  shift 2
  "$@" >"$fault_work/out" 2>"$fault_work/err" 9>&-
  run_status=$?
  [ "$run_status" = 0 ] || fail "$run_name: exit status $run_status"
  [ ! -s "$fault_work/err" ] ||
    fail "$run_name: wrote to standard error: $(head -c 200 "$fault_work/err")"
  "$run_check" "$fault_work/out" ||
    fail "$run_name: not the whole dialogue, which ends:
$(tail -c 300 "$fault_work/out" | shown)"
}

# filled BYTE: 64 MiB of BYTE on standard output
filled() { head -c "$huge" /dev/zero | tr '\0' "$1"; }

# exits STATUS NAME COMMAND...: COMMAND must exit with STATUS; its standard
# error stays in $fault_work/err
exits() {
  exits_want=$1 exits_name=$2
  shift 2
  "$@" 2>"$fault_work/err" 9>&-
  exits_status=$?
  [ "$exits_status" = "$exits_want" ] ||
    fail "$exits_name: exit status $exits_status, not $exits_want"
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
  broken_program=$1 broken_input=$2
  broken_name=$(basename "$broken_program")
  if closed_in_child 1 '>&-'; then
    exits 1 "output closed" limit 20 "$broken_program" <"$broken_input" >&-
    says "output closed" "$broken_name: write error: Bad file descriptor"
    exits 1 "output and error closed" limit 20 "$broken_program" \
      <"$broken_input" >&- 2>&-
  else
    skip "the runs with output closed" \
      "a program started with >&- finds descriptor 1 open (a preloaded library?)"
  fi
  # The program's status is kept in a file: that of a pipeline is its
  # reader's.
  rm -f "$fault_work/status"
  {
    limit 20 "$broken_program" 2>"$fault_work/err" 9>&-
    echo "$?" >"$fault_work/status"
  } <"$broken_input" | head -c 10 >/dev/null
  broken_status=$(cat "$fault_work/status")
  [ "$broken_status" = 0 ] ||
    fail "output a pipe closed early: exit status $broken_status"
  says "output a pipe closed early" ""
  # Its reader gone before the first write: that write fails at once.
  rm -f "$fault_work/status"
  {
    sleep 1 && limit 20 "$broken_program" 2>"$fault_work/err" 9>&-
    echo "$?" >"$fault_work/status"
  } <"$broken_input" | true
  broken_status=$(cat "$fault_work/status")
  [ "$broken_status" = 0 ] ||
    fail "output a pipe whose reader has gone: exit status $broken_status"
  says "output a pipe whose reader has gone" ""
  if [ ! -c /dev/full ] || ! : 2>/dev/null >/dev/full; then
    skip "the runs on a full output" "/dev/full cannot be opened"
    return
  fi
  exits 1 "output full" limit 20 "$broken_program" <"$broken_input" >/dev/full
  says "output full" "$broken_name: write error: No space left on device"
  exits 1 "output and error full" limit 20 "$broken_program" <"$broken_input" \
    >/dev/full 2>/dev/full
  {
    limit 20 "$broken_program" >/dev/full 2>/dev/null 9>&-
    cat >"$fault_work/rest"
  } <"$broken_input"
  cmp -s "$broken_input" "$fault_work/rest" ||
    fail "output full: the input was read, $(wc -c <"$fault_work/rest") bytes left"
}

# cut_short PROGRAM INPUT REST: output to a file that takes the first
# prompt but not the whole dialogue, its size limited to 100 bytes with
# SIGXFSZ ignored, so that only the last write of the run fails: the run
# ends with status 1 and a line that says so, and the input, a file, holds
# what the file REST holds, all that follows the last answer. Skipped
# where there is no prlimit(1) to set the limit for one program.
cut_short() {
  cut_program=$1 cut_input=$2 cut_rest=$3
  cut_name=$(basename "$cut_program")
  if ! command -v prlimit >/dev/null 2>&1; then
    skip "output cut short" "there is no prlimit to limit the size of a file"
    return
  fi
  {
    (
      trap '' XFSZ
      exits 1 "output cut short" limit 20 prlimit --fsize=100 \
        "$cut_program" >"$fault_work/out"
    )
    cat >"$fault_work/rest"
  } <"$cut_input"
  # The error's text is the system's: wine, say, has none for EFBIG.
  if [ "$(($(wc -l <"$fault_work/err")))" != 1 ] ||
    ! grep -q "^$cut_name: write error: ." "$fault_work/err"; then
    fail "output cut short: standard error holds '$(head -c 200 "$fault_work/err")'"
  fi
  [ "$(($(wc -c <"$fault_work/out")))" = 100 ] ||
    fail "output cut short: $(wc -c <"$fault_work/out") bytes written, not 100"
  cmp -s "$cut_rest" "$fault_work/rest" ||
    fail "output cut short: left '$(shown <"$fault_work/rest")', not all after the last answer"
}

# peak_kib HELPER PROGRAM COMMAND...: PROGRAM's peak resident KiB, fed by
# COMMAND, as the peak_memory HELPER measures it
peak_kib() {
  peak_helper=$1 peak_program=$2
  shift 2
  "$@" | limit 120 "$peak_helper" "$fault_work/peak" "$peak_program" >/dev/null 9>&-
  cat "$fault_work/peak"
}

# memory_bounded HELPER PROGRAM INPUT NAME:COMMAND...: each COMMAND's run
# may not exceed the largest of three normal runs on INPUT by more than the
# margin; the peak_memory HELPER measures them.
memory_bounded() {
  memory_helper=$1 memory_program=$2 memory_input=$3 memory_normal=0
  shift 3
  for _ in 1 2 3; do
    memory_peak=$(peak_kib "$memory_helper" "$memory_program" cat "$memory_input")
    [ "$memory_peak" -le "$memory_normal" ] || memory_normal=$memory_peak
  done
  echo "peak resident memory: normal run $memory_normal KiB"
  for memory_run in "$@"; do
    # shellcheck disable=SC2086 # the command and its arguments
    memory_peak=$(peak_kib "$memory_helper" "$memory_program" ${memory_run#*:})
    echo "peak resident memory: ${memory_run%%:*} $memory_peak KiB"
    [ "$memory_peak" -le $((memory_normal + memory_margin)) ] ||
      fail "${memory_run%%:*}: peak memory $memory_peak KiB, normal run $memory_normal KiB"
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

# small_stack CHECK NAME INPUT PROGRAM: run's check of PROGRAM on INPUT with
# a stack of 16 KiB, and no environment but PATH: its strings and whatever
# library it would preload take from the same stack. Skipped where an
# emulator runs PROGRAM, as qemu or wine (fault_options' --emulated).
# Under AddressSanitizer, whose runtime and red zones need more than that,
# a run that fails is skipped with its words.
small_stack() {
  stack_check=$1 stack_name=$2 stack_input=$3 stack_program=$4
  if [ -n "$emulated" ]; then
    skip "$stack_name" "run under an emulator, whose own stack the limit bounds too"
    return
  fi
  # ulimit -s counts KiB.
  # shellcheck disable=SC2016 # "$0" is the inner shell's
  limit 20 env -i PATH="$PATH" sh -c 'ulimit -s 16 && exec "$0"' \
    "$stack_program" <"$stack_input" >"$fault_work/out" 2>"$fault_work/err" 9>&-
  stack_status=$?
  if [ "$stack_status" != 0 ] && grep -q __asan_init "$stack_program"; then
    skip "$stack_name" "built with AddressSanitizer: $(sed -n '/ERROR/{p;q;}' "$fault_work/err")"
    return
  fi
  [ "$stack_status" = 0 ] || fail "$stack_name: exit status $stack_status"
  [ ! -s "$fault_work/err" ] ||
    fail "$stack_name: wrote to standard error: $(head -c 200 "$fault_work/err")"
  "$stack_check" "$fault_work/out" ||
    fail "$stack_name: not the whole dialogue, which ends:
$(tail -c 300 "$fault_work/out" | shown)"
}

finish() {
  if [ -s "$fault_work/failures" ]; then
    echo "$(($(wc -l <"$fault_work/failures"))) fault runs failed" >&9
    exit 1
  fi
  echo "all fault runs passed" >&9
}
