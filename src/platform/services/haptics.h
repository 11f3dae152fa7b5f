#pragma once
// One light, short vibration. The null backend only counts, so tests can see that it was asked.
namespace engine {

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void LightImpact() = 0;
};

class CountingHaptics : public IHaptics {
 public:
  void LightImpact() override { ++impacts; }
  int impacts = 0;
};

}  // namespace engine
