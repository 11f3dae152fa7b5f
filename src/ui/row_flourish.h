#pragma once
// A list row celebrating the level just bought: it punches out and back, its background flashes
// warm and fades to its own colour, and the new level rolls up into place from below.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RowFlourish : public engine::Component {
 public:
  float length = 0.5f;  // seconds
  engine::Color flashColor{1.0f, 0.95f, 0.62f, 1};

  void Play();
  void Update() override;
  bool Playing() const { return playing_; }

 private:
  void Bind();
  void Apply(float t);

  engine::Image* bg_ = nullptr;
  engine::Text* level_ = nullptr;
  engine::Color bgColor_;
  engine::Color levelColor_;
  engine::Vec3 levelPos_;
  float clock_ = 0;
  bool bound_ = false;
  bool playing_ = false;
};
