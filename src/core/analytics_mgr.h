#pragma once
// The game's way to the analytics service. Until the app sets one, every call does nothing, so
// models and tests run without analytics.
#include <string_view>

#include "platform/services/analytics.h"

class AnalyticsMgr {
 public:
  // Not owned; the app keeps the service alive for the whole run. nullptr switches it off.
  static void Set(engine::IAnalytics* service);
  static engine::IAnalytics* Get();

  static void Initialize();
  static void DesignEvent(std::string_view eventName);
  static void AdEvent(const engine::AdEventInfo& event);
};
