# shellcheck shell=sh
# Helpers for runs of a Windows program at a real console: wine's, in a
# pane of a tmux server of the run's own, whose socket is a file in the
# run's own folder, removed with it; with cmd in the pane, or the program
# alone. Sourced by each program's tests/at_a_console.sh, which names the
# case it runs in console_case and the program in program first. Typing
# waits for the text asked for, and a case fails once it has run for
# console_limit seconds, which ctest's time limit allows twice. Wine is
# found as cmake/toolchains/run-under-wine finds it, in the prefix
# WINEPREFIX names, with its err channel on, so that a start that fails
# shows why.

: "${console_case:?the case, named by the script that sources this}"
: "${program:?the program, named by the script that sources this}"
console_work=$(mktemp -d) || exit 1
trap 'console kill-server 2>/dev/null; rm -rf "$console_work"' EXIT
# The trap above, where the run is ended by a signal.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
console_limit=100
wine=${WINE:-$(command -v wine || echo /usr/lib/wine/wine64)}
WINEDEBUG=${WINEDEBUG:--all,err+all}
export WINEDEBUG
# Characters beyond ASCII typed and shown as UTF-8, whatever the caller's
# locale.
LC_ALL=C.UTF-8
export LC_ALL

console() { tmux -u -S "$console_work/tmux" -f /dev/null "$@"; }

# skip WHY: the case is left out, and ctest is told why
skip() {
  echo "skipped: $(basename "$program") at a console, $console_case: $1"
  exit 77
}

# fail WHAT: the case has failed; the screen shows how far it came, and
# wine's standard error why, where it tells
fail() {
  echo "FAIL: $(basename "$program") at a console, $console_case: $*"
  echo "--- the screen:"
  screen
  if [ -s "$console_work/wine-errors" ]; then
    echo "--- wine's standard error, its first 20 lines cut at 200 bytes:"
    wine_errors
  fi
  exit 1
}

# wine_errors: the first 20 lines of wine's standard error, each cut at
# 200 bytes (cmd may echo a line of thousands)
wine_errors() { head -n 20 "$console_work/wine-errors" | cut -c 1-200; }

# screen: what the pane shows and has scrolled by, to its last line that
# holds anything, with the blanks at line ends cut
screen() {
  console capture-pane -p -J -S - |
    sed -e 's/ *$//' -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# last_line: the last line of the screen that holds anything
last_line() { screen | sed '/^$/d' | tail -n 1; }

# shows TEXT: whether the last line of the screen ends with TEXT, blanks
# at the end of either cut
shows() {
  shows_want=$(printf '%s' "$1" | sed 's/ *$//')
  case $(last_line) in *"$shows_want") return 0 ;; esac
  return 1
}

# holds TEXT: whether any line of the screen ends with TEXT, blanks at the
# end of either cut
holds() {
  shows_want=$(printf '%s' "$1" | sed 's/ *$//')
  screen | awk -v want="$shows_want" '
    length($0) >= length(want) &&
      substr($0, length($0) - length(want) + 1) == want { found = 1 }
    END { exit !found }'
}

# await TEXT SECONDS [CHECK]: waits until CHECK TEXT holds (shows, by
# default); fails after SECONDS
await() {
  waited=0
  while ! "${3:-shows}" "$1"; do
    [ "$waited" -lt "$2" ] || fail "waited $2 s for: $1"
    [ $(($(date +%s) - console_started)) -lt "$console_limit" ] ||
      fail "ran for $console_limit s, waiting for: $1"
    sleep 1
    waited=$((waited + 1))
  done
}

# type_line TEXT: TEXT typed, then Enter
type_line() {
  console send-keys -l -- "$1"
  console send-keys Enter
}

# paste_line TEXT: TEXT pasted, then Enter, for a line longer than
# send-keys takes (128 KiB)
paste_line() {
  printf '%s' "$1" >"$console_work/pasted"
  console load-buffer "$console_work/pasted"
  console paste-buffer -d
  console send-keys Enter
}

