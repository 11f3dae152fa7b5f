#pragma once
// Owns and advances the running tweens of one engine, in the loop's tween phase (after the
// components' frame update and the routines).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system.h"
#include "platform/scene/handle.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine {

class Engine;

class TweenSystem : public System {
 public:
  // Reads the start value when the tween starts, then writes eased progress (0 to 1, beyond for
  // overshooting curves), and at the end the exact target.
  class Driver {
   public:
    virtual ~Driver() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
    virtual void End() = 0;
  };
  // What a tween lives and dies with; empty parts are not checked.
  struct Link {
    ObjectHandle object;
    uint64_t componentId = 0;
    std::weak_ptr<const void> token;
    bool hasToken = false;
  };

  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current engine's tween system, or null when none is installed.
  static TweenSystem* Current();

  int Order() const override { return 100; }
  void OnFrameUpdate(float dt, float unscaledDt) override { Advance(dt, unscaledDt); }
  void Advance(float dt, float unscaledDt);

  TweenHandle Start(std::unique_ptr<Driver> driver, float duration, Link link);
  int Count() const;
  int KillLinkedTo(ObjectHandle object, bool complete);
  int KillAll(bool complete);

  // Handle operations; an unknown id is a finished tween.
  bool IsRunning(uint64_t id) const;
  bool IsPlaying(uint64_t id) const;
  void SetEase(uint64_t id, Ease ease);
  void SetDelay(uint64_t id, float seconds);
  void SetUnscaled(uint64_t id, bool unscaled);
  void SetOnComplete(uint64_t id, std::function<void()> action);
  void AddObjectLink(uint64_t id, ObjectHandle object);
  void AddComponentLink(uint64_t id, uint64_t componentId);
  void Kill(uint64_t id, bool complete);
  float Duration(uint64_t id) const;
  float Elapsed(uint64_t id) const;

 private:
  struct Record {
    uint64_t id = 0;
    std::unique_ptr<Driver> driver;
    Link link;
    std::vector<ObjectHandle> extraObjects;
    std::vector<uint64_t> extraComponents;
    std::function<void()> onComplete;
    float duration = 0;
    float delay = 0;
    double waited = 0;
    double elapsed = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool started = false;
    bool dead = false;
  };
  Record* Find(uint64_t id) const;
  bool Alive(const Record& r) const;
  // Jumps to the end, retires the record and runs its completion.
  void Finish(Record& r);
  void Retire(Record& r);
  void RunCompletion(std::function<void()>& action, uint64_t id);
  void Compact();

  Engine& engine_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<std::unique_ptr<Record>> spare_;
  uint64_t nextId_ = 1;
  int advancing_ = 0;
  size_t retired_ = 0;
};

// Provides the tween system to the engine and adds it to the loop (once; later calls return the
// installed one).
TweenSystem& InstallTweenSystem(Engine& engine);

}  // namespace engine
