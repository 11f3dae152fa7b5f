#!/usr/bin/env bash
# The same seed and the same input give the same final state hash, run after run; another seed
# gives another one. Both for a scripted trip and for the autopilot.
set -u
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

hash_of() { "$bin" --headless --memory-store --state-hash "$@" 2>/dev/null; }
trip() { hash_of --frames 3600 --input "$here/play/sea_trip.txt" --seed "$1"; }
pilot() { hash_of --autopilot --minutes 2 --seed "$1"; }

a="$(trip 7)" || fail "the trip exited $?"
[[ "$a" =~ ^[0-9a-f]{16}$ ]] || fail "not a hash: '$a'"
b="$(trip 7)"
[ "$a" = "$b" ] || fail "the same trip and seed ended in two states: $a, $b"
c="$(trip 8)"
[ "$a" != "$c" ] || fail "another seed ended in the same state: $a"

p="$(pilot 5)" || fail "the autopilot exited $?"
q="$(pilot 5)"
[ "$p" = "$q" ] || fail "the same autopilot seed ended in two states: $p, $q"
r="$(pilot 6)"
[ "$p" != "$r" ] || fail "another autopilot seed ended in the same state: $p"

# The hash is the dump's: a state that differs in one saved value hashes differently.
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$bin" prefs set Gold 5 --data-dir "$dir" >/dev/null 2>&1
g5="$("$bin" --headless --frames 2 --seed 7 --data-dir "$dir" --state-hash 2>/dev/null)"
"$bin" prefs set Gold 6 --data-dir "$dir" >/dev/null 2>&1
g6="$("$bin" --headless --frames 2 --seed 7 --data-dir "$dir" --state-hash 2>/dev/null)"
[ -n "$g5" ] && [ "$g5" != "$g6" ] || fail "a gold of 5 and of 6 hash alike: $g5"

"$bin" --headless --frames 1 --state-hash --dump-state >/dev/null 2>&1
[ $? -eq 2 ] || fail "--state-hash with --dump-state should exit 2"
"$bin" --state-hash >/dev/null 2>&1; [ $? -eq 2 ] || fail "--state-hash without --headless should exit 2"
echo "state-hash: ok (trip $a, autopilot $p)"
