#pragma once
// Thin wrapper over the social SDK: starts it and records app events, queueing them until the
// SDK is ready.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "platform/services/social.h"

class SocialMgr : public Singleton<SocialMgr> {
 public:
  using EventParams = engine::ISocialService::Params;

  std::vector<std::string> storedEvent;
  std::vector<std::pair<std::string, EventParams>> storedComplexEvent;

  void Init();
  // With both obj and param given the event carries param = obj; otherwise none.
  void LogSocialEvent(const std::string& eventName, const std::optional<std::string>& obj,
                      const std::optional<std::string>& param);

 private:
  void TrackEvent(const std::string& eventName, const EventParams* eventParam);
  void OnInitComplete();
  static engine::ISocialService* Sdk();
};
