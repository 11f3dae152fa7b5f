#pragma once
// The moment of a new grade: a gold banner ("Level up!" over the new grade) pops in at the top
// of the screen with a burst of confetti and a fanfare, and is gone in under two seconds. It
// never takes a touch, so play goes on under it.
#include <vector>

#include "core/send.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

class GradeBanner : public engine::Component {
 public:
  float showTime = 1.8f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the show for a grade reached (what a grade rise sends it).
  void Show(int grade);
  bool Showing() const { return showing_; }
  // The confetti pieces still visible.
  int ConfettiInFlight() const;

 private:
  void OnGrade(const SendArgs& args);
  void Hide();

  struct Piece {
    engine::Node* node = nullptr;
    engine::Image* image = nullptr;
    engine::Vec2 velocity;
    float spin = 0;
  };
  engine::Node* banner_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
  engine::Text* txtGrade_ = nullptr;
  std::vector<Piece> confetti_;
  float clock_ = 0;
  bool showing_ = false;
  bool listening_ = false;
};
