/*
 * Passes app events to the social SDK once it reports itself initialised, and until then holds
 * them in two queues, one for bare names and one for events with parameters. The completion
 * callback that Init hands to the SDK activates the app and empties both queues, bare names first,
 * so the order between the two kinds is not kept.
 */
#include "core/social_mgr.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"

engine::ISocialService* SocialMgr::Sdk() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().Get<engine::ISocialService>()
                                      : nullptr;
}

void SocialMgr::Init() {
  engine::ISocialService* sdk = Sdk();
  if (!sdk) {
    engine::Log::Error("Social SDK is missing; app events stay queued");
    return;
  }
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    return;
  }
  // The second callback freezes game time while the game is hidden. On return the scale becomes 1,
  // whatever it was before.
  sdk->Init([this] { OnInitComplete(); },
            [](bool gameShown) { engine::Time::SetTimeScale(gameShown ? 1.0f : 0.0f); });
}

void SocialMgr::OnInitComplete() {
  engine::ISocialService* sdk = Sdk();
  if (!sdk || !sdk->IsInitialized()) {
    engine::Log::Error("Failed to Initialize the Social SDK");
    return;
  }
  sdk->ActivateApp();
  // Each queue is moved into a local and cleared before sending, so an event queued meanwhile
  // cannot disturb the loop.
  std::vector<std::string> simple = std::move(storedEvent);
  storedEvent.clear();
  for (const std::string& name : simple) sdk->LogAppEvent(name, nullptr);
  auto complex = std::move(storedComplexEvent);
  storedComplexEvent.clear();
  for (auto& [name, params] : complex) sdk->LogAppEvent(name, &params);
}

void SocialMgr::LogSocialEvent(const std::string& eventName, const std::optional<std::string>& obj,
                               const std::optional<std::string>& param) {
  if (obj && param) {
    EventParams p{{*param, *obj}};
    TrackEvent(eventName, &p);
  } else {
    TrackEvent(eventName, nullptr);
  }
}

void SocialMgr::TrackEvent(const std::string& eventName, const EventParams* eventParam) {
  engine::ISocialService* sdk = Sdk();
  if (sdk && sdk->IsInitialized()) {
    sdk->LogAppEvent(eventName, eventParam);
  } else if (!eventParam) {
    storedEvent.push_back(eventName);
  } else {
    // The parameters are copied because eventParam points at a local of LogSocialEvent, which is
    // gone when the queue is sent.
    storedComplexEvent.emplace_back(eventName, *eventParam);
  }
}
