#!/usr/bin/env bash
# Scripted input on the command line: a tap at an element path is played and logged, a broken
# script is named with its line and nothing runs.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$dir/tap.txt" <<'SCRIPT'
# tap the main window once it is up, then steer a little
frame 5 tap Win_MainWindow/Root
frame 6 down 200 300
frame 7 drag 240 330
frame 8 up 240 330
time 0.2 key Space down
SCRIPT
out="$("$bin" --headless --frames 20 --memory-store --input "$dir/tap.txt" 2>&1)" ||
  fail "a run with a script exited $?"
grep -qE "input: tap Win_MainWindow/Root \([0-9.]+, [0-9.]+\)" <<<"$out" ||
  fail "the tap is not in the log: $out"
grep -qF "input: drag (240, 330)" <<<"$out" || fail "the drag is not in the log"
grep -qF "input: key Space down" <<<"$out" || fail "the key is not in the log"

printf 'frame 3 tap Root\nframe 2 pinch 1 2\n' >"$dir/bad.txt"
err="$("$bin" --headless --frames 5 --memory-store --input "$dir/bad.txt" 2>&1 >/dev/null)"
[ $? -eq 2 ] || fail "a broken script should exit 2"
grep -qF "$dir/bad.txt:2:" <<<"$err" || fail "a broken script should name its line: $err"
"$bin" --headless --frames 5 --memory-store --input "$dir/none.txt" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing script should exit 2"
"$bin" prefs list --input "$dir/tap.txt" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--input outside a run should exit 2"
echo "input script: ok"
