#pragma once
// How a draw item looks. Small enough to copy per item every frame; a game that shares one
// material between renderers keeps a shared_ptr and copies it in when it builds the list.
#include <memory>

#include "platform/math/vec.h"

namespace engine {

class Texture;

enum class ShaderKind {
  Lit,    // sun and ambient light, the default for models
  Unlit,  // the colour as it is: labels, markers, effects
  Sea,    // a water surface; its mesh is moved by waves in the vertex stage
};

struct Material {
  ShaderKind shader = ShaderKind::Lit;
  Color color{1, 1, 1, 1};
  // Crest colour of the sea; with alpha 0 the sea lightens its own colour instead.
  Color secondary{1, 1, 1, 0};
  // Blended and drawn after every opaque item, far to near.
  bool transparent = false;
  // Both faces drawn: flat discs, ribbons, quads seen from either side.
  bool doubleSided = false;
  // Multiplied with the colour where the mesh has texture coordinates.
  std::shared_ptr<const Texture> texture{};
  // Lower queues draw first. Negative picks the default for the blend mode.
  int renderQueue = -1;

  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;
  // A colour that is not fully opaque blends too, so a fade works on any material.
  bool Blended() const { return transparent || color.a < 0.999f; }
  int Queue() const {
    if (renderQueue >= 0) return renderQueue;
    return Blended() ? kTransparentQueue : kOpaqueQueue;
  }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

Color HexColor(unsigned rgb, float alpha = 1.0f);

}  // namespace engine
