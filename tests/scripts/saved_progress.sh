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

echo "saved progress: ok"
