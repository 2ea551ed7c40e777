#!/usr/bin/env bash
# The built healthprofile against hostile input and broken streams. Every
# run must end by itself with status 0, write the whole dialogue where its
# output can be read, and keep its memory whatever the size of the input.
#
#   faults.sh PROGRAM SAMPLE_ANSWERS [--no-memory]
set -uo pipefail

program=$1
answers=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../testsupport/faults.sh
. "$(dirname "$0")/../../testsupport/faults.sh"

prompts="Current Date (year month day): Creating a Health Profile
Name (First and Last): Gender ('Male' or 'Female'): Height (inches): \
Weight (pounds): Birthdate (year month day): \
Do you have a family history of any heart problem? (1-yes, 0-No): \
Do you have a family history of issues in blood pressure? (1-yes, 0-No): \
Do you have a family history of cancer? (1-yes, 0-No): \
Current Heart Rate Reading: "

# whole_dialogue FILE: every prompt, then a report in the form it always has
whole_dialogue() {
  local number='(-?[0-9]+\.[0-9]{2}|inf|-inf|nan)' lines advice
  [ "$(head -c ${#prompts} "$1")" = "$prompts" ] || return 1
  tail -c +$((${#prompts} + 1)) "$1" >"$work/report"
  lines=$(wc -l <"$work/report")
  [ "$lines" -ge 5 ] && [ "$lines" -le 7 ] || return 1
  [ -z "$(sed -n 1p "$work/report")" ] || return 1
  sed -n 2,5p "$work/report" |
    grep -Eqvx "Age \(years\): -?[0-9]+|BMI: $number|Maximum Heart Rate: -?[0-9]+\.00|Target Heart Rate Range: $number to $number" &&
    return 1
  advice=$(sed -n '6,$p' "$work/report" | tr '\n' '|')
  [[ $advice =~ ^(You are advised to visit a physician\.\|)?(You are advised to visit an oncologist\.\|)?$ ]]
}

run "sample answers" timeout 20 "$program" <"$answers"
cmp -s "$work/out" <(printf '%s\nAge (years): 34\nBMI: 25.82\nMaximum Heart Rate: 186.00\nTarget Heart Rate Range: 93.00 to 139.50\nYou are advised to visit a physician.\nYou are advised to visit an oncologist.\n' "$prompts") ||
  fail "sample answers: not the sample run byte for byte"

size=$(wc -c <"$answers")
for ((n = 0; n <= size; n++)); do
  head -c "$n" "$answers" >"$work/prefix"
  run "input ending after $n bytes" timeout 20 "$program" <"$work/prefix"
done

mkdir "$work/folder"
run "input a folder" timeout 20 "$program" <"$work/folder"
run "input closed" timeout 20 "$program" <&-
printf '2024\0005 6\n\0First\0 Last\0\n\0Female 70\0 180 1990 7 15 1 0 1 150\0\n' >"$work/nul"
run "zero bytes in the input" timeout 20 "$program" <"$work/nul"
broken_outputs "$answers"

rest='1990 7 15 1 0 1 150\n'
year_digits() { filled 7; printf " 5 6 First Last Female 70 180 $rest"; }
height_digits() { printf '2024 5 6 First Last Female '; filled 7; printf " 180 $rest"; }
long_word() { printf '2024 5 6 '; filled x; printf " Last Female 70 180 $rest"; }
white_space() { printf '2024 5 6'; filled ' '; printf "First Last Female 70 180 $rest"; }

# feed INPUT_FUNCTION: the program on what the function writes
feed() { "$1" | timeout 120 "$program"; }

run "64 MiB of digits as the year" feed year_digits
grep -qx 'Age (years): 2147481657' "$work/out" || fail "64 MiB year: not clamped"
run "64 MiB of digits as the height" feed height_digits
grep -qx 'BMI: 0.00' "$work/out" || fail "64 MiB height: not an infinite height"
run "a 64 MiB word" feed long_word
grep -qx 'BMI: 25.82' "$work/out" || fail "64 MiB word: the later answers moved"
run "64 MiB of white space" feed white_space
grep -qx 'You are advised to visit an oncologist.' "$work/out" ||
  fail "64 MiB of white space: answers lost"

[ "${3:-}" = --no-memory ] ||
  memory_bounded "$answers" "year_digits:year_digits" "height_digits:height_digits" \
    "long_word:long_word" "white_space:white_space"
finish
