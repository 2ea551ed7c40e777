#!/bin/sh
# The built healthprofile against hostile input and broken streams. Every
# run must end by itself with status 0, write the whole dialogue where its
# output can be read, and keep its memory whatever the size of the input.
#
#   faults.sh PROGRAM SAMPLE_DIR [--peak-memory HELPER] [--emulated]
#
# SAMPLE_DIR holds the sample answers, the prompts and the sample report.
# HELPER is testsupport's peak_memory; without it, memory goes unchecked.
# --emulated: PROGRAM runs under an emulator.
set -u

program=$1
sample=$2
shift 2
helpers=$(dirname "$0")/../../testsupport/fault_helpers.sh
# shellcheck source-path=SCRIPTDIR source=../../testsupport/fault_helpers.sh
. "$helpers"
fault_options "$@"

answers=$sample/sample-answers.txt
prompts=$(cat "$sample/prompts.txt")

# whole_dialogue FILE: every prompt, then a report in the form it always has
whole_dialogue() {
  whole_number='(-?[0-9]+\.[0-9]{2}|inf|-inf|nan)' whole_report=$fault_work/report
  [ "$(head -c "${#prompts}" "$1")" = "$prompts" ] || return 1
  tail -c +$((${#prompts} + 1)) "$1" >"$whole_report"
  whole_lines=$(($(wc -l <"$whole_report")))
  [ "$whole_lines" -ge 5 ] && [ "$whole_lines" -le 7 ] || return 1
  [ -z "$(sed -n 1p "$whole_report")" ] || return 1
  sed -n 2,5p "$whole_report" |
    grep -Eqvx "Age \(years\): -?[0-9]+|BMI: $whole_number|Maximum Heart Rate: -?[0-9]+\.00|Target Heart Rate Range: $whole_number to $whole_number" &&
    return 1
  whole_physician='You are advised to visit a physician.|'
  whole_oncologist='You are advised to visit an oncologist.|'
  case $(sed -n '6,$p' "$whole_report" | tr '\n' '|') in
  '' | "$whole_physician" | "$whole_oncologist" | "$whole_physician$whole_oncologist") ;;
  *) return 1 ;;
  esac
}

# has NAME LINE: the last run's output holds LINE as a line of its own
has() {
  grep -qxF "$2" "$fault_work/out" ||
    fail "$1: no line '$2' in the report:
$(tail -n 6 "$fault_work/out")"
}

run whole_dialogue "sample answers" limit 20 "$program" <"$answers"
cat "$sample/prompts.txt" "$sample/sample-report.txt" >"$fault_work/sample"
same "sample answers" "$fault_work/sample" "$fault_work/out"
# CR LF line ends, and a Ctrl-Z inside the gender: bytes like any other, so
# the same dialogue, written with line feeds alone.
cr=$(printf '\r') ctrl_z=$(printf '\032')
sed -e "s/\$/$cr/" -e "s/^Female/Fe${ctrl_z}male/" "$answers" >"$fault_work/crlf"
grep -q "Fe${ctrl_z}male$cr" "$fault_work/crlf" || fail "no Ctrl-Z in the answers"
run whole_dialogue "CR LF and Ctrl-Z" limit 20 "$program" <"$fault_work/crlf"
same "CR LF and Ctrl-Z" "$fault_work/sample" "$fault_work/out"

size=$(($(wc -c <"$answers")))
n=0
while [ "$n" -le "$size" ]; do
  head -c "$n" "$answers" >"$fault_work/prefix"
  run whole_dialogue "input ending after $n bytes" limit 20 "$program" <"$fault_work/prefix"
  n=$((n + 1))
done

mkdir "$fault_work/folder"
run whole_dialogue "input a folder" limit 20 "$program" <"$fault_work/folder"
closed_input whole_dialogue "input closed" limit 20 "$program"
small_stack whole_dialogue "a stack of 16 KiB" "$answers" "$program"
printf '2024\0005 6\n\0First\0 Last\0\n\0Female 70\0 180 1990 7 15 1 0 1 150\0\n' >"$fault_work/nul"
run whole_dialogue "zero bytes in the input" limit 20 "$program" <"$fault_work/nul"
broken_outputs "$program" "$answers"
cat "$answers" >"$fault_work/more"
echo 'next line' >>"$fault_work/more"
printf '\nnext line\n' >"$fault_work/after"
cut_short "$program" "$fault_work/more" "$fault_work/after"

rest='1990 7 15 1 0 1 150'
year_digits() { filled 7; printf ' 5 6 First Last Female 70 180 %s\n' "$rest"; }
height_digits() { printf '2024 5 6 First Last Female '; filled 7; printf ' 180 %s\n' "$rest"; }
long_word() { printf '2024 5 6 '; filled x; printf ' Last Female 70 180 %s\n' "$rest"; }
white_space() { printf '2024 5 6'; filled ' '; printf 'First Last Female 70 180 %s\n' "$rest"; }

# feed INPUT_FUNCTION: the program on what the function writes. The
# function must finish too: it does not where the program leaves some of
# the input unread, as its next write then fails.
feed() {
  rm -f "$fault_work/fed"
  { "$1" && : >"$fault_work/fed"; } | limit 120 "$program"
  feed_status=$?
  if [ ! -f "$fault_work/fed" ]; then
    echo "feed: $1 did not finish: the program left some of it unread" >&2
    [ "$feed_status" != 0 ] || feed_status=1
  fi
  return "$feed_status"
}

run whole_dialogue "64 MiB of digits as the year" feed year_digits
has "64 MiB year, clamped" 'Age (years): 2147481657'
run whole_dialogue "64 MiB of digits as the height" feed height_digits
has "64 MiB height, infinite" 'BMI: 0.00'
run whole_dialogue "a 64 MiB word" feed long_word
has "64 MiB word, later answers in place" 'BMI: 25.82'
run whole_dialogue "64 MiB of white space" feed white_space
has "64 MiB of white space, no answer lost" 'You are advised to visit an oncologist.'

[ -z "$peak_memory" ] ||
  memory_bounded "$peak_memory" "$program" "$answers" "year_digits:year_digits" \
    "height_digits:height_digits" "long_word:long_word" \
    "white_space:white_space"
finish
