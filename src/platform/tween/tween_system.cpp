/*
 * Advances tweens once per frame and keeps their records from creation to reuse. Start appends a
 * Record, Advance takes it through delay, Begin, Apply and Finish, and Retire just marks it dead.
 * Compact later moves dead records to spare_, where Start picks them up again. That removal waits
 * until no Advance is running, because completions and setters can start or kill tweens in the
 * middle of a pass. Handles refer to a tween by id, and Find treats the id of an ended one as
 * unknown.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <exception>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace engine {
namespace {
// Frame times arrive as floats; ten frames of 0.1 s must finish a 1 s tween, not fall short by
// a rounding error and take an eleventh.
constexpr double kTimeSlack = 1e-6;
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().Get<TweenSystem>() : nullptr;
}

TweenSystem& InstallTweenSystem(Engine& engine) {
  if (TweenSystem* existing = engine.Get<TweenSystem>()) return *existing;
  auto system = std::make_unique<TweenSystem>(engine);
  TweenSystem* raw = system.get();
  engine.Provide<TweenSystem>(std::move(system));
  engine.AddSystem(raw);
  return *raw;
}

TweenHandle TweenSystem::Start(std::unique_ptr<Driver> driver, float duration, Link link) {
  std::unique_ptr<Record> r;
  if (spare_.empty()) {
    r = std::make_unique<Record>();
  } else {
    r = std::move(spare_.back());
    spare_.pop_back();
  }
  // Ids only grow, so records_ stays sorted by id for Find.
  r->id = nextId_++;
  r->driver = std::move(driver);
  r->link = std::move(link);
  // A negative or NaN duration becomes 0, and such a tween jumps to its target as soon as its
  // delay is over.
  r->duration = duration > 0 ? duration : 0;
  records_.push_back(std::move(r));
  return TweenHandle(records_.back()->id);
}

void TweenSystem::Advance(float dt, float unscaledDt) {
  // Counts nested calls, so compaction is left to the outermost one and the indexes of a running
  // loop do not shift.
  ++advancing_;
  // Tweens made by a completion in this pass wait for the next frame.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    // This reference survives a Start from a completion: records_ may reallocate, but it holds
    // pointers and the Record itself stays put.
    Record& r = *records_[i];
    if (r.dead) continue;
    if (!Alive(r)) {
      Retire(r);
      continue;
    }
    double step = r.unscaled ? unscaledDt : dt;
    // With a delay of 0.25 s, 0.2 already waited and a 0.1 s frame, waited reaches 0.3 and 0.05 s
    // is left to move the value. The max covers a wait that ended through the slack, slightly
    // short of the delay.
    if (r.waited < r.delay) {
      r.waited += step;
      if (r.waited + kTimeSlack < r.delay) continue;
      // Only the part of the frame past the delay moves the value.
      step = std::max(0.0, r.waited - r.delay);
      r.waited = r.delay;
    }
    if (!r.started) {
      r.started = true;
      r.driver->Begin();
    }
    r.elapsed += step;
    // A duration of 0 ends here on any non-negative step, before the division below. Otherwise 0.5
    // s of 2 s is progress 0.25, which OutQuad turns into 0.4375.
    if (r.elapsed + kTimeSlack >= r.duration) {
      Finish(r);
      continue;
    }
    r.driver->Apply(Evaluate(r.ease, static_cast<float>(r.elapsed / r.duration)));
  }
  --advancing_;
  if (advancing_ == 0) Compact();
}

bool TweenSystem::Alive(const Record& r) const {
  const Scene& scene = engine_.GetScene();
  if (!r.link.object.IsNull() && !scene.Resolve(r.link.object)) return false;
  if (r.link.componentId != 0 && !scene.ResolveComponent(r.link.componentId)) return false;
  if (r.link.hasToken && r.link.token.expired()) return false;
  for (ObjectHandle h : r.extraObjects)
    if (!scene.Resolve(h)) return false;
  for (uint64_t id : r.extraComponents)
    if (!scene.ResolveComponent(id)) return false;
  return true;
}

void TweenSystem::Finish(Record& r) {
  // A kill with completion can arrive during the delay; the driver still gets Begin before End.
  if (!r.started) {
    r.started = true;
    r.driver->Begin();
  }
  r.driver->End();
  r.elapsed = r.duration;
  // Taken out before Retire clears it. Retiring first lets the action see its own tween as
  // finished, so it cannot complete it twice. The id is copied because the action may call
  // KillAll, which outside a pass recycles this record; r must not be used after RunCompletion.
  std::function<void()> action = std::move(r.onComplete);
  uint64_t id = r.id;
  Retire(r);
  RunCompletion(action, id);
}

// The driver is kept until Compact, since the kill may come from its own setter. The early return
// keeps retired_ from counting a record twice, which would make Count too low.
void TweenSystem::Retire(Record& r) {
  if (r.dead) return;
  r.dead = true;
  r.onComplete = nullptr;
  ++retired_;
}

void TweenSystem::RunCompletion(std::function<void()>& action, uint64_t id) {
  if (!action) return;
  // Game completions call into the bus, which throws on a mistyped value; one bad completion
  // must not stop the other tweens of the frame.
  try {
    action();
  } catch (const std::exception& e) {
    Log::Error("Tween " + std::to_string(id) + " completion failed: " + e.what());
  } catch (...) {
    Log::Error("Tween " + std::to_string(id) + " completion failed");
  }
}

void TweenSystem::Compact() {
  if (retired_ == 0) return;
  // Retired records are kept for the next tweens, emptied but with their lists' memory: tweens
  // start and end all the time.
  for (std::unique_ptr<Record>& r : records_) {
    if (!r->dead) continue;
    Record& spare = *r;
    // Retire has already cleared onComplete and Start overwrites id; the other fields are reset
    // here, so a new Record field needs its reset too.
    spare.driver.reset();
    spare.link = Link{};
    spare.extraObjects.clear();
    spare.extraComponents.clear();
    spare.duration = spare.delay = 0;
    spare.waited = spare.elapsed = 0;
    spare.ease = kDefaultEase;
    spare.unscaled = spare.started = spare.dead = false;
    spare_.push_back(std::move(r));
  }
  // The moved-out slots are null now. Erasing them keeps the rest in id order, which Find relies
  // on.
  std::erase(records_, nullptr);
  retired_ = 0;
}

int TweenSystem::Count() const {
  return static_cast<int>(records_.size() - retired_);
}

int TweenSystem::KillLinkedTo(ObjectHandle object, bool complete) {
  // Ids are collected first because a completion can add to records_ and invalidate the loop's
  // iterators. Tweens started by those completions are not killed.
  std::vector<uint64_t> ids;
  for (auto& r : records_)
    if (!r->dead && r->link.object == object) ids.push_back(r->id);
  for (uint64_t id : ids) Kill(id, complete);
  return static_cast<int>(ids.size());
}

int TweenSystem::KillAll(bool complete) {
  std::vector<uint64_t> ids;
  for (auto& r : records_)
    if (!r->dead) ids.push_back(r->id);
  for (uint64_t id : ids) Kill(id, complete);
  if (advancing_ == 0) Compact();
  return static_cast<int>(ids.size());
}

// Among ids 3, 7 and 9, asking for 5 lands on 7, which differs, so the result is null. Ids start
// at 1, so a null handle's 0 never matches.
TweenSystem::Record* TweenSystem::Find(uint64_t id) const {
  auto it =
      std::lower_bound(records_.begin(), records_.end(), id,
                       [](const std::unique_ptr<Record>& r, uint64_t v) { return r->id < v; });
  if (it == records_.end() || (*it)->id != id || (*it)->dead) return nullptr;
  return it->get();
}

bool TweenSystem::IsRunning(uint64_t id) const {
  const Record* r = Find(id);
  return r && Alive(*r);
}

bool TweenSystem::IsPlaying(uint64_t id) const {
  const Record* r = Find(id);
  return r && r->started && Alive(*r);
}

// The new curve applies to the time already elapsed, so a change in mid-run can make the value
// jump.
void TweenSystem::SetEase(uint64_t id, Ease ease) {
  if (Record* r = Find(id)) r->ease = ease;
}

// Ignored once the tween has started. Time already waited still counts: after 0.4 s, a new delay
// of 0.5 leaves 0.1 s.
void TweenSystem::SetDelay(uint64_t id, float seconds) {
  if (Record* r = Find(id); r && !r->started) r->delay = seconds > 0 ? seconds : 0;
}

void TweenSystem::SetUnscaled(uint64_t id, bool unscaled) {
  if (Record* r = Find(id)) r->unscaled = unscaled;
}

void TweenSystem::SetOnComplete(uint64_t id, std::function<void()> action) {
  if (Record* r = Find(id)) r->onComplete = std::move(action);
}

void TweenSystem::AddObjectLink(uint64_t id, ObjectHandle object) {
  if (Record* r = Find(id)) r->extraObjects.push_back(object);
}

void TweenSystem::AddComponentLink(uint64_t id, uint64_t componentId) {
  if (Record* r = Find(id)) r->extraComponents.push_back(componentId);
}

void TweenSystem::Kill(uint64_t id, bool complete) {
  Record* r = Find(id);
  if (!r) return;
  // When a linked owner is gone the setter could write to a destroyed object, so the tween then
  // ends without its final value or completion.
  if (complete && Alive(*r))
    Finish(*r);
  else
    Retire(*r);
}

float TweenSystem::Duration(uint64_t id) const {
  const Record* r = Find(id);
  return r ? r->duration : 0.0f;
}

float TweenSystem::Elapsed(uint64_t id) const {
  const Record* r = Find(id);
  return r ? static_cast<float>(r->elapsed) : 0.0f;
}

}  // namespace engine
