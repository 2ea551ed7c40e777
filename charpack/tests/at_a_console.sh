#!/bin/sh
# shellcheck disable=SC2317 # the cases are called by the name given
# The built charpack.exe at wine's console, typed at as a person would:
# each case starts cmd, runs the program, types after the prompt shows and
# reads the screen.
#
#   at_a_console.sh CASE PROGRAM SET_INPUT_CODE_PAGE
#
# CASE is one of the functions below; SET_INPUT_CODE_PAGE is the program
# that sets a console's input code page alone. Run under wine's prefix,
# WINEPREFIX.
console_case=$1
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
set_input_code_page=$3
helpers=$(dirname "$0")/../../testsupport/console_helpers.sh
# shellcheck source-path=SCRIPTDIR source=../../testsupport/console_helpers.sh
. "$helpers"

# start: the program run from cmd, its prompt awaited
start() {
  type_line "$(windows_path "$program")"
  await 'Enter 4 characters: ' 10
}

# packed WORD: the dialogue has ended with the packed WORD in binary, cmd
# prompts again, and the program's exit status was 0
packed() {
  await 'READY>' 10
  screen | grep -A 1 -x 'Packing\.\.\.' | tail -n 1 | grep -qx "$1" ||
    fail "the packed word is not $1"
  [ "$(status_of_last)" = 0 ] || fail "exit status $(status_of_last)"
}

# Enter comes as CR LF, two characters.
four_of_a_line() {
  start
  type_line ab
  packed 1100001011000100000110100001010
}

# The line ends the input: four zero bytes, packed to nothing.
ctrl_z_at_the_start_of_a_line() {
  start
  console send-keys C-z Enter
  packed ''
}

ctrl_z_mid_line() {
  start
  console send-keys a C-z b Enter
  await "' in binary: 11010" 10 holds
  packed 1100001000110100110001000001101
}

# Nothing of a long line is left for cmd, which would run what follows the
# x's: it would print LEAKED, where the typing shows LE^AKED.
a_long_line() {
  start
  line=$(printf '%4985s' '' | tr ' ' x)'&echo LE^AKED'
  console send-keys -l -- "$line"
  console send-keys Enter
  packed 1111000011110000111100001111000
  ! screen | grep -q LEAKED || fail "cmd ran the rest of the line"
}

# é typed at the console gives the bytes its code page has for it.
code_page() {
  type_line "chcp $1"
  await 'READY>' 10
  start
  type_line 'éabc'
  packed "$2"
}
code_page_437() { code_page 437 10000010011000010110001001100011; }
code_page_1252() { code_page 1252 11101001011000010110001001100011; }
code_page_65001() { code_page 65001 111100101010010110000101100010; }

# The bytes are those of the input code page, where the output code page
# differs: é is 0x82 at 437, not C3 A9 as at 65001.
code_page_of_the_input() {
  type_line 'chcp 65001'
  await 'READY>' 10
  input_code_page 437
  start
  type_line 'éabc'
  packed 10000010011000010110001001100011
}

# Ctrl-C at the prompt ends the run there, with the status of an
# interrupted console program, 0xC000013A, of which the shell sees the low
# byte; nothing more is written.
ctrl_c_at_the_prompt() {
  await 'Enter 4 characters: ' 30
  console send-keys C-c
  ended_with 58
  screen | tail -n 2 | head -n 1 | grep -qx 'Enter 4 characters:' ||
    fail "the program wrote after its prompt"
}

case $console_case in
  ctrl_c_*) run_case "$console_case" start_program ;;
  *) run_case "$console_case" ;;
esac
