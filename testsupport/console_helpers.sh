# shellcheck shell=sh
# Helpers for runs of a Windows program at a real console: wine's, in a
# pane of a tmux server of the run's own, on a private socket, with cmd in
# it. Sourced by each program's tests/at_a_console.sh, which names the
# case it runs in console_case and the program in program first. Typing waits for
# the text asked for, and a case fails once it has run for console_limit
# seconds, which ctest's time limit allows twice. Wine is found as cmake/toolchains/run-under-wine finds it, in
# the prefix WINEPREFIX names.

: "${console_case:?the case, named by the script that sources this}"
: "${program:?the program, named by the script that sources this}"
console_work=$(mktemp -d) || exit 1
trap 'console kill-server 2>/dev/null; rm -rf "$console_work"' EXIT
console_limit=100
wine=${WINE:-$(command -v wine || echo /usr/lib/wine/wine64)}
WINEDEBUG=${WINEDEBUG:--all}
export WINEDEBUG
# Characters beyond ASCII typed and shown as UTF-8, whatever the caller's
# locale.
LC_ALL=C.UTF-8
export LC_ALL

console() { tmux -u -L "hpcp-console-$$" -f /dev/null "$@"; }

# skip WHY: the case is left out, and ctest is told why
skip() {
  echo "skipped: $(basename "$program") at a console, $console_case: $1"
  exit 77
}

# fail WHAT: the case has failed; the screen shows how far it came
fail() {
  echo "FAIL: $(basename "$program") at a console, $console_case: $*"
  echo "--- the screen:"
  screen
  exit 1
}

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

# await TEXT SECONDS: waits until the screen shows TEXT; fails after
# SECONDS
await() {
  waited=0
  while ! shows "$1"; do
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

# start_cmd: cmd under wine in a new pane of 120 by 40, its prompt set to
# READY>. The pane's terminal passes Ctrl-Z on to the console rather than
# stopping wine with it. Wine's console may drop what is typed while it
# takes the terminal over, after cmd's first prompt has come: the first
# command is typed again until it is seen to work. Skipped where tmux is
# missing or cannot start.
start_cmd() {
  command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"
  console_started=$(date +%s)
  : >"$console_work/wine-errors"
  # shellcheck disable=SC2016 # expanded by the pane's shell
  console new-session -d -x 120 -y 40 sh -c \
    'stty susp undef && "$0" cmd 2>"$1"' "$wine" \
    "$console_work/wine-errors" 2>"$console_work/tmux-errors" ||
    skip "tmux cannot start a pane: $(head -n 1 "$console_work/tmux-errors")"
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

# windows_path PATH: PATH as cmd names it, on the drive wine maps to /
windows_path() { printf 'Z:%s' "$1" | sed 's|/|\\|g'; }

# status_of_last: the exit status cmd holds of the program it ran last
status_of_last() {
  type_line 'echo status %ERRORLEVEL%'
  await 'READY>' 10
  screen | sed -n 's/^status \(-*[0-9]*\)$/\1/p' | tail -n 1
}

# run_case FUNCTION: the case FUNCTION in a console of its own, made once
# more only where wine failed to start a program ("failed to map the
# shared user data", as wine does now and then)
run_case() {
  (start_cmd && "$1")
  status=$?
  console kill-server 2>/dev/null
  if [ "$status" = 1 ] &&
    grep -q 'failed to map the shared user data' "$console_work/wine-errors"; then
    echo "wine failed to start a program; the case once more"
    (start_cmd && "$1")
    status=$?
  fi
  exit "$status"
}
