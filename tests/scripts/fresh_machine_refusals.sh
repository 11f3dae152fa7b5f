#!/usr/bin/env bash
# scripts/fresh-machine refuses what it cannot do with a message and a non-zero exit, before it
# makes or mounts anything (making a real root is what CI does with it).
set -u
src="$(cd "$(dirname "$0")/../.." && pwd)"
fm="$src/scripts/fresh-machine"
fail() { echo "FAIL: $*"; exit 1; }

check() {  # expected words, then the command
  local want="$1"
  shift
  local err rc
  err="$("$@" 2>&1 >/dev/null)"
  rc=$?
  [ $rc -ne 0 ] || fail "'$*' exited 0"
  grep -qF -- "$want" <<<"$err" || fail "'$*' did not say '$want': $err"
}

check "no command given" bash "$fm"
check "unknown option --frobnicate" bash "$fm" --frobnicate true
check "--bring /no/such/file: no such file" bash "$fm" --bring /no/such/file true
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: no setpriv to drop root rights"; exit 0; }
  # A copy the unprivileged user can read: the clone may sit in root's own home.
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  mkdir "$tmp/scripts" && cp "$fm" "$tmp/scripts/" && chmod -R a+rX "$tmp"
  check "this needs root rights" \
    setpriv --reuid=65534 --regid=65534 --clear-groups bash "$tmp/scripts/fresh-machine" true
else
  check "this needs root rights" bash "$fm" true
fi
echo "fresh-machine refusals: ok"
