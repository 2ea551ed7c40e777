# Helpers for the fault runs of a built program; sourced by each program's
# tests/faults.sh, which sets $program and $work first.

huge=$((64 * 1024 * 1024))
# Peak resident memory may exceed a normal run's by this much, in KiB: it
# varies by a hundred or so from run to run with the address-space layout.
memory_margin=400
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run NAME COMMAND...: the program, fed by COMMAND, must exit 0 without a
# word on standard error and write what whole_dialogue (the caller's)
# accepts; its output stays in $work/out.
run() {
  local name=$1 status
  shift
  "$@" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status"
  [ ! -s "$work/err" ] || fail "$name: wrote to standard error: $(head -c 200 "$work/err")"
  whole_dialogue "$work/out" ||
    fail "$name: not the whole dialogue: $(tail -c 200 "$work/out" | tr '\0' @)"
}

# filled BYTE: 64 MiB of BYTE on standard output
filled() { head -c "$huge" /dev/zero | tr '\0' "$1"; }

# broken_outputs INPUT: standard output closed, full, and a pipe whose
# reader goes away; each run must still exit 0 and write no complaint.
broken_outputs() {
  local status
  timeout 20 "$program" <"$1" >&- 2>"$work/err"
  status=$?
  [ "$status" = 0 ] || fail "output closed: exit status $status"
  [ ! -s "$work/err" ] || fail "output closed: wrote to standard error"
  timeout 20 "$program" <"$1" >/dev/full 2>"$work/err"
  status=$?
  [ "$status" = 0 ] || fail "output full: exit status $status"
  [ ! -s "$work/err" ] || fail "output full: wrote to standard error"
  timeout 20 "$program" <"$1" 2>"$work/err" | head -c 1 >/dev/null
  status=${PIPESTATUS[0]}
  [ "$status" = 0 ] || fail "output a pipe closed early: exit status $status"
}

# peak_kib COMMAND...: the program's peak resident KiB, fed by COMMAND
peak_kib() {
  "$@" | /usr/bin/time -f %M -o "$work/time" timeout 120 "$program" >/dev/null
  cat "$work/time"
}

# memory_bounded INPUT NAME:COMMAND...: each COMMAND's run may not exceed
# the largest of three normal runs on INPUT by more than the margin.
memory_bounded() {
  local normal=0 peak run
  for _ in 1 2 3; do
    peak=$(peak_kib cat "$1")
    [ "$peak" -le "$normal" ] || normal=$peak
  done
  shift
  echo "peak resident memory: normal run $normal KiB"
  for run in "$@"; do
    peak=$(peak_kib ${run#*:})
    echo "peak resident memory: ${run%%:*} $peak KiB"
    [ "$peak" -le $((normal + memory_margin)) ] ||
      fail "${run%%:*}: peak memory $peak KiB, normal run $normal KiB"
  done
}

finish() {
  if [ "$failures" != 0 ]; then
    echo "$failures fault runs failed"
    exit 1
  fi
  echo "all fault runs passed"
}
