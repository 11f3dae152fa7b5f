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
"$bin" --version | grep -qE "^tidecatch [0-9]+\.[0-9]+\.[0-9]+" || fail "--version"
echo "command line: ok"
