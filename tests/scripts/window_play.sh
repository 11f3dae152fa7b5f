#!/usr/bin/env bash
# Three minutes of play in a real window on a virtual X screen, as a person plays: the mouse
# (pressed, dragged once and held still, as a hand does) and the keys go through the X server
# with xdotool, and the game runs on the wall clock. The boat sails to the sardines, fishes,
# comes home to sell, and the upgrade window buys with what it earned; pictures of the screen
# taken along the way must show the sea moving under the boat, and the saved progress must hold
# the catch, the sale and the purchase. Skipped without xvfb-run or xdotool.
set -u
bin="$1"
command -v xvfb-run >/dev/null || { echo "window play: skipped (no xvfb-run)"; exit 0; }
command -v xdotool >/dev/null || { echo "window play: skipped (no xdotool)"; exit 0; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$dir/log" 2>/dev/null; exit 1; }
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
# Two cores are what the test command's machine gives one test; the game keeps its own time.
export LP_NUM_THREADS=2

cat >"$dir/play.sh" <<SCRIPT
set -u
"$bin" --data-dir "$dir/data" --size 540x960 >"$dir/log" 2>&1 &
pid=\$!
win=\$(timeout 60 xdotool search --sync --name Tidecatch 2>/dev/null | head -1)
[ -n "\$win" ] || { kill \$pid; exit 3; }
eval "\$(xdotool getwindowgeometry --shell "\$win")"
# Window points of the 540x960 layout, placed where the window is on the screen.
at() { echo \$((X + \$1)) \$((Y + \$2)); }
shots=0
shot() { shots=\$((shots + 1)); import -window root -crop 540x960+\$X+\$Y "$dir/shot\$1.png"; }
drag() {  # from, to (window points), seconds held still
  xdotool mousemove \$(at \$1 \$2) mousedown 1
  sleep 0.1
  xdotool mousemove \$(at \$3 \$4)
  sleep "\$5"
  xdotool mouseup 1
}
tap() { xdotool mousemove \$(at \$1 \$2) click 1; sleep 0.8; }
start=\$(date +%s)
sleep 2
shot a                           # at the start, just north of home
drag 270 600 300 450 2.6         # north-east into the sardines' area
shot b
sleep 3; shot b2                 # fishing, the boat holds still
sleep 4; shot b3
sleep 12                         # the cone drains the fish in reach
drag 270 600 250 760 5           # south again, into the home island's range
shot c
sleep 7                          # the cargo is sold one fish at a time
tap 468 866                      # the Upgrade button
tap 424 250                      # the first row's price: fishing speed
tap 474 176                      # and close
shot d
# The keys for a second trip: up to the fish, wait, back down.
xdotool mousemove \$(at 270 480)
xdotool keydown w; sleep 3; xdotool keyup w
shot e
sleep 18
xdotool keydown s; sleep 4.5; xdotool keyup s
sleep 7
shot f
# The rest of the three minutes: round the home waters, a turn of the stick at a time.
while [ \$((\$(date +%s) - start)) -lt 175 ]; do
  drag 270 600 420 600 1.2
  drag 270 600 270 750 1.2
  drag 270 600 120 600 1.2
  drag 270 600 270 450 1.2
done
shot g
kill -TERM \$pid
wait \$pid
echo \$? >"$dir/rc"
SCRIPT
timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$dir/play.sh" || fail "the play exited $?"
# SIGTERM quits through the game's own quit, and the exit code says what stopped it: 128 + 15.
[ "$(cat "$dir/rc" 2>/dev/null)" = 143 ] || fail "the game ended with $(cat "$dir/rc" 2>/dev/null)"
grep -qF 'Window: 540x960 on "x11"' "$dir/log" || fail "no x11 window"

# The camera follows the boat, so a boat that sailed moved the whole sea on the screen, and one
# that held still did not. Pixels that changed by more than a fifth between two pictures:
changed() { compare -metric AE -fuzz 25% "$dir/shot$1.png" "$dir/shot$2.png" null: 2>&1 | cut -d' ' -f1; }
[ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/shot*.png "$KEEP_SHOTS"/
still="$(changed b2 b3)"
for pair in "a b" "b3 c" "d e" "e f"; do
  # shellcheck disable=SC2086
  moved="$(changed $pair)"
  awk -v m="$moved" -v s="$still" 'BEGIN { exit !(m > 3 * s + 20000) }' ||
    fail "the boat did not move between pictures $pair: $moved pixels changed ($still while still)"
done
"$bin" --headless --frames 1 --data-dir "$dir/data" --dump-state >"$dir/state.json" 2>/dev/null ||
  fail "no saved progress to read"
v() { jq -r "$1" "$dir/state.json"; }
[ "$(v '.exp > 0')" = true ] || fail "nothing was caught: $(v '{exp, gold}')"
# Gold comes only from the sale here (no gift or farm is touched), so a level bought with it
# shows the cargo was sold as well.
[ "$(v '.maps["101"].boat.FishSpeed > 1')" = true ] ||
  fail "nothing was sold and bought: $(v '{gold, boat: .maps["101"].boat}')"
echo "window play: ok (exp $(v .exp), gold $(v .gold), fishing speed level $(v '.maps["101"].boat.FishSpeed'); $still pixels changed while still)"
