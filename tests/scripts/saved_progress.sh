#!/usr/bin/env bash
# Saved progress the game cannot use, cannot write, or shares with another process: each case
# names the file and the reason, exits with its own code, and leaves the saved values as they
# were (a store that cannot be opened is never renamed, replaced or written).
set -u
bin="$1"
root="$(mktemp -d)"
chmod 755 "$root"
cleanup() {
  chmod -R u+rwX "$root" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Root reads and writes whatever it likes: the permission cases run as an unprivileged user.
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || fail "running as root needs setpriv for the permission cases"
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
else
  as_user() { "$@"; }
fi

# What a folder holds: names, modes, link targets and the bytes of every file (the lock file
# notes who held the folder last, and is left out, as are SQLite's index and an empty log).
snapshot() {
  (cd "$1" && for f in $(ls -A | grep -v "^progress.db.lock$" | sort); do
    # SQLite's index of the log is rebuilt at will, and a reader may leave an empty log.
    [[ "$f" == *-shm || ("$f" == *-wal && ! -s "$f") ]] && continue
    if [[ -L "$f" ]]; then echo "$f -> $(readlink "$f")"
    else echo "$f $(stat -c %a "$f") $(md5sum <"$f" 2>/dev/null || echo unreadable)"; fi
  done) 2>/dev/null
}

# --- A store that cannot be opened -------------------------------------------------------------
# name | how to make the store unusable ($d is the data folder) | how the game is run | reason |
# what looking at it (prefs list, get) gives: the saved grade, or the same error
unusable=(
  "no permission|chmod 000 \$d/progress.db|as_user|Permission denied|error"
  "owned by another user|chmod 600 \$d/progress.db|as_user|Permission denied|error"
  "dangling link|mv \$d/progress.db \$root/moved.db && ln -s /nonexistent-drive/progress.db \$d/progress.db||a link to /nonexistent-drive/progress.db, which does not exist|error"
  "read-only file|chmod 444 \$d/progress.db|as_user|the file is read-only|grade"
  "read-only folder|chmod 666 \$d/progress.db \$d/progress.db.lock && chmod 555 \$d|as_user|the folder is read-only|grade"
  "too few descriptors|:|few_fds|Too many open files|error"
)
few_fds() { (ulimit -n 5 && exec "$@"); }

i=0
for entry in "${unusable[@]}"; do
  IFS='|' read -r name damage runner reason look <<<"$entry"
  i=$((i + 1))
  d="$root/u$i"
  mkdir -p "$d" && chmod 777 "$d"
  "$bin" prefs set Grade 3 --data-dir "$d" >/dev/null || fail "$name: could not save the grade"
  chmod 666 "$d"/progress.db* 2>/dev/null
  eval "$damage" || fail "$name: could not prepare: $damage"
  before="$(snapshot "$d")"
  $runner "$bin" --headless --frames 30 --data-dir "$d" >/dev/null 2>"$root/u$i.err"
  rc=$?
  [[ $rc -eq 3 ]] || fail "$name: headless exited $rc, not 3: $(cat "$root/u$i.err")"
  grep -qF "$d/progress.db" "$root/u$i.err" || fail "$name: the file is not named: $(cat "$root/u$i.err")"
  grep -qF "$reason" "$root/u$i.err" || fail "$name: no '$reason' in: $(cat "$root/u$i.err")"
  for cmd in "list" "get Grade" "set Grade 4"; do
    # shellcheck disable=SC2086
    $runner "$bin" prefs $cmd --data-dir "$d" >"$root/u$i.out" 2>"$root/u$i.prefs"
    rc=$?
    if [[ "$look" == grade && "$cmd" != set* ]]; then
      [[ $rc -eq 0 ]] || fail "$name: prefs $cmd exited $rc: $(cat "$root/u$i.prefs")"
      grep -q "3" "$root/u$i.out" || fail "$name: prefs $cmd shows $(cat "$root/u$i.out")"
      continue
    fi
    [[ $rc -eq 3 ]] || fail "$name: prefs $cmd exited $rc, not 3: $(cat "$root/u$i.prefs")"
    grep -qF "$reason" "$root/u$i.prefs" || fail "$name: prefs $cmd said: $(cat "$root/u$i.prefs")"
  done
  [[ "$(snapshot "$d")" == "$before" ]] || fail "$name: the folder changed: $before // $(snapshot "$d")"
  compgen -G "$d/progress.db.damaged-*" >/dev/null && fail "$name: the store was moved aside"
done

# Another program in the middle of a write when the game starts: the game waits its while, says
# so and leaves the store; looking at it still works.
d="$root/busy"
mkdir -p "$d"
"$bin" prefs set Grade 3 --data-dir "$d" >/dev/null || fail "busy: could not save the grade"
# Another program holds a write transaction on the store in $1 until release_write_lock.
hold_write_lock() {
  rm -f "$root/held" "$root/hold"
  mkfifo "$root/hold"
  sqlite3 "$1" <"$root/hold" >/dev/null 2>&1 &
  holder=$!
  exec 7>"$root/hold"
  echo "BEGIN IMMEDIATE; UPDATE prefs SET value = 9 WHERE key = 'Grade';" >&7
  echo ".shell touch $root/held" >&7
  for _ in $(seq 100); do [[ -e "$root/held" ]] && return 0; sleep 0.05; done
  fail "the other program did not take the write lock"
}
release_write_lock() {
  echo "ROLLBACK;" >&7
  exec 7>&-
  wait "$holder"
}

hold_write_lock "$d/progress.db"
"$bin" --headless --frames 30 --data-dir "$d" >/dev/null 2>"$root/busy.err"
rc=$?
[[ $rc -eq 3 ]] || fail "busy: headless exited $rc, not 3: $(cat "$root/busy.err")"
grep -qF "database is locked" "$root/busy.err" || fail "busy: said $(cat "$root/busy.err")"
[[ "$("$bin" prefs get Grade --data-dir "$d")" == 3 ]] || fail "busy: prefs get does not see 3"
release_write_lock
[[ "$("$bin" prefs get Grade --data-dir "$d")" == 3 ]] || fail "busy: the grade changed"

# --- Two games on one folder, and prefs during play ------------------------------------------
d="$root/two"
mkdir -p "$d"
"$bin" prefs set Gold 100 --data-dir "$d" >/dev/null || fail "two games: could not save gold"
"$bin" --headless --frames 10000000 --seed 3 --input "$(dirname "$0")/play/sea_trip.txt" \
  --data-dir "$d" >/dev/null 2>"$root/first.err" &
first=$!
for _ in $(seq 200); do grep -q "^$first game" "$d/progress.db.lock" 2>/dev/null && break; sleep 0.05; done
grep -q "^$first game" "$d/progress.db.lock" || fail "two games: the first game does not hold the folder"
"$bin" --headless --frames 60 --data-dir "$d" >/dev/null 2>"$root/second.err"
rc=$?
[[ $rc -eq 4 ]] || fail "two games: the second game exited $rc, not 4: $(cat "$root/second.err")"
grep -qF "in use by another Tidecatch game (process $first)" "$root/second.err" ||
  fail "two games: the second game said: $(cat "$root/second.err")"
for cmd in "set Gold 999999" "delete-all --yes"; do
  # shellcheck disable=SC2086
  "$bin" prefs $cmd --data-dir "$d" >/dev/null 2>"$root/prefs.err"
  rc=$?
  [[ $rc -eq 4 ]] || fail "prefs $cmd during play exited $rc, not 4: $(cat "$root/prefs.err")"
  grep -qF "Quit the game first" "$root/prefs.err" || fail "prefs $cmd said: $(cat "$root/prefs.err")"
done
"$bin" prefs get Gold --data-dir "$d" >"$root/gold.txt" 2>&1 || fail "prefs get during play: $(cat "$root/gold.txt")"
"$bin" prefs list --data-dir "$d" >"$root/list.txt" 2>&1 || fail "prefs list during play: $(cat "$root/list.txt")"
kill -TERM "$first"
wait "$first"
rc=$?
[[ $rc -eq 143 ]] || fail "two games: the first game exited $rc after SIGTERM: $(tail -3 "$root/first.err")"
# Only the first game's values are there: not the refused gold, and its last position.
gold="$("$bin" prefs get Gold --data-dir "$d")"
[[ "$gold" != 999999 ]] || fail "two games: the refused write is in the store"
"$bin" prefs set Gold 250 --data-dir "$d" >/dev/null || fail "prefs set after the game quit failed"
[[ "$("$bin" prefs get Gold --data-dir "$d")" == 250 ]] || fail "prefs set after the game did not stick"

# --- Signals end a headless run at the end of a frame, through the quit that saves the boat ------
for signal in TERM INT HUP; do
  d="$root/sig-$signal"
  mkdir -p "$d"
  "$bin" --headless --frames 10000000 --input "$(dirname "$0")/play/sea_trip.txt" --data-dir "$d" \
    --dump-state >"$d.json" 2>"$d.err" &
  pid=$!
  # The script has the boat under way from frame 10, a moment into the run.
  sleep 1.5
  kill -"$signal" "$pid"
  wait "$pid"
  rc=$?
  want=$((128 + $(kill -l "$signal")))
  [[ $rc -eq $want ]] || fail "SIG$signal: the run exited $rc, not $want: $(tail -3 "$d.err")"
  grep -q "Stopped by SIG$signal at the end of frame" "$d.err" || fail "SIG$signal: not logged"
  x="$("$bin" prefs get LastPosX_101 --data-dir "$d")" || fail "SIG$signal: no position saved"
  [[ "$x" != -2 ]] || fail "SIG$signal: the position saved is the start point"
  [[ "$(jq -r '.maps["101"].lastPos.x' "$d.json")" == "$(jq -r '.world.boat.position[0]' "$d.json")" ]] ||
    fail "SIG$signal: the dump's saved position is not where the boat was"
done
"$bin" soak --minutes 30 --seed 1 >/dev/null 2>"$root/soak.err" &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
rc=$?
[[ $rc -eq 130 ]] || fail "soak: exited $rc after SIGINT, not 130: $(tail -3 "$root/soak.err")"
grep -q "soak: stopped by SIGINT" "$root/soak.err" || fail "soak: $(tail -3 "$root/soak.err")"

echo "saved progress: ok"
