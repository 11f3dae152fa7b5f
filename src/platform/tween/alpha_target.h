#pragma once
// Something whose opacity a fade can drive: a UI group's alpha, a material's colour alpha.
// A target tells running fades when it goes away, so a fade never writes to a dead object,
// whoever owned it.
#include <memory>

namespace engine {

class AlphaTarget {
 public:
  AlphaTarget() : life_(std::make_shared<char>(0)) {}
  // A copy is a different target: fades of the original do not follow it.
  AlphaTarget(const AlphaTarget&) : AlphaTarget() {}
  AlphaTarget& operator=(const AlphaTarget&) { return *this; }
  virtual ~AlphaTarget() = default;

  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

  // Expires when this target is destroyed.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace engine
