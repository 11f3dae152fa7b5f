#!/usr/bin/env bash
# --dump-state: the progress of a headless run as JSON on standard output, the log on standard
# error, so the document can be piped.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" prefs set Gold 1000 --data-dir "$data" >/dev/null || fail "prefs set Gold"
"$bin" prefs set Grade 1 --data-dir "$data" >/dev/null || fail "prefs set Grade"
"$bin" --headless --frames 5 --data-dir "$data" --dump-state >"$data/out.json" 2>"$data/err.txt" ||
  fail "dump run exited $?"
jq -e . "$data/out.json" >/dev/null || fail "standard output is not one JSON document"
grep -qF "LoadTable:<map> start ..." "$data/err.txt" || fail "log lines should go to standard error"
grep -qF "LoadTable" "$data/out.json" && fail "log lines leaked into the JSON"

check() {
  jq -e "$1" "$data/out.json" >/dev/null || fail "expected $1 in $(cat "$data/out.json")"
}
check '.gold == 1000 and .grade == 1 and .expNeeded == 100 and .exp == 0'
check '.fishCoin == 0 and .diamond == 0 and .curMapID == 101 and .tutorialID == 0'
check '.maps["101"].boat | length == 7 and all(.[]; . == 1)'
check '.maps["101"].extras | length == 5 and all(.[]; . == 0)'
check '.maps["101"].boat | has("FishSpeed") and has("Capacity") and has("Health")'
check '.maps["101"].boatModelLv == 1'
check '.maps["101"].cargo == [] and .maps["101"].lastPos == {"x": -2, "z": 20}'
check '.maps["101"].bots | has("Catchers") and has("DeliversCargo")'
check '.maps["101"].farm.levels | has("Income") and has("Capacity")'

# Saved progress shows up: a cargo list and a boat level.
"$bin" prefs set CatchFishList_101 "101,103,101" --data-dir "$data" >/dev/null || fail "prefs set cargo"
"$bin" prefs set Boat_101_Capacity_Lv 3 --data-dir "$data" >/dev/null || fail "prefs set level"
"$bin" --headless --frames 5 --data-dir "$data" --dump-state 2>/dev/null >"$data/out.json" ||
  fail "second dump run"
check '.maps["101"].boat.Capacity == 3'
check '.maps["101"].cargo == [101, 103, 101]'

# Ten seconds of play: a farm of income 25 per minute makes 0.4 coins a second.
"$bin" prefs set FishFarmCoin_101 0 --data-dir "$data" >/dev/null || fail "prefs set farm coins"
"$bin" --headless --frames 601 --data-dir "$data" --dump-state 2>/dev/null >"$data/out.json" ||
  fail "ten-second run"
check '.maps["101"].farm.levels.Income == 1 and .maps["101"].farm.coin == 4'

"$bin" --dump-state >/dev/null 2>&1; [ $? -eq 2 ] || fail "--dump-state without --headless should exit 2"
echo "dump state: ok"
