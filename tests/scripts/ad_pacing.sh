#!/usr/bin/env bash
# Rewarded-ad loads made to fail from the command line: every retry is logged, at least 1 s
# after the one before, and the game's analytics log records no loaded advert.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$("$bin" --headless --frames 400 --data-dir "$data" --ads-fail 2>&1)" || fail "run exited $?"
grep -qF "【Ads Initialized】" <<<"$out" || fail "the ad handler did not start"
times="$(sed -nE 's/.*: load request [0-9]+ for unit .* at ([0-9.]+) s$/\1/p' <<<"$out")"
n="$(wc -l <<<"$times")"
[ "$n" -ge 5 ] || fail "expected at least 5 load requests in 6.7 s, saw $n"
fails="$(grep -cF "【HandleRewardedAdFailedToLoad event received with message: No fill" <<<"$out")"
[ "$fails" -ge $((n - 1)) ] || fail "$n requests but only $fails failures logged"
awk 'NR > 1 && $1 - prev < 0.999 { printf "requests %.3f and %.3f are too close\n", prev, $1; bad = 1 }
     { prev = $1 } END { exit bad }' <<<"$times" || fail "load requests closer than 1 s"
if grep -q '"ad_Total_Reward_Loaded"' "$data/analytics.jsonl" 2>/dev/null; then
  fail "an advert was reported loaded although every load fails"
fi

# Without the switch the first load is filled and reported to analytics.
"$bin" --headless --frames 120 --data-dir "$data" >/dev/null 2>&1 || fail "second run exited $?"
grep -q '"placement":"ad_Total_Reward_Loaded"' "$data/analytics.jsonl" ||
  fail "no loaded advert in the analytics log"
echo "ad pacing: ok ($n requests)"
