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
# The progress goes to standard output as JSON, the log to standard error.
run() { "$bin" --headless --frames 60 --data-dir "$1" --input "$dir/buy.txt" --dump-state \
  >"$dir/state.json" 2>"$dir/log.txt"; }
value() { jq -r "$1" "$dir/state.json"; }

mkdir "$dir/rich" "$dir/poor"
"$bin" prefs set Gold 1000 --data-dir "$dir/rich" >/dev/null || fail "could not save the gold"
run "$dir/rich" || fail "the run exited $?"
gold="$(value .gold)"
lv="$(value '.maps["101"].boat.FishSpeed')"
[ -n "$gold" ] || fail "no gold in the dump: $(cat "$dir/state.json")"
awk -v g="$gold" 'BEGIN { exit !(g < 1000) }' || fail "gold should be below 1000, is $gold"
[ "$lv" = 2 ] || fail "FishSpeed should be at level 2, is '$lv'"
grep -qF "Tip: " "$dir/log.txt" && fail "a tip was shown although the upgrade was affordable"

run "$dir/poor" || fail "the poor run exited $?"
grep -qF "Tip: Not much cash" "$dir/log.txt" || fail "no 'Not much cash' tip: $(cat "$dir/log.txt")"
[ "$(value .gold)" = 0 ] || fail "gold changed without money"
[ "$(value '.maps["101"].boat.FishSpeed')" = 1 ] || fail "a level was bought without money"
"$bin" prefs list --dump-state --data-dir "$dir/poor" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--dump-state outside a run should exit 2"
echo "upgrade by taps: ok (gold $gold)"
