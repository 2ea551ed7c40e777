#!/bin/sh
# The built charpack against hostile input and broken streams. Every run
# must end by itself with status 0, write the whole dialogue where its
# output can be read, read no byte past the fourth, and keep its memory
# whatever follows on the input.
#
#   faults.sh PROGRAM [--peak-memory HELPER] [--emulated]
#
# HELPER is testsupport's peak_memory; without it, memory goes unchecked.
# --emulated: PROGRAM runs under an emulator.
set -u
export LC_ALL=C

program=$1
shift
helpers=$(dirname "$0")/../../testsupport/fault_helpers.sh
# shellcheck source-path=SCRIPTDIR source=../../testsupport/fault_helpers.sh
. "$helpers"
fault_options "$@"

# whole_dialogue FILE: the prompt, four labelled lines whatever the byte
# between the apostrophes, "Packing...", and one line of at most 32 digits.
# Line feeds are shown as | and zero bytes as @ for the match, which takes
# the whole file as one line.
whole_dialogue() {
  {
    tr '\0\n' '@|' <"$1"
    echo
  } | grep -Eq "^Enter 4 characters: ('.' in binary: [01]{0,32}[|]){4}Packing[.][.][.][|][01]{0,32}[|]\$"
}

w=$fault_work
printf 'abcd\n' >"$w/abcd"
run whole_dialogue "abcd" limit 20 "$program" <"$w/abcd"
printf "Enter 4 characters: 'a' in binary: 1100001\n'b' in binary: 1100010\n'c' in binary: 1100011\n'd' in binary: 1100100\nPacking...\n1100001011000100110001101100100\n" >"$w/sample"
same "abcd" "$w/sample" "$w/out"
# CR, LF and Ctrl-Z are characters like any other.
printf 'a\r\n\032' >"$w/control"
run whole_dialogue "CR LF Ctrl-Z" limit 20 "$program" <"$w/control"
printf "Enter 4 characters: 'a' in binary: 1100001\n'\r' in binary: 1101\n'\n' in binary: 1010\n'\032' in binary: 11010\nPacking...\n1100001000011010000101000011010\n" >"$w/sample"
same "CR LF Ctrl-Z" "$w/sample" "$w/out"

for n in 0 1 2 3 4 5; do
  head -c "$n" "$w/abcd" >"$w/prefix"
  run whole_dialogue "input ending after $n bytes" limit 20 "$program" <"$w/prefix"
done

mkdir "$w/folder"
run whole_dialogue "input a folder" limit 20 "$program" <"$w/folder"
closed_input whole_dialogue "input closed" limit 20 "$program"
small_stack whole_dialogue "a stack of 16 KiB" "$w/abcd" "$program"
printf '\0\0\0\0' >"$w/nul"
run whole_dialogue "zero bytes" limit 20 "$program" <"$w/nul"
[ "$(tail -n 1 "$w/out" | wc -c | tr -d ' ')" = 1 ] ||
  fail "zero bytes: the packed line is not empty: $(tail -n 1 "$w/out")"
printf '\n\n\n\n' >"$w/lines"
run whole_dialogue "four line feeds" limit 20 "$program" <"$w/lines"
printf '\377\200\351\177' >"$w/high"
run whole_dialogue "high bytes" limit 20 "$program" <"$w/high"
broken_outputs "$program" "$w/abcd"

# What follows the fourth byte is left for whoever reads next.
printf 'abcdef\n' >"$w/more"
{
  limit 20 "$program" >/dev/null 9>&-
  cat >"$w/rest"
} <"$w/more"
[ "$(cat "$w/rest")" = ef ] || fail "read past the fourth byte: left '$(cat "$w/rest")'"
printf 'ef\n' >"$w/after"
cut_short "$program" "$w/more" "$w/after"

lots() { filled x; }
# The program on 64 MiB of input, of which it reads four bytes.
lots_fed() { lots | limit 60 "$program"; }
run whole_dialogue "64 MiB of input" lots_fed

[ -z "$peak_memory" ] ||
  memory_bounded "$peak_memory" "$program" "$w/abcd" "64 MiB of input:lots"
finish
