#!/bin/sh
# shellcheck disable=SC2317 # the cases are called by the name given
# The built healthprofile.exe at wine's console, typed at as a person
# would: each case starts cmd, runs the program, types each answer after
# its prompt shows and reads the screen.
#
#   at_a_console.sh CASE PROGRAM SAMPLE_DIR SET_INPUT_CODE_PAGE
#
# CASE is one of the functions below; SAMPLE_DIR holds the sample answers,
# the prompts and the sample report; SET_INPUT_CODE_PAGE is the program
# that sets a console's input code page alone. Run under wine's prefix,
# WINEPREFIX.
console_case=$1
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
sample=$3
set_input_code_page=$4
helpers=$(dirname "$0")/../../testsupport/console_helpers.sh
# shellcheck source-path=SCRIPTDIR source=../../testsupport/console_helpers.sh
. "$helpers"

tab=$(printf '\t')

# turns: for each sample answer, the line its prompt ends as the screen
# shows it while the program waits, a tab, and the answer
turns() {
  awk -v answers="$sample/sample-answers.txt" '
    { all = all (NR > 1 ? "\n" : "") $0 }
    END {
      while ((at = index(all, ": ")) > 0) {
        turn = substr(all, 1, at + 1)
        all = substr(all, at + 2)
        sub(/.*\n/, "", turn)
        getline answer <answers
        print turn "\t" answer
      }
    }' "$sample/prompts.txt"
}

# answer FIRST LAST: types the sample's answers FIRST to LAST ($ for the
# last of all), each after its prompt
answer() {
  turns | sed -n "$1,$2p" >"$console_work/turns"
  while IFS=$tab read -r prompt typed <&3; do
    await "$prompt" 10
    type_line "$typed"
  done 3<"$console_work/turns"
}

# start: the program run from cmd
start() { type_line "$(windows_path "$program")"; }

# reported FILE: once cmd prompts again, the program's output ends with
# the lines of FILE and an empty line, and its exit status was 0
reported() {
  await 'READY>' 10
  lines=$(($(wc -l <"$1") + 2))
  screen | tail -n "$lines" | sed '$d' | sed '$d' >"$console_work/shown"
  cmp -s "$1" "$console_work/shown" ||
    fail "the report is not that of $1: $(diff "$1" "$console_work/shown")"
  [ "$(status_of_last)" = 0 ] || fail "exit status $(status_of_last)"
}

# The screen as the README shows the sample run: each prompt with the
# answer typed after it, then the report.
sample_dialogue() {
  start
  answer 1 '$'
  awk -v answers="$sample/sample-answers.txt" '
    { all = all (NR > 1 ? "\n" : "") $0 }
    END {
      while ((at = index(all, ": ")) > 0) {
        getline answer <answers
        printf "%s%s\n", substr(all, 1, at + 1), answer
        all = substr(all, at + 2)
      }
    }' "$sample/prompts.txt" >"$console_work/expected"
  cat "$sample/sample-report.txt" >>"$console_work/expected"
  sed 's/ *$//' "$console_work/expected" >"$console_work/dialogue"
  reported "$console_work/dialogue"
}

# After the date, the line ends the input: every later answer counts as 0,
# and the report's empty line ends the line of the prompts.
ctrl_z_at_the_start_of_a_line() {
  start
  answer 1 1
  await 'Name (First and Last): ' 10
  console send-keys C-z Enter
  printf '%s\n' 'Age (years): 2024' 'BMI: nan' \
    'Maximum Heart Rate: -1804.00' \
    'Target Heart Rate Range: -902.00 to -1353.00' >"$console_work/report"
  reported "$console_work/report"
}

# Inside a word Ctrl-Z is a byte of it: the sample's gender typed with one
# changes nothing.
ctrl_z_mid_line() {
  start
  answer 1 2
  await "Gender ('Male' or 'Female'): " 10
  console send-keys Fe C-z male Enter
  answer 4 '$'
  reported "$sample/sample-report.txt"
}

# The last answer's line, longer than the program's buffer, is taken
# whole: cmd, which reads the console after it, would print LEAK, where
# the typing shows LE^AK.
a_long_last_line() {
  start
  answer 1 9
  await 'Current Heart Rate Reading: ' 10
  paste_line "150$(printf '%140000s' '')&echo LE^AK"
  reported "$sample/sample-report.txt"
  ! screen | grep -q LEAK || fail "cmd ran the rest of the line"
}

# The answers come as the bytes of the console's input code page, not of
# its output code page nor of the system's (1252 under wine): the weight
# typed as 180 with a superscript one, which code page 437 lacks and
# gives as its nearest, the digit 1, where 1252 and 65001 have it (B9, and
# C2 B9), which ends the number.
code_page_of_the_input() {
  type_line 'chcp 65001'
  await 'READY>' 10
  input_code_page 437
  start
  answer 1 4
  await 'Weight (pounds): ' 10
  type_line '¹80'
  answer 6 '$'
  reported "$sample/sample-report.txt"
}

# Ctrl-C after a prompt ends the run there, with the status of an
# interrupted console program, 0xC000013A, of which the shell sees the low
# byte: no report, and no further prompt.
ctrl_c_after_a_prompt() {
  answer 1 2
  await "Gender ('Male' or 'Female'): " 10
  console send-keys C-c
  ended_with 58
  screen | tail -n 2 | head -n 1 | grep -qx "Gender ('Male' or 'Female'):" ||
    fail "the program wrote after the prompt"
}

case $console_case in
  ctrl_c_*) run_case "$console_case" start_program ;;
  *) run_case "$console_case" ;;
esac
