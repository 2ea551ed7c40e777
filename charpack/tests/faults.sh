#!/usr/bin/env bash
# The built charpack against hostile input and broken streams. Every run
# must end by itself with status 0, write the whole dialogue where its
# output can be read, read no byte past the fourth, and keep its memory
# whatever follows on the input.
#
#   faults.sh PROGRAM [--no-memory]
set -uo pipefail
export LC_ALL=C

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../testsupport/faults.sh
. "$(dirname "$0")/../../testsupport/faults.sh"

# whole_dialogue FILE: the prompt, four labelled lines whatever the byte
# between the apostrophes, "Packing...", and one line of at most 32 digits.
# Line feeds are shown as | and zero bytes as @ for the match.
whole_dialogue() {
  local shown pattern
  shown=$(tr '\0\n' '@|' <"$1")
  pattern="^Enter 4 characters: ('.' in binary: [01]{0,32}\\|){4}Packing\\.\\.\\.\\|[01]{0,32}\\|\$"
  [[ $shown =~ $pattern ]]
}

printf 'abcd\n' >"$work/abcd"
run "abcd" timeout 20 "$program" <"$work/abcd"
printf "Enter 4 characters: 'a' in binary: 1100001\n'b' in binary: 1100010\n'c' in binary: 1100011\n'd' in binary: 1100100\nPacking...\n1100001011000100110001101100100\n" |
  cmp -s - "$work/out" || fail "abcd: not the sample run byte for byte"

for n in 0 1 2 3 4 5; do
  head -c "$n" "$work/abcd" >"$work/prefix"
  run "input ending after $n bytes" timeout 20 "$program" <"$work/prefix"
done

mkdir "$work/folder"
run "input a folder" timeout 20 "$program" <"$work/folder"
run "input closed" timeout 20 "$program" <&-
printf '\0\0\0\0' >"$work/nul"
run "zero bytes" timeout 20 "$program" <"$work/nul"
[ "$(tail -n 1 "$work/out" | wc -c)" = 1 ] || fail "zero bytes: the packed line is not empty"
printf '\n\n\n\n' >"$work/lines"
run "four line feeds" timeout 20 "$program" <"$work/lines"
printf '\377\200\351\177' >"$work/high"
run "high bytes" timeout 20 "$program" <"$work/high"
broken_outputs "$work/abcd"

# What follows the fourth byte is left for whoever reads next.
printf 'abcdef\n' >"$work/more"
{
  timeout 20 "$program" >/dev/null
  cat >"$work/rest"
} <"$work/more"
[ "$(cat "$work/rest")" = ef ] || fail "read past the fourth byte: left '$(cat "$work/rest")'"

lots() { filled x; }
run "64 MiB of input" bash -c "$(declare -f filled lots); huge=$huge; lots | timeout 60 '$program'"

[ "${2:-}" = --no-memory ] || memory_bounded "$work/abcd" "64 MiB of input:lots"
finish
