#pragma once
// The takings of a sale at home: while the catch is unloaded a gold total floats over the
// island and counts up to what the fish fetched, with a clink for each; a moment after the last
// fish it fades away, and the next sale starts from nothing.
#include "platform/scene/component.h"

namespace engine {
class TextMesh;
}

class SaleTally : public engine::Component {
 public:
  // Seconds the shown total takes to catch up with the takings, and how long it stays after.
  float countTime = 0.5f;
  float holdTime = 1.6f;

  void Awake() override;
  void Update() override;

  // One fish sold for this much.
  void Add(double price);
  double Total() const { return total_; }
  double Shown() const { return shown_; }
  bool Visible() const;

 private:
  engine::TextMesh* label_ = nullptr;
  double total_ = 0;
  double shown_ = 0;
  double written_ = -1;
  double rate_ = 0;
  float idle_ = 0;
  bool active_ = false;
};
