#!/usr/bin/env bash
# The command line as a user meets it: headless boot lines, saved gold through prefs, errors.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$("$bin" --headless --frames 10 --data-dir "$data" 2>&1)" || fail "headless run exited $?"
for line in " Launch Awake Begin......" " TernFrameWork Version:0.1.3"; do
  grep -qF -- "$line" <<<"$out" || fail "missing '$line'"
done
for t in units map fence fish boatdata botdata extradata fishfarmdata; do
  grep -qF "LoadTable:<$t> start ..." <<<"$out" || fail "no start line for $t"
  grep -qE "LoadTable:<$t> end !!! cnt:[1-9][0-9]*" <<<"$out" || fail "no end line with rows for $t"
done

"$bin" prefs set Gold 12345678901234567 --data-dir "$data" >/dev/null || fail "prefs set"
got="$("$bin" prefs get Gold --data-dir "$data")"
[ "$got" = "1.23456789012346E+16" ] || fail "prefs get Gold gave '$got'"

"$bin" --frames >/dev/null 2>&1; [ $? -eq 2 ] || fail "--frames without a number should exit 2"
"$bin" --no-such-flag >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown flag should exit 2"
err="$("$bin" --headless --frames abc 2>&1 >/dev/null)"
grep -qF "not 'abc'" <<<"$err" || fail "a bad frame count should be named: $err"
grep -qF "Usage:" <<<"$err" || fail "a wrong argument should print the usage"
"$bin" --help | grep -qF "Usage:" || fail "--help"
"$bin" prefs --help | grep -qF "Usage: tidecatch prefs" || fail "prefs --help should show the prefs usage"
"$bin" prefs set Grade 9 --help --data-dir "$data" >/dev/null || fail "prefs set ... --help"
[ "$("$bin" prefs get Grade --data-dir "$data" 2>/dev/null)" = "" ] || fail "help wrote a value"
"$bin" prefs list --version | grep -qE "^tidecatch [0-9]" || fail "prefs list --version"

"$bin" prefs set Grade 4 --data-dir "$data" --write-log "$data/writes.log" || fail "prefs set with a log"
[ "$(cat "$data/writes.log")" = "$(printf 'set\tint\tGrade\t4\nok')" ] || fail "write log: $(cat "$data/writes.log")"
"$bin" --headless --frames 5 --data-dir "$data" --write-log "$data/writes.log" >/dev/null 2>&1 ||
  fail "headless run with a write log"
err="$("$bin" --headless --frames 5 --data-dir "$data" --write-log "$data/none/w.log" 2>&1)"
[ $? -eq 1 ] || fail "an unopenable write log should exit 1"
grep -qF "Cannot open the write log $data/none/w.log" <<<"$err" || fail "write log error: $err"
"$bin" check-content --write-log "$data/w.log" >/dev/null 2>&1; [ $? -eq 2 ] ||
  fail "--write-log with check-content should exit 2"

"$bin" --version | grep -qE "^tidecatch [0-9]+\.[0-9]+\.[0-9]+" || fail "--version"
echo "command line: ok"
