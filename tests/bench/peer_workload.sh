#!/usr/bin/env bash
# The peer workload prints its lines in the agreed form, in both modes; one seed gives one
# repeatability line, run after run and in either mode (the floor makes the engine's Bullet
# calls, so both compute the same world); and our run takes nothing from the heap after its
# first second. Formats and counts only, never times.
set -u
bin="$1"
fail() { echo "FAIL: $*"; exit 1; }
frames=150

num='[0-9]+(\.[0-9]+)?'
hex='[0-9a-f]{16}'
check_lines() {  # output, engine name
  local out="$1" name="$2"
  local n
  n=$(grep -c . <<<"$out")
  [ "$n" -eq 4 ] || fail "$name: $n lines, not 4: $out"
  sed -n 1p <<<"$out" | grep -Eq "^allocations after_first_second=[0-9]+ frames=$((frames - 60))$" ||
    fail "$name: allocation line: $(sed -n 1p <<<"$out")"
  sed -n 2p <<<"$out" | grep -Eq "^breakdown ms/frame: fish_logic=$num physics_step=$num fans=$num other=$num$" ||
    fail "$name: breakdown line: $(sed -n 2p <<<"$out")"
  sed -n 3p <<<"$out" | grep -Eq "^repeatability fish_state=$hex seen_checksum=$hex seen_total=[0-9]+$" ||
    fail "$name: repeatability line: $(sed -n 3p <<<"$out")"
  # RESULT is the last line, its fields in the agreed order.
  sed -n 4p <<<"$out" | grep -Eq "^RESULT engine=$name frames=$frames fish=200 rays_per_frame=$num wall_s=$num ms_per_frame_avg=$num ms_per_frame_median=$num$" ||
    fail "$name: RESULT line: $(sed -n 4p <<<"$out")"
}
field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<"$1"; }

ours="$("$bin" --fish 200 --frames $frames --seed 3)" || fail "the engine run exited $?"
check_lines "$ours" tidecatch
floor="$("$bin" --fish 200 --frames $frames --seed 3 --floor)" || fail "the floor run exited $?"
check_lines "$floor" tidecatch-floor

state() { grep '^repeatability ' <<<"$1"; }
again="$("$bin" --fish 200 --frames $frames --seed 3)"
[ "$(state "$ours")" = "$(state "$again")" ] || fail "one seed, two engine runs: $(state "$ours") / $(state "$again")"
again="$("$bin" --fish 200 --frames $frames --seed 3 --floor)"
[ "$(state "$floor")" = "$(state "$again")" ] || fail "one seed, two floor runs: $(state "$floor") / $(state "$again")"
[ "$(state "$ours")" = "$(state "$floor")" ] ||
  fail "the engine and the floor did different work: $(state "$ours") / $(state "$floor")"
other="$("$bin" --fish 200 --frames $frames --seed 4)"
[ "$(state "$ours")" != "$(state "$other")" ] || fail "another seed ended alike: $(state "$other")"
[ "$(field "$(state "$ours")" seen_total)" -gt 0 ] || fail "the fans saw no fish: $(state "$ours")"

# The rays: per frame the fans' 2 x 2 x (R + 1) queries, and the fish's probes on top.
rays="$(field "$(grep '^RESULT ' <<<"$ours")" rays_per_frame)"
awk -v r="$rays" 'BEGIN { exit !(r >= 124 && r < 124 + 200 * 3) }' || fail "rays per frame: $rays"
rays="$("$bin" --fish 8 --rays 10 --frames 60 | grep '^RESULT ' | sed 's/.*rays_per_frame=\([^ ]*\).*/\1/')"
awk -v r="$rays" 'BEGIN { exit !(r >= 44 && r < 44 + 8 * 3) }' || fail "rays per frame with --rays 10: $rays"

alloc="$(field " $(sed -n 1p <<<"$ours")" after_first_second)"
[ "$alloc" = 0 ] || fail "the engine run allocated $alloc times after its first second"

# Bad arguments are refused by name, with exit code 2.
for args in "--fish 0" "--fish x" "--frames" "--rays -1" "--seed -3" "--bogus"; do
  # shellcheck disable=SC2086
  err="$("$bin" $args 2>&1 >/dev/null)"
  code=$?
  [ $code -eq 2 ] || fail "'$args' exited $code, not 2"
  first="${args%% *}"
  grep -q -- "$first" <<<"$err" || fail "'$args': the message does not name $first: $err"
done
"$bin" --help | grep -q -- "--floor" || fail "--help does not describe --floor"
echo "peer workload: ok ($(state "$ours"))"
