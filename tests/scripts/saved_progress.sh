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
[[ -n "${KEEP:-}" ]] && trap - EXIT && echo "keeping $root"
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Root reads and writes whatever it likes: the permission cases run as an unprivileged user.
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || fail "running as root needs setpriv for the permission cases"
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
  # The checkout may sit where that user cannot look (root's own home on a fresh machine), so the
  # game reads a copy of its content the user can.
  cp -r "$(cd "$(dirname "$0")/../.." && pwd)/content" "$root/content"
  chmod -R a+rX "$root/content"
  export TIDECATCH_CONTENT_DIR="$root/content"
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
# The sanitizers' runtime opens files of its own while the game runs, and reports its own
# failure to do so as an error; the store's unit test covers this case there (in a child with
# the limit just above what is open).
if [[ -n "${ASAN_OPTIONS:-}${UBSAN_OPTIONS:-}" ]]; then
  echo "saved progress: the too-few-descriptors case is skipped: a sanitized game needs descriptors for the sanitizers"
  for k in "${!unusable[@]}"; do [[ "${unusable[$k]}" == "too few descriptors|"* ]] && unset "unusable[$k]"; done
fi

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

# Another program takes the write lock while the game plays: frames go on (the queue waits, not
# the game), the notice is logged, and the run ends with the count and exit code 5.
d="$root/busy-play"
mkdir -p "$d"
"$bin" prefs set Grade 3 --data-dir "$d" >/dev/null || fail "busy in play: could not save the grade"
mkfifo "$root/busy-play.fifo"
# The game opens its store, then waits for its script while the other program takes the lock.
"$bin" --headless --frames 2400 --data-dir "$d" --input "$root/busy-play.fifo" --dump-state \
  >"$root/busy-play.json" 2>"$root/busy-play.err" &
pid=$!
for _ in $(seq 200); do [[ -e "$d/progress.db-wal" ]] && break; sleep 0.05; done
hold_write_lock "$d/progress.db"
cat "$(dirname "$0")/play/sea_trip.txt" >"$root/busy-play.fifo"
wait "$pid"
rc=$?
release_write_lock
[[ $rc -eq 5 ]] || fail "busy in play: exited $rc, not 5: $(tail -3 "$root/busy-play.err")"
grep -q "Notice: Progress is not being saved: database is locked" "$root/busy-play.err" ||
  fail "busy in play: no notice: $(grep -a Notice "$root/busy-play.err")"
grep -qE "tidecatch: [0-9]+ writes to saved progress failed \(database is locked\)" "$root/busy-play.err" ||
  fail "busy in play: no summary line"
[[ "$(jq .unsaved "$root/busy-play.json")" -gt 0 ]] || fail "busy in play: the dump claims all is saved"
[[ "$("$bin" prefs get Grade --data-dir "$d")" == 3 ]] || fail "busy in play: the store changed"

# --- Writes that fail during play -----------------------------------------------------------------
# The data folder on a small disk of its own, in a mount namespace of its own: root mounts
# there directly, another user through a user namespace where the machine allows one.
small_disk() {
  if [[ $(id -u) -eq 0 ]]; then unshare -m -- bash -c "$1"
  else unshare -rm -- bash -c "$1"; fi
}
if ! small_disk "mount -t tmpfs -o size=64k tmpfs '$root'" 2>/dev/null; then
  echo "saved progress: the full-disk cases are skipped: this machine lets the test mount no small disk"
