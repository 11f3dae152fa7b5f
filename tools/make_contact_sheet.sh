#!/usr/bin/env bash
# Draws the contact sheet of the game's art: the eight fish, the boats and bots, the islands and
# a busy scene of autopilot play at 540x960 and 1280x720, all through the game's own renderer
# (offscreen), put together with ImageMagick.
#   tools/make_contact_sheet.sh [OUT.png] [BINARY]     (default docs/screens/sea.png, build/tidecatch)
# The same build gives the same picture: every scene is seeded and runs at a fixed frame time.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens/sea.png}"
bin="${2:-build/tidecatch}"
[ -x "$bin" ] || { echo "make_contact_sheet: no game binary at $bin (scripts/build makes it)" >&2; exit 1; }
command -v montage >/dev/null || { echo "make_contact_sheet: needs ImageMagick (montage)" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$dir/xdg"
unset DISPLAY WAYLAND_DISPLAY

shot() {  # FILE ARGS...: one picture, quietly, failing loudly
  local file="$1"; shift
  "$bin" --screenshot "$dir/$file" "$@" >"$dir/$file.log" 2>&1 ||
    { echo "make_contact_sheet: $file failed:" >&2; tail -5 "$dir/$file.log" >&2; exit 1; }
}

# A moment of play with the cone working, a long trailer, a fence and bots about.
busy=(--autopilot --minutes 9 --seed 2)
shot busy_portrait.png "${busy[@]}" &
shot busy_wide.png "${busy[@]}" --size 1280x720 &
shot fish.png --art Prefab/Art/Lineup_Fish --zoom 2.2 --frames 40 &
shot fish_game.png --art Prefab/Art/Lineup_Fish --zoom 1 --frames 40 &
shot boats.png --art Prefab/Art/Lineup_Boats --zoom 1.6 --frames 40 &
wait
islands=(Island_Home Island_Exchange Island_FishFarm Island_BotYard Island_BlackMarket)
for i in "${islands[@]}"; do
  shot "$i.png" --art "Prefab/Art/$i" --zoom 2.6 --size 540x540 --frames 40 &
done
wait

bg="#10263D"
font=(-fill white -font DejaVu-Sans -pointsize 22)
montage -label "busy sea, 540x960" "$dir/busy_portrait.png" -label "busy sea, 1280x720" \
  "$dir/busy_wide.png" -tile 2x1 -geometry '+8+8' -background "$bg" "${font[@]}" "$dir/row1.png"
convert "$dir/fish.png" -gravity center -crop 540x640+0+40 +repage "$dir/fish_c.png"
convert "$dir/boats.png" -gravity center -crop 540x640+0+40 +repage "$dir/boats_c.png"
# The line-up at the game's own scale, every pixel shown twice as large.
convert "$dir/fish_game.png" -gravity center -crop 270x320+0+20 +repage -filter point -resize 200% \
  "$dir/fish_game_c.png"
montage -label "the eight fish (zoom 2.2)" "$dir/fish_c.png" \
  -label "the fish as the game shows them (pixels x2)" "$dir/fish_game_c.png" \
  -label "boats, bots, trailer, crate (zoom 1.6)" "$dir/boats_c.png" -tile 3x1 -geometry '+8+8' \
  -background "$bg" "${font[@]}" "$dir/row2.png"
args=()
for i in "${islands[@]}"; do args+=(-label "${i#Island_}" "$dir/$i.png"); done
montage "${args[@]}" -tile 5x1 -geometry '320x320+8+8' -background "$bg" "${font[@]}" "$dir/row3.png"
mkdir -p "$(dirname "$out")"
convert -background "$bg" "$dir/row1.png" "$dir/row2.png" "$dir/row3.png" -gravity center -append \
  "$out"
echo "contact sheet: $out ($(identify -format '%wx%h' "$out"))"
