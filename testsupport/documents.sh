#!/bin/sh
# The documents held to the built programs: what a document says a program
# prints, it must print. ctest runs each check as a test of its own, from
# the source folder, so that the messages name each document as the tree
# does. A check whose tool is missing exits 77, which ctest counts as
# skipped.
#
#   sh documents.sh sample DOCUMENT PROGRAM...
#       The sample run of DOCUMENT: README.md's first text block under
#       "What the programs do", or the literal block of a page's EXAMPLES
#       that begins with the command "$ NAME", read from the page's source
#       with its escapes \& and \e undone.
#   sh documents.sh description PAGE PROGRAM...
#       The texts a page's DESCRIPTION quotes (.Dq): each is what the
#       program writes in its sample run, in the page's order, and every
#       prompt of that run is among them.
#   sh documents.sh healthprofile-results README PROGRAM...
#   sh documents.sh charpack-results README PAGE PROGRAM...
#       The results README states for odd input. The expected lines are
#       made from the figures README states and the lines of a sample run:
#       README's own for healthprofile, PAGE's for charpack.
#   sh documents.sh message DOCUMENT RENDERER PROGRAM...
#       The message PROGRAM writes to standard error when its output cannot
#       be written (to /dev/full), which must end the run with status 1, as
#       DOCUMENT shows it: README.md's text block under "Exit status"
#       (RENDERER "markdown"), or a page as RENDERER ("mandoc" or "man")
#       renders it.
#
# PROGRAM... is the command that runs the program: an emulator and its
# arguments may come first.
#
# A sample run is a terminal's screen: each line is one the program wrote,
# or a prompt it wrote followed by an answer typed and its Enter. The
# answers are told apart by the program's output: a line is the program's
# when its output goes on with that line and a line end; otherwise it is a
# prompt, up to the line's first ": ", and an answer. The program is then
# fed those answers alone, one a line, from a file: its output must be the
# sample less each answer and its line end, byte for byte, and it must
# read every answer (both programs leave what they do not read in a file
# for the next reader). A line taken for an answer wrongly can only make
# that comparison fail.
set -u

usage() {
  echo "usage: sh documents.sh sample|description|healthprofile-results|charpack-results|message DOCUMENT ..." >&2
  exit 2
}
[ $# -ge 3 ] || usage
check=$1
document=$2
shift 2

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  printf 'FAIL: %s\n' "$*"
  failed=1
}
# skip WHY: the check cannot be made here
skip() {
  printf 'skipped: %s\n' "$*"
  exit 77
}
finish() {
  [ "$failed" = 0 ] || exit 1
  exit 0
}

# spelt INPUT: the input file INPUT, its bytes that do not print spelt out
# and each line's end shown as $
spelt() {
  if [ ! -s "$1" ]; then
    echo "the input: none"
    return
  fi
  echo "the input, each line's end shown as \$:"
  sed -n l "$1" | sed 's/^/  /'
  if [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" != '\n' ]; then
    echo "  (and no line end after the last line)"
  fi
}

# run INPUT OUTPUT PROGRAM...: PROGRAM with standard input from the file
# INPUT and standard output to the file OUTPUT; fails unless it exits 0
run() {
  run_input=$1
  run_output=$2
  shift 2
  "$@" <"$run_input" >"$run_output"
  run_status=$?
  [ "$run_status" = 0 ] && return 0
  fail "$*: status $run_status, not 0"
  spelt "$run_input"
  return 1
}

# sample_of DOCUMENT: the lines of its sample run, each as its line number
# in DOCUMENT, a blank and its text; nothing when there is none
sample_of() {
  case $1 in
  *.1)
    awk -v name="$(basename "$1" .1)" '
      # The text a line of a literal block shows: \& is nothing, \e a
      # backslash; other escapes are kept as they are written.
      function unescaped(s,   out, c) {
        out = ""
        while (s != "") {
          c = substr(s, 1, 2)
          if (c == "\\&") { s = substr(s, 3); continue }
          if (c == "\\e") { out = out "\\"; s = substr(s, 3); continue }
          out = out substr(s, 1, 1)
          s = substr(s, 2)
        }
        return out
      }
      /^\.Sh / { section = $0; next }
      section == ".Sh EXAMPLES" && /^\.Bd -literal/ && !done { inside = 1; first = 1; next }
      inside && /^\.Ed/ { inside = 0; next }
      inside && first {
        first = 0
        if (unescaped($0) == "$ " name)
          done = 1
        else
          inside = 0
        next
      }
      # A line that begins with a dot or an apostrophe is one of roff, not
      # of the block: the page does not show it.
      inside && /^[.\047]/ { next }
      inside { print NR " " unescaped($0) }' "$1"
    ;;
  *)
    awk '
      /^## / { section = $0; next }
      section == "## What the programs do" && /^```text$/ && !done { inside = 1; next }
      inside && /^```$/ { inside = 0; done = 1; next }
      inside { print NR " " $0 }' "$1"
    ;;
  esac
}

