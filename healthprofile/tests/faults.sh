#!/usr/bin/env bash
# The built healthprofile against hostile input and broken streams. Every
# run must end by itself with status 0, write the whole dialogue where its
# output can be read, and keep its memory whatever the size of the input.
#
#   faults.sh PROGRAM SAMPLE_ANSWERS [--no-memory]
set -uo pipefail

program=$1
answers=$2
measure_memory=true
[ "${3:-}" = --no-memory ] && measure_memory=false
huge=$((64 * 1024 * 1024))
# Peak resident memory may exceed a normal run's by this much, in KiB: it
# varies by a hundred or so from run to run with the address-space layout.
memory_margin=400
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prompts="Current Date (year month day): Creating a Health Profile
Name (First and Last): Gender ('Male' or 'Female'): Height (inches): \
Weight (pounds): Birthdate (year month day): \
Do you have a family history of any heart problem? (1-yes, 0-No): \
Do you have a family history of issues in blood pressure? (1-yes, 0-No): \
Do you have a family history of cancer? (1-yes, 0-No): \
Current Heart Rate Reading: "

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# whole_dialogue FILE: every prompt, then a report in the form it always has
whole_dialogue() {
  local number='(-?[0-9]+\.[0-9]{2}|inf|-inf|nan)'
  [ "$(head -c ${#prompts} "$1")" = "$prompts" ] || return 1
  tail -c +$((${#prompts} + 1)) "$1" >"$work/report"
  local lines
  lines=$(wc -l <"$work/report")
  [ "$lines" -ge 5 ] && [ "$lines" -le 7 ] || return 1
  sed -n 1,5p "$work/report" | grep -Eqvx "|Age \(years\): -?[0-9]+|BMI: $number|Maximum Heart Rate: -?[0-9]+\.00|Target Heart Rate Range: $number to $number" && return 1
  [ -z "$(sed -n 1p "$work/report")" ] || return 1
  local advice
  advice=$(sed -n '6,$p' "$work/report" | tr '\n' '|')
  [[ $advice =~ ^(You are advised to visit a physician\.\|)?(You are advised to visit an oncologist\.\|)?$ ]]
}

# run NAME COMMAND...: COMMAND feeds the program; its output goes to $work/out
run() {
  local name=$1
  shift
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status"
  [ ! -s "$work/err" ] || fail "$name: wrote to standard error: $(head -c 200 "$work/err")"
}

expect_dialogue() {
  whole_dialogue "$work/out" || fail "$1: not the whole dialogue: $(head -c 300 "$work/out" | tail -c 200)"
}

peak_kib() { # peak_kib INPUT_COMMAND: the program's peak resident KiB
  "$@" | /usr/bin/time -f %M -o "$work/time" timeout 120 "$program" >/dev/null
  cat "$work/time"
}

# A normal run, to compare with.
run "sample answers" timeout 20 "$program" <"$answers"
cmp -s "$work/out" <(printf '%s\nAge (years): 34\nBMI: 25.82\nMaximum Heart Rate: 186.00\nTarget Heart Rate Range: 93.00 to 139.50\nYou are advised to visit a physician.\nYou are advised to visit an oncologist.\n' "$prompts") ||
  fail "sample answers: not the sample run byte for byte"
expect_dialogue "sample answers"

# Input that ends after each byte of the sample answers.
size=$(wc -c <"$answers")
for ((n = 0; n <= size; n++)); do
  head -c "$n" "$answers" >"$work/prefix"
  run "input ending after $n bytes" timeout 20 "$program" <"$work/prefix"
  expect_dialogue "input ending after $n bytes"
done

mkdir "$work/folder"
run "input a folder" timeout 20 "$program" <"$work/folder"
expect_dialogue "input a folder"
run "input closed" timeout 20 "$program" <&-
expect_dialogue "input closed"
printf '2024\0005 6\n\0First\0 Last\0\n\0Female 70\0 180 1990 7 15 1 0 1 150\0\n' >"$work/nul"
run "zero bytes in the input" timeout 20 "$program" <"$work/nul"
expect_dialogue "zero bytes in the input"

for target in closed /dev/full; do
  if [ "$target" = closed ]; then
    timeout 20 "$program" <"$answers" >&- 2>"$work/err"
  else
    timeout 20 "$program" <"$answers" >/dev/full 2>"$work/err"
  fi
  status=$?
  [ "$status" = 0 ] || fail "output $target: exit status $status"
  [ ! -s "$work/err" ] || fail "output $target: wrote to standard error"
done

# A reader that goes away before the report: writes fail, the run goes on.
timeout 20 "$program" <"$answers" | head -c 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || fail "output a pipe closed early: exit status $status"

digits() { head -c "$huge" /dev/zero | tr '\0' '7'; }
blanks() { head -c "$huge" /dev/zero | tr '\0' ' '; }
letters() { head -c "$huge" /dev/zero | tr '\0' 'x'; }
year_digits() { digits; printf ' 5 6 First Last Female 70 180 1990 7 15 1 0 1 150\n'; }
height_digits() { printf '2024 5 6 First Last Female '; digits; printf ' 180 1990 7 15 1 0 1 150\n'; }
long_word() { printf '2024 5 6 '; letters; printf ' Last Female 70 180 1990 7 15 1 0 1 150\n'; }
white_space() { printf '2024 5 6'; blanks; printf 'First Last Female 70 180 1990 7 15 1 0 1 150\n'; }

run "64 MiB of digits as the year" bash -c "$(declare -f digits year_digits); huge=$huge; year_digits | timeout 120 '$program'"
expect_dialogue "64 MiB of digits as the year"
grep -qx 'Age (years): 2147481657' "$work/out" || fail "64 MiB year: not clamped"
run "64 MiB of digits as the height" bash -c "$(declare -f digits height_digits); huge=$huge; height_digits | timeout 120 '$program'"
expect_dialogue "64 MiB of digits as the height"
grep -qx 'BMI: 0.00' "$work/out" || fail "64 MiB height: not read as an infinite height"
run "a 64 MiB word" bash -c "$(declare -f letters long_word); huge=$huge; long_word | timeout 120 '$program'"
expect_dialogue "a 64 MiB word"
grep -qx 'BMI: 25.82' "$work/out" || fail "64 MiB word: later answers moved"
run "64 MiB of white space" bash -c "$(declare -f blanks white_space); huge=$huge; white_space | timeout 120 '$program'"
expect_dialogue "64 MiB of white space"
grep -qx 'You are advised to visit an oncologist.' "$work/out" || fail "64 MiB white space: answers lost"

if $measure_memory; then
  normal=0
  for _ in 1 2 3; do
    peak=$(peak_kib cat "$answers")
    [ "$peak" -le "$normal" ] || normal=$peak
  done
  echo "peak resident memory: normal run $normal KiB"
  for input in year_digits height_digits long_word white_space; do
    peak=$(peak_kib "$input")
    echo "peak resident memory: $input $peak KiB"
    [ "$peak" -le $((normal + memory_margin)) ] ||
      fail "$input: peak memory $peak KiB, normal run $normal KiB"
  done
fi

if [ "$failures" != 0 ]; then
  echo "$failures fault runs failed"
  exit 1
fi
echo "all fault runs passed"
