#!/usr/bin/env bash
# The game as a desktop installs it: the layout `cmake --install` makes, the validators a
# software centre runs, the manual page against --help, and the installed program playing from
# any folder with its content found beside it.
set -u
bin="$1"
build="$(cd "$(dirname "$bin")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
id=org.tidecatch.Tidecatch
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "install: $(cat "$tmp/install.log")"
for f in bin/tidecatch share/tidecatch/refdata/map.tsv share/tidecatch/settings.json \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/tidecatch.6.gz \
  share/icons/hicolor/scalable/apps/$id.svg share/doc/tidecatch/copyright; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
for size in 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $png is not ${size}x${size}"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q '^Categories=.*Game;' "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not in Game"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/as.log")"
version="$("$bin" --version | awk '{print $2}')"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata's release is not $version"

# Every option and command word of --help is in the manual page, and the page names no option
# the program does not have.
words() { grep -oE -- '--[a-z][a-z-]*|\b(balance|soak|prefs|check-content|delete-all)\b' | sort -u; }
"$bin" --help | words >"$tmp/help.words"
zcat "$prefix/share/man/man6/tidecatch.6.gz" | sed 's/\\-/-/g' | words >"$tmp/man.words"
diff "$tmp/help.words" "$tmp/man.words" >"$tmp/words.diff" ||
  fail "manual page and --help differ (< only in --help, > only in the page): $(cat "$tmp/words.diff")"
grep -qi "tidecatch $version" <(zcat "$prefix/share/man/man6/tidecatch.6.gz") || fail "the page's version"

# Installed, the program plays from any folder with nothing pointing it at its content.
installed="$prefix/bin/tidecatch"
run() { (cd / && env -u TIDECATCH_CONTENT_DIR HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$installed" "$@"); }
out="$(run check-content 2>&1)" || fail "installed check-content: $out"
grep -qF "($prefix/share/tidecatch)" <<<"$out" || fail "installed game read other content: $out"
run --headless --frames 30 >/dev/null 2>&1 || fail "installed headless run"
[ -f "$tmp/xdg/tidecatch/progress.db" ] || fail "progress not in \$XDG_DATA_HOME/tidecatch"

# A content folder that cannot be used is refused before the progress is opened.
run prefs set Grade 3 >/dev/null 2>&1 || fail "prefs set"
mkdir -p "$tmp/empty"
for bad in "--content-dir $tmp/none" "--content-dir $tmp/empty" "env:$tmp/none" "env:$tmp/empty"; do
  if [[ $bad == env:* ]]; then
    err="$(cd / && HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" TIDECATCH_CONTENT_DIR="${bad#env:}" \
      "$installed" --headless --frames 5 2>&1)"
    rc=$?
    dir="${bad#env:}"
  else
    # shellcheck disable=SC2086 # the case is two words on purpose
    err="$(run $bad --headless --frames 5 2>&1)"
    rc=$?
    dir="${bad#--content-dir }"
  fi
  [ $rc -eq 2 ] || fail "$bad: exit $rc, not 2"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$bad: more than one line: $err"
  grep -qF "\"$dir\"" <<<"$err" || fail "$bad: the folder is not named: $err"
  grep -qE "does not exist|refdata/map.tsv is missing" <<<"$err" || fail "$bad: no reason: $err"
done
[ "$(run prefs get Grade 2>/dev/null)" = "3" ] || fail "the progress changed"
[ -z "$(ls "$tmp/xdg/tidecatch" | grep damaged)" ] || fail "the progress was moved aside"
echo "install layout: ok"
