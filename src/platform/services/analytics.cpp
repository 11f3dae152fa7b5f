/*
 * Turns events into JSON lines appended to a file, and sorts recorded events for reading back.
 * Both event methods stamp the time through Now and hand the text to WriteLine, which calls Open
 * each time, so Initialize is optional. The recorder keeps both sorts in one list and tells them
 * apart by a flag.
 */
#include "platform/services/analytics.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/log/log.h"

namespace engine {

std::string_view ToString(AdAction action) {
  switch (action) {
    case AdAction::Loaded:
      return "loaded";
    case AdAction::Clicked:
      return "clicked";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failed_show";
    case AdAction::RewardReceived:
      return "reward_received";
    case AdAction::Closed:
      return "closed";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

std::string_view ToString(AdKind kind) {
  switch (kind) {
    case AdKind::RewardedVideo:
      return "rewarded_video";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Banner:
      return "banner";
  }
  return "unknown";
}

LocalFileAnalytics::LocalFileAnalytics(std::string path, Clock clock)
    : path_(std::move(path)), clock_(std::move(clock)) {}

bool LocalFileAnalytics::Open() {
  if (out_.is_open()) return true;
  // One complaint is enough; the game goes on without analytics.
  if (failed_) return false;
  std::error_code ec;
  const auto parent = std::filesystem::path(path_).parent_path();
  // A bare file name has no parent to create. The error code overload does not throw, and ec goes
  // unread because a missing folder shows up when the open fails.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  out_.open(path_, std::ios::app);
  if (!out_.is_open()) {
    failed_ = true;
    Log::Error("Analytics: cannot open \"" + path_ + "\"; events are dropped");
    return false;
  }
  return true;
}

void LocalFileAnalytics::Initialize() {
  Open();
}

double LocalFileAnalytics::Now() {
  ++counter_;
  // Without a clock the first event gets 1, the second 2. Events dropped because the file would
  // not open take a number too.
  return clock_ ? clock_() : static_cast<double>(counter_);
}

void LocalFileAnalytics::WriteLine(const std::string& line) {
  if (!Open()) return;
  out_ << line << '\n';
  out_.flush();
}

void LocalFileAnalytics::DesignEvent(std::string_view eventName) {
  // The ordered type keeps keys as inserted, so each line starts with "t" and "kind".
  nlohmann::ordered_json j;
  j["t"] = Now();
  j["kind"] = "design";
  j["event"] = std::string(eventName);
  // Event texts carry names from content; replace bad UTF-8 instead of throwing.
  WriteLine(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalFileAnalytics::AdEvent(const AdEventInfo& event) {
  nlohmann::ordered_json j;
  j["t"] = Now();
  j["kind"] = "ad";
  j["action"] = std::string(ToString(event.action));
  j["ad_type"] = std::string(ToString(event.kind));
  j["network"] = event.network;
  j["placement"] = event.placement;
  WriteLine(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<std::string> RecordingAnalytics::DesignEvents() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.design) out.push_back(e.text);
  return out;
}

std::vector<AdEventInfo> RecordingAnalytics::AdEvents() const {
  std::vector<AdEventInfo> out;
  for (const auto& e : events_)
    if (!e.design) out.push_back(e.ad);
  return out;
}

}  // namespace engine
