#!/usr/bin/env bash
# Game code reaches libraries only through the engine: no backend or third-party header may be
# included outside the engine's backends (JSON aside), and the engine's own headers stay clean.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root/src" || exit 1
third_party='#include *[<"](SDL|SDL2/|GL/|GLES|EGL/|epoxy/|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|Recast|Detour|recastnavigation/|DetourCrowd|sqlite3|ft2build|freetype/|fontconfig/|spdlog/|fmt/|tweeny/|glm/|stb_|stb/)'
fail=0
game_hits=$(grep -rnE "$third_party|#include *\"platform/backends/" core tables model world ui app 2>/dev/null)
if [ -n "$game_hits" ]; then
  echo "Game code includes a backend or third-party header:"
  echo "$game_hits"
  fail=1
fi
engine_hits=$(grep -rnE "$third_party" --include='*.h' platform | grep -v '^platform/backends/')
if [ -n "$engine_hits" ]; then
  echo "An engine header outside the backends includes a third-party header:"
  echo "$engine_hits"
  fail=1
fi
[ $fail -eq 0 ] && echo "layering: clean"
exit $fail
