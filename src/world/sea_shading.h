#pragma once
// The colour of the sea by its depth: light turquoise shallows around every island and rock,
// the bright sea blue of open water near home, deepening to the north where the rich water is,
// with a faint mottling so open water never reads as one flat sheet. Builds the sea's grid once
// with those colours in its corners; the sea shader moves it with the waves.
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Mesh;
}

class SeaShading : public engine::Component {
 public:
  // Square cells, in world units; the grid covers the size of the renderer's primitive.
  float cellSize = 2.5f;
  engine::Color shallowColor{0.42f, 0.85f, 0.87f, 1};
  engine::Color openColor{0.18f, 0.61f, 0.79f, 1};
  engine::Color deepColor{0.1f, 0.4f, 0.66f, 1};
  // How far from a shore the shallows reach.
  float shallowWidth = 9;
  // World z from where the open sea deepens, and where it is deepest.
  float deepStart = 40;
  float deepEnd = 260;
  // Brightness share of the mottling (0 for none).
  float mottle = 0.06f;
  // Shores the shallows surround: x, z and radius of each island and rock.
  std::vector<engine::Vec3> shores;

  void Start() override;
  // The colour of the sea at a world point (x, z).
  engine::Color ColorAt(float x, float z) const;
  // The shaded grid, centred on the node, of the given extents.
  engine::Mesh Build(float sizeX, float sizeZ) const;
};
