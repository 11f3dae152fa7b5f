#!/usr/bin/env bash
# The gift button comes up 30 s into the game; tapping it and then "collect" plays the advert
# and credits the gift (240 gold at the starting fishing speed, or 2 fish coins). With adverts
# failing to load, collecting says "AD not ready" and credits nothing.
set -u
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$dir/gift.txt" <<'SCRIPT'
frame 1850 tap Root/Gift/btnGift
frame 1890 tap Win_GiftWindow/Root/btnCollect
SCRIPT
# The progress goes to standard output as JSON, the log to standard error.
run() { "$bin" --headless --frames 1950 --memory-store --seed 3 --input "$dir/gift.txt" \
  --dump-state "$@" >"$dir/state.json" 2>"$dir/log.txt"; }
credited() { jq -r '"\(.gold)/\(.fishCoin)"' "$dir/state.json"; }

run || fail "the run exited $?"
grep -qF "input: tap Root/Gift/btnGift" "$dir/log.txt" || fail "the gift tap is not in the log"
gold="$(jq -r .gold "$dir/state.json")"
fish="$(jq -r .fishCoin "$dir/state.json")"
{ [ "$gold" = 240 ] && [ "$fish" = 0 ]; } || { [ "$gold" = 0 ] && [ "$fish" = 2 ]; } ||
  fail "expected 240 gold or 2 fish coins, got gold $gold and fish coins $fish"
run || fail "the second run exited $?"
[ "$(credited)" = "$gold/$fish" ] || fail "the same seed drew another gift"

run --ads-fail || fail "the failing run exited $?"
grep -qF "Tip: AD not ready" "$dir/log.txt" || fail "no 'AD not ready' tip"
[ "$(credited)" = "0/0" ] || fail "a gift was credited without an advert"
echo "gift by taps: ok (gold $gold, fish coins $fish)"