else
  script="$(cd "$(dirname "$0")" && pwd)/play/sea_trip.txt"
  # A disk that fills while the game plays and stays full: the game plays on, says so once, keeps
  # the values in memory, and ends with exit code 5 and the count; the store holds the old values.
  d="$root/full"
  mkdir -p "$d"
  small_disk "
    set -u
    mount -t tmpfs -o size=512k tmpfs '$d' || exit 90
    '$bin' prefs set Grade 3 --data-dir '$d' >/dev/null || exit 91
    mkfifo '$root/full.fifo'
    # The game opens its store, then waits for its script while the disk fills.
    '$bin' --headless --frames 1200 --data-dir '$d' --input '$root/full.fifo' --dump-state \
      >'$root/full.json' 2>'$root/full.err' &
    pid=\$!
    for _ in \$(seq 200); do [[ -e '$d/progress.db-wal' ]] && break; sleep 0.05; done
    dd if=/dev/zero of='$d/filler' bs=4k >/dev/null 2>&1
    cat '$script' >'$root/full.fifo'
    wait \$pid
    echo \$? >'$root/full.rc'
    '$bin' prefs list --data-dir '$d' >'$root/full.list' 2>&1
    rm '$d/filler'
    '$bin' --headless --frames 10 --data-dir '$d' >/dev/null 2>'$root/full.next' || exit 92
  " || fail "full disk: the setup failed ($?)"
  [[ "$(cat "$root/full.rc")" == 5 ]] || fail "full disk: exited $(cat "$root/full.rc"), not 5: $(tail -3 "$root/full.err")"
  [[ $(grep -c "Notice: Progress is not being saved: database or disk is full" "$root/full.err") -eq 1 ]] ||
    fail "full disk: not one notice: $(grep -a Notice "$root/full.err" | head -3)"
  [[ $(grep -c "cannot save" "$root/full.err") -le 2 ]] || fail "full disk: a log line a write"
  grep -qE "tidecatch: [0-9]+ writes to saved progress failed \(database or disk is full\); [0-9]+ writes are not on disk" \
    "$root/full.err" || fail "full disk: no summary line: $(tail -3 "$root/full.err")"
  [[ "$(jq .unsaved "$root/full.json")" -gt 0 ]] || fail "full disk: the dump claims everything is saved"
  grep -q "^Grade	int	3" "$root/full.list" || fail "full disk: the store lost its grade: $(cat "$root/full.list")"
  [[ ! -s "$root/full.next" ]] || grep -qv "damaged" "$root/full.next" || fail "full disk: the next start took the store for damaged"

  # Space comes back during play: the waiting writes go down in order, the notice goes, and the
  # store ends with what the game holds.
  d="$root/back"
  mkdir -p "$d"
  small_disk "
    set -u
    mount -t tmpfs -o size=512k tmpfs '$d' || exit 90
    '$bin' prefs set Grade 3 --data-dir '$d' >/dev/null || exit 91
    '$bin' --headless --frames 100000000 --data-dir '$d' --input '$script' --dump-state \
      >'$root/back.json' 2>'$root/back.err' &
    pid=\$!
    for _ in \$(seq 200); do [[ -e '$d/progress.db-wal' ]] && break; sleep 0.05; done
    dd if=/dev/zero of='$d/filler' bs=4k >/dev/null 2>&1
    for _ in \$(seq 200); do grep -q 'cannot save' '$root/back.err' && break; sleep 0.05; done
    sleep 0.3
    rm '$d/filler'
    for _ in \$(seq 200); do grep -q 'saving again' '$root/back.err' && break; sleep 0.05; done
    kill -TERM \$pid
    wait \$pid
    echo \$? >'$root/back.rc'
    '$bin' --headless --frames 1 --data-dir '$d' --dump-state >'$root/back.next.json' 2>/dev/null
  " || fail "space back: the setup failed ($?)"
  [[ "$(cat "$root/back.rc")" == 143 ]] || fail "space back: exited $(cat "$root/back.rc"): $(tail -3 "$root/back.err")"
  grep -q "Notice: Progress is not being saved: database or disk is full" "$root/back.err" ||
    fail "space back: no notice while the disk was full"
  grep -q "Notice: progress is being saved again" "$root/back.err" || fail "space back: the notice stayed"
  grep -qE "writes to saved progress failed \(database or disk is full\); all of them were written again later" \
    "$root/back.err" || fail "space back: no summary line: $(grep -a tidecatch: "$root/back.err")"
  [[ "$(jq .unsaved "$root/back.json")" == 0 ]] || fail "space back: the dump says some writes are not saved"
  for field in .gold .exp .grade '.maps["101"].cargo' '.maps["101"].lastPos'; do
    want="$(jq -c "$field" "$root/back.json")"
    got="$(jq -c "$field" "$root/back.next.json")"
    [[ "$got" == "$want" ]] || fail "space back: $field is $got on disk, $want in the game"
  done