# align SAMPLE OUTPUT: the sample run's lines (as sample_of gives them)
# beside what the program wrote. Writes into $work:
#   answers:    the typed answers, one a line;
#   expected:   the sample less each typed answer and its line end;
#   transcript: OUTPUT as the sample would show it, the answers put back
#               after the prompts: "NUMBER TEXT" for a line in place of the
#               sample's line NUMBER, "+ TEXT" for one after the last;
#   verdict:    empty when OUTPUT is the sample less the answers, else the
#               number of the first line where they part, and how.
# Where they part, the transcript goes on line by line as best it can, so
# that a diff shows each place; the verdict alone decides.
align() {
  if [ -s "$2" ] && [ "$(tail -c 1 "$2" | od -An -c | tr -d ' ')" != '\n' ]; then
    align_open=1
  else
    align_open=0
  fi
  : >"$work/answers"
  : >"$work/prompts"
  : >"$work/typed"
  : >"$work/transcript"
  awk -v output="$2" -v open="$align_open" -v work="$work" '
    BEGIN {
      text = ""
      while ((getline line <output) > 0)
        text = text line "\n"
      if (open)
        text = substr(text, 1, length(text) - 1)
    }
    {
      number[++n] = $1
      line = $0
      sub(/^[0-9]+ /, "", line)
      sample[n] = line
    }
    function part(i, how) {
      if (verdict == "")
        verdict = number[i] ": " how
    }
    function starts(s, prefix) { return substr(s, 1, length(prefix)) == prefix }
    function show(at, line) { print at " " line >(work "/transcript") }
    # prompt_of(line), answer_of(line): a line split at its first ": "
    function prompt_of(line,   k) { k = index(line, ": "); return k ? substr(line, 1, k + 1) : "" }
    function answer_of(line,   k) { k = index(line, ": "); return k ? substr(line, k + 2) : "" }
    # follows(s, j): s goes on as the sample line j shows, as a line of the
    # program or as a prompt
    function follows(s, j) {
      if (j > n)
        return s == ""
      return starts(s, sample[j] "\n") || (answer_of(sample[j]) != "" && starts(s, prompt_of(sample[j])))
    }
    END {
      pos = 1
      for (i = 1; i <= n; i++) {
        line = sample[i]
        rest = substr(text, pos)
        prompt = prompt_of(line)
        answer = answer_of(line)
        eol = index(rest, "\n")
        current = eol ? substr(rest, 1, eol - 1) : rest
        if (starts(rest, line "\n")) {
          expected = expected line "\n"
          show(number[i], line)
          pos += length(line) + 1
          continue
        }
        if (answer != "" && starts(rest, prompt)) {
          # The prompt, unless the program ends this line with another
          # figure and then goes on as the sample does after it.
          after = substr(rest, length(prompt) + 1)
          if (!follows(after, i + 1) && !index(substr(current, length(prompt) + 1), ": ") &&
              eol && follows(substr(rest, eol + 1), i + 1)) {
            part(i, "the program wrote another line")
            show(number[i], current)
            pos += eol
            continue
          }
          expected = expected prompt
          print answer >(work "/answers")
          print prompt >(work "/prompts")
          print number[i] >(work "/typed")
          show(number[i], line)
          pos += length(prompt)
          continue
        }
        # They part here. The transcript takes what the program wrote.
        if (rest == "") {
          part(i, "the program wrote nothing more")
          continue
        }
        q = index(current, ": ")
        if (answer != "" && q && follows(substr(rest, q + 2), i + 1)) {
          # Another prompt: the answer is put back after it.
          part(i, "the program wrote another prompt")
          show(number[i], substr(current, 1, q + 1) answer)
          pos += q + 1
          continue
        }
        part(i, eol ? "the program wrote another line" : "the program wrote this line without its line end")
        show(number[i], current)
        pos += length(current) + (eol ? 1 : 0)
      }
      if (pos <= length(text)) {
        part(n, "the program wrote more after this line")
        rest = substr(text, pos)
        while (rest != "") {
          eol = index(rest, "\n")
          show("+", eol ? substr(rest, 1, eol - 1) : rest)
          rest = eol ? substr(rest, eol + 1) : ""
        }
      }
      printf "%s", expected >(work "/expected")
      print verdict >(work "/verdict")
    }' "$1"
}

