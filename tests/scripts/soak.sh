#!/usr/bin/env bash
# Ten simulated minutes of autopilot, with a catcher and a deliverer owned from the start, and the
# soak invariants checked after every frame: the run keeps them all, and the boat and both bots
# catch and sell; the summary line carries the figures; wrong
# arguments exit 2 with a message. The scene still grows in the first hour as the autopilot buys,
# so the object and memory marks are held only over the last minute here; the long run
# (scripts/soak) holds them over eight hours.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" soak --minutes 10 --warmup 9 --with-bots --seed 3 --log "$dir/log.txt" >"$dir/out.txt" 2>"$dir/err.txt" ||
  fail "the soak exited $?: $(cat "$dir/err.txt" "$dir/out.txt")"
line="$(grep '^soak-result ' "$dir/out.txt")" || fail "no soak-result line: $(cat "$dir/out.txt")"
get() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
[ "$(get status)" = ok ] || fail "status $(get status): $line"
[ "$(get frames)" = 36000 ] || fail "ten minutes are 36000 frames, not $(get frames)"
[ "$(get catches)" -gt 0 ] || fail "nothing was caught: $line"
[ "$(get sales)" -gt 0 ] || fail "nothing was sold: $line"
[ "$(get bots)" -ge 2 ] || fail "no bots at work: $line"
[ "$(get bot_catches)" -gt 0 ] || fail "no catcher caught anything: $line"
[ "$(get bot_sales)" -gt 0 ] || fail "no deliverer took cargo home: $line"
[ "$(get objects_highwater)" -gt 0 ] || fail "no object count: $line"
awk -v b="$(get rss_base_mib)" 'BEGIN { exit !(b > 0) }' || fail "no memory sample: $line"
# What a player meets: the boat never sat steered and still for 2 s, no tip came without a tap,
# no tap met a tip, and some time went on the windows.
[ "$(get stalls)" = 0 ] || fail "the boat was steered without making way: $line"
[ "$(get tips_untapped)" = 0 ] || fail "tips showed without a tap: $line"
[ "$(get taps_on_tips)" = 0 ] || fail "taps landed on a tip: $line"
awk -v w="$(get window_min)" 'BEGIN { exit !(w > 0) }' || fail "no time in windows: $line"
grep -qF "soak: minute 10: " "$dir/log.txt" || fail "the log has no figures for minute 10"
grep -qF "autopilot: " "$dir/log.txt" || fail "the log has no autopilot decisions"

"$bin" soak --hours 0 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--hours 0 should exit 2"
"$bin" soak --hours 1 --minutes 5 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--hours with --minutes should exit 2"
"$bin" soak --minutes 5 --warmup 5 >/dev/null 2>&1; [ $? -eq 2 ] || fail "a warm-up as long as the run should exit 2"
"$bin" soak --seed 1 --seeds 2 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--seed with --seeds should exit 2"
"$bin" soak --data-dir "$dir" >/dev/null 2>&1; [ $? -eq 2 ] || fail "soak with --data-dir should exit 2"
"$bin" --headless --frames 1 --hours 1 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--hours outside soak should exit 2"
err="$("$bin" soak --hours x 2>&1 >/dev/null)"
grep -qF "'x'" <<<"$err" || fail "a bad --hours should name the value: $err"
echo "soak: ok ($line)"
