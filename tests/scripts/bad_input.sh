#!/usr/bin/env bash
# Hand-made damage to saved progress and to content: each case must give a clear line naming
# what and where, the game must still start and play, and the rest of the progress must stay.
set -u
bin="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)/content"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# name | how to damage ($d is the data folder, $c a copy of the content) | line the log must hold
cases=(
  "gold text|sqlite3 \$d/progress.db \"INSERT OR REPLACE INTO prefs VALUES ('Gold', 'string', 'abc')\"|saved balance \"Gold\" is \"abc\", not a number"
  "cargo list|\"\$bin\" prefs set CatchFishList_101 '3,,x,999' --data-dir \$d|saved cargo \"CatchFishList_101\" holds \"x\", which is not a fish id"
  "map id|\"\$bin\" prefs set CurMapID 999 --data-dir \$d|saved \"CurMapID\" 999 is not in the map table"
  "missing table|rm \$c/refdata/botdata.tsv|Failed Load_RefData from refdata/botdata"
  "kind twice|tail -n 1 \$c/refdata/boatdata.tsv >>\$c/refdata/boatdata.tsv|already been added. boatdata"
  "missing template|rm \$c/Prefab/Boat/Boat_1.json|Failed Load_UIPrefab from Prefab/Boat/Boat_1"
  "truncated template|head -c 300 $src/Prefab/Boat/Boat_1.json >\$c/Prefab/Boat/Boat_1.json|Prefab/Boat/Boat_1.json: not valid JSON"
)

i=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name damage line <<<"$entry"
  i=$((i + 1))
  d="$root/$i/data" c="$root/$i/content"
  mkdir -p "$d" && cp -r "$src" "$c"
  "$bin" prefs set Grade 3 --data-dir "$d" >/dev/null || fail "$name: could not save the grade"
  "$bin" prefs set Diamond 7 --data-dir "$d" >/dev/null || fail "$name: could not save diamonds"
  eval "$damage" >/dev/null 2>&1 || fail "$name: could not damage: $damage"
  "$bin" --headless --frames 120 --data-dir "$d" --content-dir "$c" --dump-state \
    >"$root/$i/state.json" 2>"$root/$i/log.txt" || fail "$name: the game exited $?"
  grep -qF -- "$line" "$root/$i/log.txt" || fail "$name: no line '$line' in: $(grep -E 'warn|error' "$root/$i/log.txt" | head -5)"
  [ "$(jq .grade "$root/$i/state.json")" = 3 ] || fail "$name: the saved grade was lost"
  [ "$(jq ".diamond == 7" "$root/$i/state.json")" = true ] || fail "$name: the saved diamonds were lost"
done

# A database file that is not one is moved aside, named in the log, and play starts afresh.
d="$root/db"
mkdir -p "$d" && echo "not a database" >"$d/progress.db"
"$bin" --headless --frames 60 --data-dir "$d" --dump-state >"$d/state.json" 2>"$d/log.txt" ||
  fail "damaged database: the game exited $?"
grep -qE "progress.db is damaged .*moved it to .*progress.db.damaged-" "$d/log.txt" ||
  fail "damaged database: not named in the log"
ls "$d"/progress.db.damaged-* >/dev/null 2>&1 || fail "damaged database: not kept aside"
[ "$(jq .grade "$d/state.json")" = 1 ] || fail "damaged database: no fresh start"
echo "bad input: ok"
