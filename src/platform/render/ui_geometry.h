#pragma once
// The visible part of an interface quad once its fill amount is applied, as a triangle fan in
// the quad's own fractions (0,0 bottom-left, 1,1 top-right). Radial fills work in these
// fractions, so a wide bar fills its corners at the same amounts a square icon does.
#include <vector>

#include "platform/gui/draw_list.h"
#include "platform/math/vec.h"

namespace engine {

// The fan's first point is its centre; every later pair with it makes a triangle. Empty when
// nothing of the quad shows.
std::vector<Vec2> UiFillFan(const UiQuad& quad);

// Maps a fraction of the quad to its place and its texture coordinate (mesh convention: v down
// from the picture's top).
Vec2 UiQuadPoint(const UiQuad& quad, Vec2 fraction);
Vec2 UiQuadUv(const UiQuad& quad, Vec2 fraction);

}  // namespace engine
