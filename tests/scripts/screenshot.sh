#!/usr/bin/env bash
# The window side of the command line: screenshots through the offscreen driver, window options,
# and the messages a wrong size or a missing display get.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Offscreen whatever the machine has, and no saved progress of the user's is touched.
export XDG_DATA_HOME="$dir/xdg"
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out="$("$bin" --screenshot "$dir/start.png" --frames 30 2>&1)" || fail "screenshot exited $?: $out"
[ -s "$dir/start.png" ] || fail "no picture written"
[ "$(identify -format '%w %h' "$dir/start.png")" = "540 960" ] || fail "default size is not 540x960"
grep -qF "screenshot: $dir/start.png (540x960, 30 frames)" <<<"$out" || fail "no summary line: $out"
[ ! -e "$XDG_DATA_HOME/tidecatch" ] || fail "a screenshot without --data-dir wrote saved progress"
# Open water between the boat and the fence is a bright sea blue, not black.
px="$(identify -format '%[pixel:p{150,380}]' "$dir/start.png")"
[[ "$px" =~ ([0-9]+),([0-9]+),([0-9]+) ]] || fail "cannot read a pixel: $px"
(( BASH_REMATCH[3] > 150 && BASH_REMATCH[3] > BASH_REMATCH[1] )) || fail "open water is not sea blue: $px"
# The camera looks down at the boat it follows, so the middle of the picture is the boat.
fmt=""
for y in $(seq 455 4 505); do for x in $(seq 230 4 310); do fmt+="%[pixel:p{$x,$y}] "; done; done
hull=0
for p in $(identify -format "$fmt" "$dir/start.png"); do
  [[ "$p" =~ ([0-9]+),([0-9]+),([0-9]+) ]] || continue
  (( BASH_REMATCH[1] > 180 && BASH_REMATCH[2] < 140 && BASH_REMATCH[3] < 140 )) && hull=$((hull + 1))
done
(( hull > 3 )) || fail "no red hull in the middle of the picture"

# Wooden trailer pixels just behind the boat (it trails to the lower left at the start of a trip).
trailer_pixels() {
  local fmt="" n=0 p
  for y in $(seq 495 3 545); do for x in $(seq 195 3 275); do fmt+="%[pixel:p{$x,$y}] "; done; done
  for p in $(identify -format "$fmt" "$1"); do
    [[ "$p" =~ ([0-9]+),([0-9]+),([0-9]+) ]] || continue
    local r=${BASH_REMATCH[1]} g=${BASH_REMATCH[2]} b=${BASH_REMATCH[3]}
    (( r > 140 && r < 235 && g > 80 && g < 170 && b > 30 && b < 120 && r > g + 30 )) && n=$((n + 1))
  done
  echo "$n"
}
# No catch, no trailer; after a scripted drive into the first area the caught fish rides on one.
# A few pixels where multisampling blends the hull's edge into the sea can fall in the wood
# range; a trailer is tens of them.
before="$(trailer_pixels "$dir/start.png")"
(( before <= 4 )) || fail "a trailer behind the boat before any catch ($before pixels)"
trip="$(dirname "$0")/play/sea_trip.txt"
"$bin" --screenshot "$dir/catch.png" --frames 600 --input "$trip" >/dev/null 2>&1 || fail "trip run"
caught="$(trailer_pixels "$dir/catch.png")"
(( caught > 40 )) || fail "no trailer with the catch behind the boat ($caught pixels)"

# The start screen's interface: the top bar (grade, currencies, settings) is drawn over the top
# of the picture, while the middle shows the world alone.
top="$(identify -format '%k' "$dir/start.png[540x60+0+0]")"
(( top > 100 )) || fail "no top bar: only $top colours in the top 60 rows"

"$bin" --screenshot "$dir/wide.png" --frames 2 --size 1280x720 >/dev/null 2>&1 || fail "--size run"
[ "$(identify -format '%w %h' "$dir/wide.png")" = "1280 720" ] || fail "--size 1280x720 not kept"

# The art preview is a full picture: many colours, not a clear screen.
"$bin" --screenshot "$dir/art.png" --frames 5 --show Prefab/Art/Harbour >/dev/null 2>&1 || fail "--show run"
colours="$(identify -format '%k' "$dir/art.png")"
(( colours > 200 )) || fail "the harbour preview has only $colours colours"
err="$("$bin" --screenshot "$dir/x.png" --show Prefab/Art/NoSuchThing 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 2 ] || fail "a missing --show template should exit 2, gave $rc"
grep -qF -- "--show Prefab/Art/NoSuchThing" <<<"$err" || fail "missing template not named: $err"
[ ! -e "$dir/x.png" ] || fail "a failed --show still wrote a picture"

