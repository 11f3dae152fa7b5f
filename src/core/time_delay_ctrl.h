#pragma once
// Delayed callbacks on reusable timers, advanced with the frame time.
#include <functional>
#include <memory>
#include <vector>

#include "core/scene_singleton.h"

class TimeDelayProxy {
 public:
  float curTime = 0;
  float maxTime = 0;
  std::function<void()> action;

  void SetData(float _time, std::function<void()> _action);
  void m_Update();
  void Stop();
  bool IsIdle() const { return !action; }
};

class TimeDelayCtrl : public SceneSingleton<TimeDelayCtrl> {
 public:
  void AddDelay(float time, std::function<void()> action);
  TimeDelayProxy& GetDelay();
  void StopDelay(TimeDelayProxy& delay) { delay.Stop(); }
  void Update() override;
  int TimerCount() const { return static_cast<int>(delayList.size()); }

 private:
  // Timers are never freed, so a proxy reference stays valid for the controller's life.
  std::vector<std::unique_ptr<TimeDelayProxy>> delayList;
};
