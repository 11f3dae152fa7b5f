#!/usr/bin/env bash
# The content that our scripts generate is what they generate now: each generator run again, in
# a copy of the tree, writes exactly the files that are checked in. A hand edit of a generated
# file (which the next run of its script would silently undo) or a script changed without
# being run again fails here, naming the files that differ.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v python3 >/dev/null || { echo "generated_content: python3 is missing (scripts/install-deps)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp -r "$root/content" "$root/tools" "$work/"
cp "$root/scripts/gen-sea-prefabs" "$work/scripts/"
fail=0
for generator in tools/make_art.py tools/make_window_templates.py scripts/gen-sea-prefabs \
                 tools/make_sounds.py tools/make_ui_atlas.py; do
  if ! (cd "$work" && python3 "$generator" >"$work/out.txt" 2>&1); then
    echo "generated_content: $generator failed:"
    cat "$work/out.txt"
    fail=1
  fi
done
changed=$(diff -rq "$root/content" "$work/content")
if [ -n "$changed" ]; then
  echo "generated_content: these files differ from what their generators write now (run the"
  echo "generator and commit its output, or make the edit in the generator):"
  echo "$changed"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "generated_content: every generated file is as its generator writes it"
exit "$fail"