# as_run DOCUMENT: DOCUMENT with its sample's lines replaced by those of
# $work/transcript, as its source would write them
as_run() {
  sample_of "$1" | cut -d ' ' -f 1 >"$work/numbers"
  awk -v numbers="$work/numbers" -v transcript="$work/transcript" -v page="$(
    case $1 in *.1) echo 1 ;; *) echo 0 ;; esac
  )" '
    # A line of text as a literal block writes it: a backslash as \e, and
    # \& before a line that would be taken for a control line.
    function escaped(s,   out, c) {
      if (!page)
        return s
      out = ""
      while (s != "") {
        c = substr(s, 1, 1)
        out = out (c == "\\" ? "\\e" : c)
        s = substr(s, 2)
      }
      return (out ~ /^[.\047]/ ? "\\&" : "") out
    }
    BEGIN {
      while ((getline n <numbers) > 0)
        sample[n] = 1
      while ((getline line <transcript) > 0) {
        k = index(line, " ")
        at = substr(line, 1, k - 1)
        if (at == "+")
          at = last
        last = at
        if (at in shown)
          shown[at] = shown[at] "\n" escaped(substr(line, k + 1))
        else
          shown[at] = escaped(substr(line, k + 1))
      }
    }
    FNR in shown { print shown[FNR]; next }
    FNR in sample { next }
    { print }' "$1"
}

# sample_check DOCUMENT PROGRAM...: the sample run of DOCUMENT against the
# program's. Leaves $work/expected and $work/answers as align writes them.
sample_check() {
  sample_document=$1
  shift
  sample_of "$sample_document" >"$work/sample"
  if [ ! -s "$work/sample" ]; then
    fail "$sample_document: no sample run found"
    return 1
  fi
  # Every line that may hold an answer gives one, so that the program has
  # all it asks for; it leaves unread those that are not answers.
  awk '{ k = index($0, ": "); if (k && k + 2 <= length($0)) print substr($0, k + 2) }' \
    "$work/sample" >"$work/candidates"
  run "$work/candidates" "$work/first" "$@" || return 1
  align "$work/sample" "$work/first"
  verdict=$(cat "$work/verdict")
  if [ -n "$verdict" ]; then
    fail "$sample_document:${verdict%%:*}:${verdict#*:}; the sample against the program's run, the answers typed as the sample shows them:"
    as_run "$sample_document" >"$work/as-run"
    diff -u "$sample_document" "$work/as-run" |
      sed "2s/^+++ .*/+++ what the program wrote, the sample's answers put back/"
    return 1
  fi
  # The answers alone, as typed, from a file: what the program does not
  # read stays there for cat, so that an answer it never read (a line of
  # its own taken for one) shows.
  {
    "$@" >"$work/output"
    echo "$?" >"$work/status"
    cat >"$work/left"
  } <"$work/answers"
  if [ "$(cat "$work/status")" != 0 ]; then
    fail "$*: status $(cat "$work/status"), not 0, on the sample's answers"
    return 1
  fi
  if [ -n "$(tr -d '\n' <"$work/left")" ]; then
    fail "$sample_document: the program left unread of the answers the sample shows typed: $(sed -n l "$work/left" | head -n 3)"
    return 1
  fi
  if ! cmp -s "$work/expected" "$work/output"; then
    fail "$sample_document: fed the answers alone, the program wrote otherwise than fed every line after a ': ':"
    diff -u "$work/first" "$work/output"
    return 1
  fi
  echo "$sample_document: the sample run is what the program writes ($(wc -l <"$work/sample" | tr -d ' ') lines; answers typed: $(wc -l <"$work/answers" | tr -d ' '))"
}