fi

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

# --- The command line ----------------------------------------------------------------------------
# An empty folder name (an unset variable) must never mean the player's real folder.
home="$root/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME="" "$bin" prefs set Grade 7 >/dev/null || fail "could not save in the default folder"
unreadable="$root/unreadable.txt"
echo "frame 1 tap Root/btnUpgrade" >"$unreadable"
chmod 000 "$unreadable"
big="$root/big.txt"
head -c $((5 * 1024 * 1024)) /dev/zero | tr '\0' '#' >"$big"
# name | arguments ('' is an empty one) | words the error must hold
wrong=(
  "empty data folder|prefs delete-all --yes --data-dir ''|--data-dir needs a folder"
  "empty data folder for a game|--headless --frames 10 --data-dir ''|--data-dir needs a folder"
  "empty content folder|--headless --frames 10 --memory-store --content-dir ''|--content-dir needs a folder"
  "input script that is a folder|--headless --frames 10 --memory-store --input $root|is a folder, not a file"
  "input script that never ends|--headless --frames 10 --memory-store --input /dev/zero|is larger than 4 MiB"
  "input script too large|--headless --frames 10 --memory-store --input $big|is larger than 4 MiB"
  "map not in the map table|prefs set Boat_999_Capacity_Lv 4 --data-dir $root/keys|not a key the game reads"
  "kind not in the enumeration|prefs set Boat_101_Capcity_Lv 4 --data-dir $root/keys|not a key the game reads"
  "delete-all without a yes|prefs delete-all --data-dir $root/keys|needs --yes"
)
[[ $(id -u) -eq 0 ]] || wrong+=("unreadable input script|--headless --frames 10 --memory-store --input $unreadable|Permission denied")
for entry in "${wrong[@]}"; do
  IFS='|' read -r name args words <<<"$entry"
  read -ra argv <<<"$args"
  for k in "${!argv[@]}"; do [[ "${argv[$k]}" == "''" ]] && argv[$k]=""; done
  HOME="$home" XDG_DATA_HOME="" "$bin" "${argv[@]}" </dev/null >/dev/null 2>"$root/wrong.err"
  rc=$?
  [[ $rc -eq 2 ]] || fail "$name: exited $rc, not 2: $(head -3 "$root/wrong.err")"
  grep -qF -- "$words" "$root/wrong.err" || fail "$name: said $(head -3 "$root/wrong.err")"
done
if [[ $(id -u) -eq 0 ]]; then
  as_user "$bin" --headless --frames 10 --memory-store --input "$unreadable" >/dev/null 2>"$root/wrong.err"
  rc=$?
  [[ $rc -eq 2 ]] && grep -qF "Permission denied" "$root/wrong.err" ||
    fail "unreadable input script: exited $rc: $(head -3 "$root/wrong.err")"
fi
[[ "$(HOME="$home" XDG_DATA_HOME="" "$bin" prefs get Grade)" == 7 ]] ||
  fail "the default folder's progress was touched"
"$bin" prefs set Boat_101_Capacity_Lv 4 --data-dir "$root/keys" >/dev/null || fail "a real level was refused"
"$bin" prefs keys | grep -qx "Farm_101_Income_Lv" || fail "prefs keys does not list Farm_101_Income_Lv"

echo "saved progress: ok"
