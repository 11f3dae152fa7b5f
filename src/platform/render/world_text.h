#pragma once
// Things drawn on top of mesh renderers: text labels standing in the world and the outline
// highlight of an object's meshes.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

// A line or a few of text in the node's own x-y plane, read from the node's -z side (a camera
// looking along the node's forward reads it left to right). The node's rotation is the way it
// faces; nothing turns it to the camera.
class TextMesh : public Component {
 public:
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  std::string text;
  // Font size in world units (the distance from one baseline to the next is a little more).
  float size = 1;
  Color color{1, 1, 1, 1};
  Anchor anchor = Anchor::MiddleCenter;
  // A copy of the text in this colour just below and to the right of it, drawn first, so light
  // letters still read over light water. Alpha 0 draws none.
  Color shadow{0, 0, 0, 0};
};

// While enabled, every mesh of the object and of its children is drawn with a solid rim.
class Outlinable : public Component {
 public:
  Color color{1, 0.85f, 0.2f, 1};
  float width = 0.06f;  // world units
};

// The enabled outline over a node: its own or the nearest one above it; null when none.
const Outlinable* OutlineOver(const Node& node);

}  // namespace engine