# quiet_sample_check DOCUMENT PROGRAM...: sample_check, which says only how
# it fails
quiet_sample_check() {
  sample_check "$@" >"$work/sample-check"
  quiet_status=$?
  [ "$quiet_status" = 0 ] || cat "$work/sample-check"
  return "$quiet_status"
}

# statements DOCUMENT: each paragraph and list item of a Markdown document
# on one line, white space run together, after the number of its first line
statements() {
  awk '
    function flush() {
      if (text != "")
        print start " " text
      text = ""
    }
    /^```/ { flush(); fenced = !fenced; next }
    fenced { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]*([0-9]+\.|-) / { flush() }
    {
      line = $0
      gsub(/[ \t]+/, " ", line)
      sub(/^ /, "", line)
      if (text == "") {
        start = NR
        text = line
      } else {
        text = text " " line
      }
    }
    END { flush() }' "$1"
}

# stated WHAT PATTERN: the first statement of $document that PATTERN (a
# sed BRE without "#") matches, into $found: the statement's line number
# and each of PATTERN's groups, separated by "|"; and WHAT into $what.
# Fails, naming WHAT, when no statement matches.
stated() {
  what=$1
  stated_groups=$(printf '%s' "$2" | awk '{ n += gsub(/\\\(/, "") } END { print n + 0 }')
  stated_fields='\1'
  stated_group=1
  while [ "$stated_group" -le "$stated_groups" ]; do
    stated_group=$((stated_group + 1))
    stated_fields="$stated_fields|\\$stated_group"
  done
  found=$(statements "$document" | sed -n "s#^\([0-9]*\) .*$2.*#$stated_fields#p" | head -n 1)
  [ -n "$found" ] && return 0
  fail "$document no longer states $1 as this test reads it (a sentence like /$2/): the test goes with the document"
  return 1
}

# field N: the Nth field of $found, without a full stop that ends its
# sentence
field() {
  printf '%s\n' "$found" | cut -d '|' -f "$1" | sed 's/\.$//'
}

# report_of: the sample's report, the lines after its last typed answer
# less the empty lines before them, into $work/report; and what the
# program writes before the report, into $work/before
report_of() {
  awk -v last="$(tail -n 1 "$work/typed")" '
    { n = $1; line = $0; sub(/^[0-9]+ /, "", line) }
    n + 0 > last + 0 && (started || line != "") { started = 1; print line }' \
    "$work/sample" >"$work/report"
  report_bytes=$(wc -c <"$work/report")
  expected_bytes=$(wc -c <"$work/expected")
  head -c $((expected_bytes - report_bytes)) "$work/expected" >"$work/before"
}

# report_with CHANGE...: $work/report with each CHANGE made, into
# $work/want after $work/before. A CHANGE is N=FIGURE (line N's figure, what
# follows its first ": "), N:=LINE (line N whole) or ..N (lines 1 to N
# alone).
report_with() {
  printf '%s\n' "$@" >"$work/changes"
  awk -v changes="$work/changes" '
    BEGIN {
      while ((getline change <changes) > 0) {
        if (change ~ /^\.\./) {
          keep = substr(change, 3) + 0
        } else if (match(change, /^[0-9]+:=/)) {
          whole[substr(change, 1, RLENGTH - 2) + 0] = substr(change, RLENGTH + 1)
        } else {
          at = index(change, "=")
          figure[substr(change, 1, at - 1) + 0] = substr(change, at + 1)
        }
      }
    }
    keep && FNR > keep { exit }
    FNR in whole { print whole[FNR]; next }
    FNR in figure { print substr($0, 1, index($0, ": ") + 1) figure[FNR]; next }
    { print }' "$work/report" >"$work/want.report"
  cat "$work/before" "$work/want.report" >"$work/want"
}

# expect WHERE WHOLE|START INPUT PROGRAM...: the program's output on the
# file INPUT is $work/want (WHOLE) or begins with it (START); WHERE names the
# statement
expect() {
  expect_where=$1
  expect_how=$2
  expect_input=$3
  shift 3
  run "$expect_input" "$work/got" "$@" || return 1
  if [ "$expect_how" = START ]; then
    head -c "$(wc -c <"$work/want")" "$work/got" >"$work/got.start"
  else
    cp "$work/got" "$work/got.start"
  fi
  if cmp -s "$work/want" "$work/got.start"; then
    echo "$document:$expect_where: holds: $what"
    return 0
  fi
  fail "$document:$expect_where: the program's output is not what the document states ($what)"
  spelt "$expect_input"
  # Bytes that do not print are spelt out, and each line's end shown as $,
  # where either side has a zero byte.
  for expect_file in want got; do
    if ! od -An -c "$work/$expect_file" | grep -q '\\0'; then
      cp "$work/$expect_file" "$work/$expect_file.shown"
    else
      sed -n l "$work/want" >"$work/want.shown"
      sed -n l "$work/got" >"$work/got.shown"
      break
    fi
  done
  diff -u "$work/want.shown" "$work/got.shown" |
    sed -e "1s|^--- .*|--- $document:$expect_where, as it states|" -e "2s|^+++ .*|+++ what the program wrote|"
}

# answers_with WORD VALUE...: the sample's answers, with the answer to the
# prompt that holds WORD (in any case) replaced by VALUE, for each pair
answers_with() {
  awk -v pairs="$*" -v prompts="$work/prompts" '
    BEGIN { count = split(pairs, pair, " ") }
    {
      getline prompt <prompts
      for (p = 1; p < count; p += 2)
        if (index(tolower(prompt), tolower(pair[p])))
          $0 = pair[p + 1]
      print
    }' "$work/answers"
}

healthprofile_results() {
  quiet_sample_check "$document" "$@" || return 1
  report_of
  # The report's lines are age, BMI, maximum and range, in the order the
  # document states them.
  # shellcheck disable=SC2016 # the backquotes of Markdown
  if stated "what input that ends after the first answer gives" \
    'Input that ends right after `\([^`]*\)` gives age \([^ ,]*\), `\([^`]*\)`, maximum \([^ ,]*\) and the range \([^ ,]* to [^ ,]*\), with no advice'; then
    printf '%s' "$(field 2)" >"$work/in"
    report_with "1=$(field 3)" "2:=$(field 4)" \
      "3=$(field 5)" "4=$(field 6)" ..4
    expect "$(field 1)" WHOLE "$work/in" "$@"
  fi
  # shellcheck disable=SC2016 # the backquotes of Markdown
  if stated "what empty input gives" \
    'empty input gives age \([^ ,]*\), `\([^`]*\)`, \([^ ,]*\), and \([^ ,]* to [^ ,;]*\)'; then
    : >"$work/in"
    report_with "1=$(field 2)" "2:=$(field 3)" \
      "3=$(field 4)" "4=$(field 5)" ..4
    expect "$(field 1)" START "$work/in" "$@"
  fi
  if stated "how a year beyond the 32-bit range reads" \
    'a year of \([0-9]*\) reads as \([0-9]*\)'; then
    # The current year, and no birth year: the age is the year as read.
    printf '%s' "$(field 2)" >"$work/in"
    report_with "1=$(field 3)" ..1
    expect "$(field 1)" START "$work/in" "$@"
  fi
  if stated "the height and weight whose BMI is exactly 25" \
    'height \([0-9.]*[0-9]\) and weight \([0-9.]*[0-9]\) give a BMI of exactly \([0-9.]*[0-9]\)'; then
    # Exactly at 25 the sample's oncologist advice stays, which a BMI a
    # rounding below would lose: the rest of the report is the sample's.
    answers_with height "$(field 2)" weight "$(field 3)" >"$work/in"
    report_with "2=$(awk -v b="$(field 4)" 'BEGIN { printf "%.2f", b }')"
    expect "$(field 1)" WHOLE "$work/in" "$@"
  fi
  if stated "how a BMI halfway between two hundredths shows" \
    'a BMI of exactly \([0-9.]*[0-9]\) shows as \([0-9.]*[0-9]\)'; then
    at=$(field 1)
    bmi=$(field 2)
    shown=$(field 3)
    if stated "the factor of the BMI" '(weight \* \([0-9][0-9]*\) / height^2)'; then
      # Height the factor, and weight the BMI times the factor: the BMI is
      # exactly the one stated where that product is exact, which awk's
      # doubles tell.
      factor=$(field 2)
      what="how a BMI of exactly $bmi shows"
      weight=$(awk -v b="$bmi" -v f="$factor" 'BEGIN { printf "%.17g", b * f }')
      if [ "$(awk -v w="$weight" -v f="$factor" -v b="$bmi" 'BEGIN { print (w * f / (f * f) == b) }')" != 1 ]; then
        fail "$document:$at: the test finds no height and weight whose BMI is exactly $bmi"
      else
        answers_with height "$factor" weight "$weight" >"$work/in"
        report_with "2=$shown" ..2
        expect "$at" START "$work/in" "$@"
      fi
    fi
  fi
}

# binary NUMBER: NUMBER's binary digits, without leading zeros
binary() {
  binary_value=$(($1))
  binary_digits=
  while [ "$binary_value" -gt 0 ]; do
    binary_digits=$((binary_value % 2))$binary_digits
    binary_value=$((binary_value / 2))
  done
  printf '%s\n' "$binary_digits"
}

# charpack_results PAGE PROGRAM...: what $document states of input that
# ends early, on the lines of PAGE's sample run
charpack_results() {
  charpack_page=$1
  shift
  quiet_sample_check "$charpack_page" "$@" || return 1
  # shellcheck disable=SC2016 # the backquotes of Markdown
  stated "the word that input ending early packs to" \
    'so input `\([^`]*\)` then end packs to \(0x[0-9A-Fa-f]*\)' || return 1
  at=$(field 1)
  given=$(field 2)
  packed=$(field 3)
  typed=$(head -n 1 "$work/answers")
  case $typed in
  "$given"*) ;;
  *)
    fail "$document:$at: the input \`$given\` is not the start of the answer $charpack_page shows typed, $typed"
    return 1
    ;;
  esac
  # Each character that input ends before shows as a zero byte between
  # the apostrophes (written here as the byte 1, made 0 below) and no
  # digits, and the packed word is the one stated.
  awk -v missing="${typed#"$given"}" -v packed="$(binary "$packed")" '
    { line[NR] = $0 }
    END {
      for (c = 1; c <= length(missing); c++) {
        quoted = "\047" substr(missing, c, 1) "\047"
        for (i = 1; i < NR; i++)
          if (k = index(line[i], quoted)) {
            line[i] = substr(line[i], 1, k) "\001\047" substr(line[i], k + 3)
            sub(/[01]+$/, "", line[i])
            break
          }
      }
      line[NR] = packed
      for (i = 1; i <= NR; i++)
        print line[i]
    }' "$work/expected" | tr '\001' '\000' >"$work/want"
  printf '%s' "$given" >"$work/in"
  what="what input that ends early shows and packs to"
  expect "$at" WHOLE "$work/in" "$@"
}

