/*
 * Stands in for the SDK by keeping each activation and event as a line of text and passing overlay
 * changes to the stored visibility callback.
 */
#include "platform/services/social.h"

#include "platform/log/log.h"

namespace engine {

void LocalSocialService::Init(std::function<void()> onComplete,
                              std::function<void(bool)> onVisibility) {
  onVisibility_ = std::move(onVisibility);
  // Set before onComplete runs, so the callback can read the result; it runs after a failed start
  // too.
  initialized_ = !failInit_;
  if (onComplete) onComplete();
}

void LocalSocialService::ActivateApp() {
  recorded_.push_back("activate");
  Log::Info("Social: app activated");
}

void LocalSocialService::LogAppEvent(const std::string& name, const Params* params) {
  std::string line = name;
  if (params)
    for (auto& [k, v] : *params) line += " " + k + "=" + v;
  recorded_.push_back(line);
  Log::Info("Social: event " + line);
}

void LocalSocialService::SetOverlayShown(bool shown) {
  // The overlay being shown means the game is hidden.
  if (onVisibility_) onVisibility_(!shown);
}

}  // namespace engine