# A window opened for its picture: the upgrade window's panel lies over the middle of the sea.
"$bin" --screenshot "$dir/upgrade.png" --frames 40 --open UpgradeWindow >/dev/null 2>&1 || fail "--open run"
px="$(identify -format '%[pixel:p{270,480}]' "$dir/upgrade.png")"
[[ "$px" =~ ([0-9]+),([0-9]+),([0-9]+) ]] && (( BASH_REMATCH[1] > 200 && BASH_REMATCH[2] > 200 )) ||
  fail "no light window panel in the middle with --open UpgradeWindow: $px"
err="$("$bin" --screenshot "$dir/x.png" --open NoSuchWindow 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 2 ] || fail "a missing --open window should exit 2, gave $rc"
grep -qF -- "--open NoSuchWindow" <<<"$err" || fail "missing window not named: $err"
"$bin" --headless --frames 1 --open UpgradeWindow >/dev/null 2>&1; [ $? -eq 2 ] || fail "--open with --headless"
# The art stage draws a template alone: a fish line-up close up is sea and fish, no interface
# (its top rows are sea, not the top bar), and a missing one is named.
"$bin" --screenshot "$dir/lineup.png" --art Prefab/Art/Lineup_Fish --zoom 2 --frames 3 >/dev/null 2>&1 ||
  fail "--art run"
(( $(identify -format '%k' "$dir/lineup.png") > 200 )) || fail "the fish line-up is nearly blank"
# Where the game has its grade badge the stage has sea.
px="$(identify -format '%[pixel:p{20,25}]' "$dir/lineup.png")"
[[ "$px" =~ ([0-9]+),([0-9]+),([0-9]+) ]] || fail "cannot read a pixel: $px"
(( BASH_REMATCH[1] < 110 && BASH_REMATCH[3] > 150 )) || fail "the art stage drew more than the sea: $px at the top left"
"$bin" --screenshot "$dir/far.png" --art Prefab/Art/Lineup_Fish --frames 3 >/dev/null 2>&1 || fail "--art at zoom 1"
# Zoomed in, the fish fill more of the picture than the calm sea around them does at zoom 1.
sea_share() { identify -format '%[fx:mean.b-mean.r]' "$1"; }
awk -v near="$(sea_share "$dir/lineup.png")" -v far="$(sea_share "$dir/far.png")" 'BEGIN { exit !(near < far) }' ||
  fail "--zoom 2 shows no more of the fish than zoom 1"
err="$("$bin" --screenshot "$dir/x.png" --art Prefab/Art/NoSuchThing 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 2 ] || fail "a missing --art template should exit 2, gave $rc"
grep -qF -- "--art Prefab/Art/NoSuchThing" <<<"$err" || fail "missing art template not named: $err"
for bad in "--zoom 0" "--zoom x" "--zoom 2" "--art Prefab/Art/Sea --autopilot" "--art Prefab/Art/Sea --show Prefab/Art/Sea"; do
  "$bin" --screenshot "$dir/x.png" $bad >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' should exit 2, gave $rc"
done
# The autopilot's picture: minutes of play pass undrawn, and the picture is of the sea they left.
out="$("$bin" --screenshot "$dir/auto.png" --autopilot --minutes 1 --seed 4 2>&1)" || fail "--autopilot picture: $out"
grep -qF "screenshot: $dir/auto.png (540x960, 3600 frames)" <<<"$out" || fail "autopilot picture summary: $out"
grep -q "autopilot: .* s:" <<<"$out" || fail "the autopilot took no decision before the picture"

for bad in 12x12 abc 640x 9000x100; do
  err="$("$bin" --screenshot "$dir/x.png" --size "$bad" 2>&1 >/dev/null)"; rc=$?
  [ $rc -eq 2 ] || fail "--size $bad should exit 2, gave $rc"
  grep -qF "not '$bad'" <<<"$err" || fail "--size $bad should be named: $err"
done
"$bin" --screenshot >/dev/null 2>&1; [ $? -eq 2 ] || fail "--screenshot without a file should exit 2"
"$bin" --headless --screenshot "$dir/x.png" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--headless with --screenshot"
"$bin" prefs list --size 100x100 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--size with prefs"
err="$("$bin" --screenshot "$dir/no/such/folder/x.png" --frames 1 2>&1)"; rc=$?
[ $rc -eq 1 ] || fail "an unwritable screenshot should exit 1, gave $rc"
grep -qF "could not write the screenshot to $dir/no/such/folder/x.png" <<<"$err" || fail "unwritable: $err"

# Playing in a window: without any display the game says so instead of playing unseen.
err="$(env -u SDL_VIDEODRIVER "$bin" 2>&1)"; rc=$?
[ $rc -eq 1 ] || fail "play with no display should exit 1, gave $rc"
grep -qF "no display" <<<"$err" || fail "no display message: $err"
# With frames given it plays them in the (offscreen) window and saves as it goes.
"$bin" --frames 20 --data-dir "$dir/data" >/dev/null 2>&1 || fail "window play of 20 frames"
[ -s "$dir/data/progress.db" ] || fail "window play saved nothing"
echo "screenshot: ok"