# shown_by RENDERER DOCUMENT: the text of DOCUMENT as RENDERER shows it,
# without overstrikes or indents: the text block under "Exit status" for a
# Markdown document
shown_by() {
  case $1 in
  mandoc) mandoc -T utf8 "$2" ;;
  man) MANWIDTH=80 man -l "$2" 2>/dev/null ;;
  markdown)
    awk '
      /^## / { section = $0; next }
      section == "## Exit status" && /^```text$/ && !done { inside = 1; next }
      inside && /^```$/ { inside = 0; done = 1; next }
      inside' "$2"
    ;;
  esac | awk '{ gsub(/.\010/, ""); sub(/^[ \t]+/, ""); print }'
}

# message_check RENDERER PROGRAM...: the message PROGRAM writes when its
# output cannot be written, as $document shows it
message_check() {
  message_renderer=$1
  shift
  case $message_renderer in
  markdown) ;;
  *) command -v "$message_renderer" >/dev/null || skip "$message_renderer is not installed, to render $document" ;;
  esac
  [ -w /dev/full ] || skip "there is no /dev/full to make a write error on"
  "$@" </dev/null >/dev/full 2>"$work/message"
  message_status=$?
  if [ "$message_status" != 1 ]; then
    fail "$* > /dev/full: status $message_status, not 1"
  fi
  if [ ! -s "$work/message" ]; then
    fail "$* > /dev/full: no message on standard error"
    return 1
  fi
  shown_by "$message_renderer" "$document" >"$work/shown"
  if [ ! -s "$work/shown" ]; then
    fail "$document: $message_renderer shows nothing of it"
    return 1
  fi
  while IFS= read -r message_line; do
    if grep -q -x -F -e "$message_line" "$work/shown"; then
      echo "$document, as $message_renderer shows it, has the message: $message_line"
      continue
    fi
    # Where the document means to show it: the last line that holds the
    # program's name and a colon, in the source and as shown.
    program=${message_line%%:*}
    where=$(grep -n -F -e "$program:" "$document" | tail -n 1 | cut -d : -f 1)
    fail "$document:${where:-?}: as $message_renderer shows it, not the message $program writes when its output cannot be written:"
    grep -F -e "$program:" "$work/shown" >"$work/near"
    printf '%s\n' "$message_line" >"$work/line"
    diff -u "$work/near" "$work/line" |
      sed -e "1s|^--- .*|--- $document:${where:-?}, as $message_renderer shows it|" \
        -e "2s|^+++ .*|+++ what $program writes to standard error|"
  done <"$work/message"
}