# new_pane SCRIPT ARGUMENT...: a new pane of 120 by 40 whose shell runs
# SCRIPT, with $0 wine, $1 the file for wine's standard error, then the
# ARGUMENTs. The pane's terminal passes Ctrl-Z on to the console rather
# than stopping wine with it. Skipped where tmux is missing or cannot
# start.
new_pane() {
  command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"
  console_started=$(date +%s)
  : >"$console_work/wine-errors"
  new_pane_script=$1
  shift
  console new-session -d -x 120 -y 40 sh -c \
    "stty susp undef && $new_pane_script" "$wine" \
    "$console_work/wine-errors" "$@" 2>"$console_work/tmux-errors" ||
    skip "tmux cannot start a pane: $(head -n 1 "$console_work/tmux-errors")"
}

# start_cmd: cmd under wine in a new pane, its prompt set to READY>.
# Wine's console may drop what is typed while it takes the terminal over,
# after cmd's first prompt has come: the first command is typed again
# until it is seen to work.
start_cmd() {
  # shellcheck disable=SC2016 # expanded by the pane's shell
  new_pane '"$0" cmd 2>"$1"'
  await '>' 30
  for start_try in 1 2 3 4 5; do
    # shellcheck disable=SC2016 # cmd's own $G, its >
    type_line 'prompt READY$G'
    sleep 2
    if shows 'READY>'; then
      [ "$start_try" = 1 ] || echo "cmd took its first command at try $start_try"
      return 0
    fi
  done
  fail "cmd took no command in $start_try tries (where wine can make no" \
    "window, its console takes no key: give it a display, or its null" \
    "graphics driver as .ci/windows does)"
}

# start_program: the program under wine in a new pane, straight from the
# pane's shell rather than through cmd, which Ctrl-C would end too. When
# the program ends, the shell shows its status on a line of its own,
# "status N". The shell traps SIGINT, which Ctrl-C at the pane's terminal
# sends to its whole process group, so that it outlives the program.
start_program() {
  # shellcheck disable=SC2016 # expanded by the pane's shell
  new_pane 'trap : INT; "$0" "$2" 2>"$1"; printf "\nstatus %s\n" "$?"
    exec sleep 3600' "$program"
}

# ended_with STATUS: the program that start_program started has ended with
# STATUS, as the pane's shell shows it
ended_with() {
  await "status $1" 10 ended
  [ "$(last_line)" = "status $1" ] || fail "$(last_line), not status $1"
}

# ended: whether the last line of the screen is the status of the program
# that start_program started, whatever the status (await's text aside)
ended() { last_line | grep -q '^status [0-9][0-9]*$'; }

# windows_path PATH: PATH as cmd names it, on the drive wine maps to /
windows_path() { printf 'Z:%s' "$1" | sed 's|/|\\|g'; }

# input_code_page CODEPAGE: the console's input code page set to CODEPAGE
# alone, its output code page left as it is (cmd's chcp sets both), by
# the program that the script names in set_input_code_page
input_code_page() {
  type_line "$(windows_path "${set_input_code_page:?named by the script}") $1"
  await 'READY>' 10
  [ "$(status_of_last)" = 0 ] || fail "the console's input code page is not $1"
}

# status_of_last: the exit status cmd holds of the program it ran last
status_of_last() {
  type_line 'echo status %ERRORLEVEL%'
  await 'READY>' 10
  screen | sed -n 's/^status \(-*[0-9]*\)$/\1/p' | tail -n 1
}

# wine_failed: whether wine's standard error tells that it failed, by a
# line of its own other than a program's own fault, or of its err channel
# ("err:virtual:virtual_alloc_first_teb wine: failed to map the shared
# user data", as it does now and then) other than those its desktop writes
# at every start without a display (winediag's and systray's)
wine_failed() {
  grep -Ev -e '^wine: Unhandled' -e '^([0-9a-f]{4}:)?err:(winediag|systray):' \
    "$console_work/wine-errors" | grep -Eq '^(wine: |([0-9a-f]{4}:)?err:)'
}

# run_case FUNCTION [START]: the case FUNCTION in a console of its own,
# which START makes (start_cmd by default), made once more only where the
# case failed and wine tells that it failed. The case types all it types
# again in a new console, so the second run meets the same input.
run_case() {
  ("${2:-start_cmd}" && "$1")
  status=$?
  console kill-server 2>/dev/null
  if [ "$status" = 1 ] && wine_failed; then
    echo "wine failed; the case once more. Wine's standard error:"
    wine_errors
    ("${2:-start_cmd}" && "$1")
    status=$?
  fi
  exit "$status"
}
