#include "core/time_delay_ctrl.h"

void TimeDelayProxy::SetData(float _time, std::function<void()> _action) {
  curTime = 0;
  maxTime = _time;
  action = std::move(_action);
}

void TimeDelayProxy::m_Update() {
  if (!action) return;
  curTime += engine::Time::DeltaTime();
  if (curTime >= maxTime) {
    // The action stays set while it runs, so delays it adds take other timers.
    auto run = action;
    run();
    action = nullptr;
    curTime = 0;
  }
}

void TimeDelayProxy::Stop() {
  action = nullptr;
  curTime = 0;
}

void TimeDelayCtrl::AddDelay(float time, std::function<void()> action) {
  GetDelay().SetData(time, std::move(action));
}

TimeDelayProxy& TimeDelayCtrl::GetDelay() {
  for (auto& d : delayList)
    if (d->IsIdle()) return *d;
  delayList.push_back(std::make_unique<TimeDelayProxy>());
  return *delayList.back();
}

void TimeDelayCtrl::Update() {
  // Timers added by a callback wait for the next frame.
  size_t n = delayList.size();
  for (size_t i = 0; i < n; ++i) delayList[i]->m_Update();
}