# quoted_of PAGE: the texts that the .Dq macros of PAGE's DESCRIPTION
# quote, each as its line number, a blank and the text
quoted_of() {
  awk '
    /^\.Sh / { section = $0; next }
    section != ".Sh DESCRIPTION" || !/^\./ { next }
    {
      line = " " substr($0, 2)
      k = index(line, " Dq ")
      if (!k)
        next
      text = substr(line, k + 4)
      if (substr(text, 1, 1) == "\"") {
        text = substr(text, 2)
        text = substr(text, 1, index(text, "\"") - 1)
      } else {
        # Punctuation standing alone after the text is not quoted.
        while (text ~ / [.,;:)\]]$/)
          text = substr(text, 1, length(text) - 2)
      }
      print NR " " text
    }' "$1"
}

# description_check PROGRAM...: what the DESCRIPTION of the page $document
# quotes of the program's output is what the program writes, in that
# order, and it quotes every prompt the program waits after
description_check() {
  quiet_sample_check "$document" "$@" || return 1
  quoted_of "$document" >"$work/quoted"
  awk -v expected="$work/expected" -v prompts="$work/prompts" -v page="$document" '
    BEGIN {
      while ((getline line <expected) > 0)
        text = text line "\n"
    }
    {
      at = $1
      quoted = $0
      sub(/^[0-9]+ /, "", quoted)
      named[quoted] = 1
      k = index(text, quoted)
      if (!k) {
        printf "FAIL: %s:%d: quotes \"%s\", which the program does not write%s\n", page, at, quoted,
          (seen ? " after what the lines above quote" : "")
        failed = 1
        next
      }
      seen = 1
      text = substr(text, k + length(quoted))
    }
    END {
      while ((getline prompt <prompts) > 0) {
        sub(/ $/, "", prompt)
        if (!(prompt in named)) {
          printf "FAIL: %s: its DESCRIPTION does not quote the prompt \"%s\"\n", page, prompt
          failed = 1
        }
      }
      exit failed
    }' "$work/quoted" || failed=1
  [ "$failed" = 0 ] && echo "$document: what its DESCRIPTION quotes ($(wc -l <"$work/quoted" | tr -d ' ') texts) the program writes, in that order, and it quotes every prompt"
}

case $check in
sample)
  [ $# -ge 1 ] || usage
  sample_check "$document" "$@"
  ;;
healthprofile-results)
  [ $# -ge 1 ] || usage
  healthprofile_results "$@"
  ;;
charpack-results)
  [ $# -ge 2 ] || usage
  charpack_results "$@"
  ;;
description)
  [ $# -ge 1 ] || usage
  description_check "$@"
  ;;
message)
  [ $# -ge 2 ] || usage
  message_check "$@"
  ;;
*) usage ;;
esac
finish
