#!/usr/bin/env bash
# The window benchmark and the frame-time panel: --bench-window draws the busy sea and prints its
# figures, keeps its last frame on request, takes the antialiasing asked for, and refuses what
# does not go with it; F3 shows the panel in a picture's corner.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_DATA_HOME="$dir/xdg"
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out="$("$bin" --bench-window --frames 3 --size 320x480 --antialias msaa \
  --screenshot "$dir/bench.png" 2>&1)" || fail "bench exited $?: $out"
grep -qE "^bench-window: 320x480 pixels, 3 frames after [0-9]+ warm-up, .*\(4x multisampling\)" \
  <<<"$out" || fail "no header line with the antialiasing: $out"
line="$(grep '^bench-window-result' <<<"$out")" || fail "no result line: $out"
for key in fps frame_ms cpu_ms main_cpu_ms update_ms list_ms submit_ms swap_ms; do
  grep -qE " $key=[0-9]+\.[0-9]+" <<<"$line" || fail "no $key figure: $line"
done
calls="$(sed -n 's/.* draw_calls=\([0-9]*\).*/\1/p' <<<"$line")"
# Twenty bots, the boat, fish, islands, the interface: the busy sea is not an empty picture.
(( calls > 50 )) || fail "only $calls draw calls in the busy sea"
grep -qE "where it goes \(ms\) update [0-9.]+, draw list [0-9.]+ \(scene [0-9.]+, interface [0-9.]+\), gl submit [0-9.]+, swap [0-9.]+" \
  <<<"$out" || fail "no breakdown line: $out"
[ "$(identify -format '%w %h' "$dir/bench.png")" = "320 480" ] || fail "no last frame kept"
[ ! -e "$XDG_DATA_HOME/tidecatch" ] || fail "the benchmark wrote saved progress"

out="$("$bin" --bench-window --frames 1 --size 64x64 --antialias off 2>&1)" || fail "off: $out"
grep -qE "^bench-window: 64x64 pixels, 1 frames .*\(none\)" <<<"$out" || fail "--antialias off: $out"

bad() {
  local want="$1"
  shift
  err="$("$bin" "$@" 2>&1 >/dev/null)"
  rc=$?
  [ $rc -eq 2 ] || fail "$* should exit 2, gave $rc"
  grep -qF -- "$want" <<<"$err" || fail "$* should say '$want': $err"
}
bad "--antialias takes auto, msaa or off, not 'fxaa'" --bench-window --antialias fxaa
bad "--antialias needs auto, msaa or off" --screenshot "$dir/x.png" --antialias
bad "--antialias goes with a window, --screenshot or --bench-window" --headless --antialias off
bad "--fps goes with a window or --bench-window" --headless --frames 1 --fps
bad "--bench-window does not go with --headless" --headless --bench-window
bad "--bench-window plays on an in-memory store of its own" --bench-window --data-dir "$dir/d"
bad "--input goes with --headless" --bench-window --input "$dir/none.txt"
"$bin" --help | grep -qF -- "--bench-window" || fail "--help does not name --bench-window"
"$bin" --help | grep -qF -- "F3" || fail "--help does not name F3"

# F3 in a scripted picture: the panel darkens the bottom-left corner once half a second of
# frames has been timed (the picture is drawn on the wall clock's own time).
printf 'frame 2 key F3 down\nframe 3 key F3 up\n' >"$dir/f3.txt"
"$bin" --screenshot "$dir/plain.png" --frames 240 >/dev/null 2>&1 || fail "plain picture"
"$bin" --screenshot "$dir/panel.png" --frames 240 --input "$dir/f3.txt" >/dev/null 2>&1 ||
  fail "picture with F3"
brightness() { identify -format '%[fx:mean]' "$1[20x20+10+930]"; }
plain="$(brightness "$dir/plain.png")"
panel="$(brightness "$dir/panel.png")"
awk -v a="$plain" -v b="$panel" 'BEGIN { exit !(b < a * 0.7) }' ||
  fail "no frame-time panel in the corner after F3 ($plain before, $panel after)"
# The rest of the picture is the same game.
centre_plain="$(identify -format '%[fx:mean]' "$dir/plain.png[100x100+220+200]")"
centre_panel="$(identify -format '%[fx:mean]' "$dir/panel.png[100x100+220+200]")"
awk -v a="$centre_plain" -v b="$centre_panel" 'BEGIN { d = a - b; exit !(d < 0.02 && d > -0.02) }' ||
  fail "F3 changed more than the corner ($centre_plain, $centre_panel)"
echo "window bench: ok"
