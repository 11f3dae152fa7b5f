#!/usr/bin/env bash
# The game in a real X11 window (a virtual screen): it opens on the x11 driver, plays the frames
# asked, steers the boat by keys and mouse drags from the X server, and saves where it went; with
# no window manager, F11 lays the window over the screen and back, and a window destroyed under
# it (xdotool windowclose) ends the game cleanly. Skipped without xvfb-run.
set -u
bin="$1"
command -v xvfb-run >/dev/null || { echo "window x11: skipped (no xvfb-run)"; exit 0; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; cat "$dir/log" 2>/dev/null | tail -20; exit 1; }
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

# With xdotool the game plays until it is asked to quit, so a loaded machine that starts it slowly
# cannot use up its frames before the keys arrive; SIGTERM quits it as closing the window does.
cat >"$dir/run.sh" <<SCRIPT
if command -v xdotool >/dev/null; then
  "$bin" --data-dir "$dir/data" >"$dir/log" 2>&1 &
  pid=\$!
  if win=\$(timeout 60 xdotool search --sync --name Tidecatch 2>/dev/null | head -1); then
    sleep 1
    xdotool keydown w; sleep 0.7; xdotool keyup w
    xdotool keydown d; sleep 0.3; xdotool keyup d
    xdotool mousemove 270 600 mousedown 1 mousemove 270 500 mousemove 270 400
    sleep 0.5
    xdotool mouseup 1
    sleep 0.5
    # F11 with no window manager on this server: the window covers the screen, and back.
    xdotool mousemove 640 500; sleep 0.2
    xdotool key F11; sleep 1.5
    xdotool getwindowgeometry "\$win" | grep -o 'Geometry: .*' >"$dir/full"
    xdotool key F11; sleep 1.5
    xdotool getwindowgeometry "\$win" | grep -o 'Geometry: .*' >"$dir/back"
    # A tool that destroys the window: the game sees it go and quits cleanly.
    xdotool windowclose "\$win"
    for _ in \$(seq 50); do kill -0 \$pid 2>/dev/null || break; sleep 0.2; done
  fi
  kill -TERM \$pid 2>/dev/null
  wait \$pid
  echo \$? >"$dir/rc"
  exit 0
else
  "$bin" --frames 240 --data-dir "$dir/data" >"$dir/log" 2>&1 &
  pid=\$!
  wait \$pid
fi
SCRIPT
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$dir/run.sh" || fail "window play exited $?"
grep -qF 'Window: 540x960 on "x11"' "$dir/log" || fail "no x11 window"
grep -qF "LoadTable:<fishfarmdata> end" "$dir/log" || fail "the game did not start"
if command -v xdotool >/dev/null; then
  [ "$(cat "$dir/full" 2>/dev/null)" = "Geometry: 1280x1024" ] ||
    fail "F11 without a window manager gave $(cat "$dir/full" 2>/dev/null)"
  [ "$(cat "$dir/back" 2>/dev/null)" = "Geometry: 540x960" ] ||
    fail "F11 again gave $(cat "$dir/back" 2>/dev/null)"
  [ "$(cat "$dir/rc" 2>/dev/null)" = 0 ] || fail "closing the window ended the game with $(cat "$dir/rc" 2>/dev/null)"
  ! grep -qF "X Error" "$dir/log" || fail "an X error at the end: $(grep -A3 'X Error' "$dir/log")"
  grep -qF "no longer has the game's window" "$dir/log" || fail "the closed window was not noticed"
fi
[ -s "$dir/data/progress.db" ] || fail "nothing saved"
# The keys and the drag steered the boat: it was saved somewhere other than the start (-2, 20).
if command -v xdotool >/dev/null; then
  pos="$("$bin" --headless --frames 1 --data-dir "$dir/data" --dump-state 2>/dev/null |
    jq -r '.maps["101"].lastPos | "\(.x) \(.z)"')"
  awk -v p="$pos" 'BEGIN { split(p, v, " "); d = (v[1] + 2) ^ 2 + (v[2] - 20) ^ 2; exit !(d > 0.01) }' ||
    fail "the boat did not move from the start: saved at ($pos)"
fi
echo "window x11: ok"
