/*
 * Passes analytics calls on to one shared service pointer, tested before each forwarded call, so
 * the service can be set, replaced or removed between calls.
 */
#include "core/analytics_mgr.h"

namespace {
engine::IAnalytics* g_service = nullptr;
}

void AnalyticsMgr::Set(engine::IAnalytics* service) {
  g_service = service;
}

engine::IAnalytics* AnalyticsMgr::Get() {
  return g_service;
}

void AnalyticsMgr::Initialize() {
  if (g_service) g_service->Initialize();
}

void AnalyticsMgr::DesignEvent(std::string_view eventName) {
  if (g_service) g_service->DesignEvent(eventName);
}

void AnalyticsMgr::AdEvent(const engine::AdEventInfo& event) {
  if (g_service) g_service->AdEvent(event);
}
