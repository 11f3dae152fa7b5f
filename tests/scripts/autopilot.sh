#!/usr/bin/env bash
# Four minutes of autopilot on a fresh folder: the policy earns gold, buys upgrades through the
# upgrade window's rows and logs why, and has used the first two bands' island services; the same seed plays the same game; and the balance command
# writes its plot, purchase table and summary. Wrong arguments exit 2 with a message.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() { "$bin" --headless --autopilot --minutes 4 --seed 7 --data-dir "$1" --dump-state \
  >"$1.json" 2>"$1.log"; }
mkdir "$dir/a" "$dir/b"
run "$dir/a" || fail "the run exited $?"
v() { jq -r "$2" "$1.json"; }
levels="$(v "$dir/a" '[.maps["101"].boat[]] | add')"
kinds="$(v "$dir/a" '.maps["101"].boat | length')"
[ "$levels" -gt "$kinds" ] || fail "no upgrade was bought: $(v "$dir/a" '.maps["101"].boat')"
# Gold earned: what is left plus what the purchases took is more than the start's nothing.
[ "$(v "$dir/a" '.exp > 0 or .grade > 1')" = true ] || fail "nothing was caught"
grep -qF "autopilot: " "$dir/a.log" || fail "no decisions in the log"
grep -qE "tap Win_UpgradeWindow/Scroll/layout/bgList_[0-9]+/btnUpgrade -> " "$dir/a.log" ||
  fail "no upgrade was bought by a tap on a row"
grep -qF "bought boat " "$dir/a.log" || fail "no purchase was logged"
[ "$(v "$dir/a" '.world.home.unloaded > 0')" = true ] || fail "nothing was sold at home"
# Each island's window was opened, so closed again by a tap: a new player looks at each of them.
for w in BotsShopWindow FishFarmWindow ExchangerWindow; do
  grep -qF "tap Win_$w/Root/Panel/btnClose -> " "$dir/a.log" || fail "no visit to $w in 4 minutes"
done

run "$dir/b" || fail "the second run exited $?"
[ "$(v "$dir/a" '[.gold, .grade, .exp, .maps]')" = "$(v "$dir/b" '[.gold, .grade, .exp, .maps]')" ] ||
  fail "the same seed played another game"

# A hold one unit short of full, with every band open: the boat leaves alone a fish that would
# overflow the hold, so the autopilot must fish where a one-unit fish lives (or go home), not at
# the richest area where it would wait for ever.
mkdir "$dir/c"
for kv in "Grade 5" "CatchFishList_101 105,101"; do
  # shellcheck disable=SC2086
  "$bin" prefs set $kv --data-dir "$dir/c" >/dev/null || fail "prefs set $kv"
done
"$bin" --headless --autopilot --minutes 0.2 --seed 3 --data-dir "$dir/c" >"$dir/c.log" 2>&1 ||
  fail "the nearly full run exited $?"
first="$(grep -oE 'autopilot: [0-9.]+ s: (fishing at area [0-9]+|no room for another fish)' "$dir/c.log" | head -1)"
grep -qE 'fishing at area 10[1-4]$|no room' <<<"$first" ||
  fail "with one unit of room the autopilot chose: ${first:-nothing}"

"$bin" balance --minutes 2 --seeds 2 --out "$dir/report" >"$dir/summary.txt" 2>/dev/null ||
  fail "balance exited $?"
for f in balance.svg purchases.csv summary.md; do
  [ -s "$dir/report/$f" ] || fail "balance wrote no $f"
done
grep -qF "<polyline" "$dir/report/balance.svg" || fail "the plot has no lines"
[ "$(grep -c '^[12],' "$dir/report/purchases.csv")" -gt 0 ] || fail "no purchases in the table"
grep -qF "| 2 |" "$dir/report/summary.md" || fail "the summary has no row for seed 2"

"$bin" balance --minutes 1 >/dev/null 2>&1; [ $? -eq 2 ] || fail "balance without --out should exit 2"
"$bin" --autopilot --input "$dir/none.txt" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--autopilot with --input should exit 2"
"$bin" prefs list --autopilot >/dev/null 2>&1; [ $? -eq 2 ] || fail "--autopilot with prefs should exit 2"
# In a window (offscreen here) the autopilot plays while it is watched.
out="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --autopilot --frames 240 --memory-store 2>&1)" ||
  fail "--autopilot in a window exited $?"
grep -q "autopilot: .* s:" <<<"$out" || fail "the autopilot decided nothing in a window"
"$bin" --headless --autopilot --seeds 2 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--seeds outside balance should exit 2"
err="$("$bin" --headless --autopilot --minutes x 2>&1 >/dev/null)"
grep -qF "'x'" <<<"$err" || fail "a bad --minutes should name the value: $err"
echo "autopilot: ok (boat levels $levels, gold $(v "$dir/a" .gold), grade $(v "$dir/a" .grade))"
