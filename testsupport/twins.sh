#!/bin/sh
# twins.sh SOURCE_DIR: compares the two programs' copies of each twin file
# that twins.txt beside this script names. Each copy is read with its
# program's name made PROGRAM and the runs of lines the list gives for it
# taken out; then the two must be the same text. Where they are not, the
# difference is shown as diff -u shows it, under the copies' names, and
# the status is 1. A list that does not hold together (an entry without a
# reason, or for a file that is no twin, or lines its copy no longer has)
# fails too. POSIX sh and tools alone.
set -eu

[ $# -eq 1 ] || {
  echo "usage: $0 SOURCE_DIR" >&2
  exit 2
}
root=$1
list=$(dirname "$0")/twins.txt
[ -f "$list" ] || {
  echo "$0: no list of twins: $list" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/healthprofile" "$work/charpack"

# The copy PROGRAM/FILE without the runs of lines the list gives for it,
# on standard output; its status is 1 after a message where they do not
# fit the copy.
withoutTheListed() {
  awk -v copy="$1/$2" -v list="$list" '
    # The list first: the runs of lines of this copy, as run[r, 1..size[r]].
    FNR == NR {
      if (inRun && ($0 == "|" || substr($0, 1, 2) == "| ")) {
        if (mine)
          run[runs, ++size[runs]] = substr($0, 3)
        next
      }
      inRun = 0
      colon = index($0, ":")
      if ($0 !~ /^(healthprofile|charpack)\// || colon == 0)
        next
      inRun = 1
      mine = substr($0, 1, colon - 1) == copy
      if (mine) {
        at[++runs] = FNR
        size[runs] = 0
      }
      next
    }
    { line[++lines] = $0 }
    END {
      for (r = 1; r <= runs; ++r) {
        found = 0
        for (i = 1; !found && i + size[r] - 1 <= lines; ++i) {
          found = 1
          for (j = 1; found && j <= size[r]; ++j)
            found = !((i + j - 1) in gone) && line[i + j - 1] == run[r, j]
        }
        if (!found || size[r] == 0) {
          printf "%s:%d: %s does not hold the lines of this entry\n",
            list, at[r], copy | "cat >&2"
          failed = 1
          continue
        }
        for (j = 0; j < size[r]; ++j)
          gone[i - 1 + j] = 1
      }
      for (i = 1; i <= lines; ++i) {
        if (!(i in gone))
          print line[i]
      }
      exit failed
    }' "$list" "$root/$1/$2"
}

status=0
sed -n 's/^twin //p' "$list" >"$work/twins"
# Each line of the list a comment, a twin, an entry for a copy of a twin
# with its reason, or a line of an entry.
awk -v twins="$work/twins" '
  BEGIN {
    while ((getline name <twins) > 0)
      twin[name] = 1
  }
  ($0 == "|" || substr($0, 1, 2) == "| ") && entry { next }
  {
    entry = 0
    if ($0 == "" || $0 ~ /^#/ || $0 ~ /^twin [^ ]+$/)
      next
    colon = index($0, ": ")
    copy = substr($0, 1, colon - 1)
    name = substr(copy, index(copy, "/") + 1)
    if (colon == 0 || colon + 2 > length($0) ||
        copy !~ /^(healthprofile|charpack)\// || !(name in twin)) {
      printf "%s:%d: neither a twin, nor an entry for a twin with its " \
        "reason, nor a line of one: %s\n", FILENAME, FNR, $0
      failed = 1
    }
    entry = 1
  }
  END { exit failed }' "$list" >&2 || status=1
while IFS= read -r file; do
  for program in healthprofile charpack; do
    if [ ! -f "$root/$program/$file" ]; then
      echo "$program/$file: missing, though $list names it a twin" >&2
      status=1
      continue
    fi
    upper=$(echo "$program" | tr '[:lower:]' '[:upper:]')
    if ! withoutTheListed "$program" "$file" >"$work/$program/$file.raw"; then
      status=1
    fi
    sed -e "s/$program/PROGRAM/g" -e "s/${upper}_/PROGRAM_/g" \
      "$work/$program/$file.raw" >"$work/$program/$file"
  done
  if [ ! -f "$work/healthprofile/$file" ] || [ ! -f "$work/charpack/$file" ]
  then
    continue
  fi
  if ! (cd "$work" && diff -u "healthprofile/$file" "charpack/$file") \
    >"$work/diff"; then
    echo "healthprofile/$file and charpack/$file differ, beyond the program's"
    echo "name and the lines $list gives for them (both shown without those):"
    cat "$work/diff"
    status=1
  fi
done <"$work/twins"
[ "$status" -ne 0 ] ||
  echo "the twins of $list are the same text but for what it lists"
exit "$status"
