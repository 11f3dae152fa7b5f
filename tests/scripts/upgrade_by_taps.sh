#!/usr/bin/env bash
# A player with 1000 gold saved taps the main screen's upgrade button and then the first row's
# upgrade button: less gold, that kind one level up. With no gold the same taps show the tip
# "Not much cash" and change nothing.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$dir/buy.txt" <<'SCRIPT'
frame 5 tap Root/btnUpgrade
frame 40 tap Win_UpgradeWindow/Scroll/layout/bgList_0/btnUpgrade
SCRIPT
run() { "$bin" --headless --frames 60 --data-dir "$1" --input "$dir/buy.txt" --dump-state 2>&1; }
value() { sed -nE "s/^$1 (.*)$/\1/p" <<<"$2"; }

mkdir "$dir/rich" "$dir/poor"
"$bin" prefs set Gold 1000 --data-dir "$dir/rich" >/dev/null || fail "could not save the gold"
out="$(run "$dir/rich")" || fail "the run exited $?"
gold="$(value gold "$out")"
lv="$(value boat.FishSpeed "$out")"
[ -n "$gold" ] || fail "no gold in the dump: $out"
awk -v g="$gold" 'BEGIN { exit !(g < 1000) }' || fail "gold should be below 1000, is $gold"
[ "$lv" = 2 ] || fail "FishSpeed should be at level 2, is '$lv'"
grep -qF "Tip: " <<<"$out" && fail "a tip was shown although the upgrade was affordable"

out="$(run "$dir/poor")" || fail "the poor run exited $?"
grep -qF "Tip: Not much cash" <<<"$out" || fail "no 'Not much cash' tip: $out"
[ "$(value gold "$out")" = 0 ] || fail "gold changed without money"
[ "$(value boat.FishSpeed "$out")" = 1 ] || fail "a level was bought without money"
"$bin" prefs list --dump-state --data-dir "$dir/poor" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--dump-state outside a run should exit 2"
echo "upgrade by taps: ok (gold $gold)"
