/*
 * Turns load and show calls on an advert into timed work that the frame update settles. A load
 * request gets its answer time and its fill result at once, then waits in loads_ until a later
 * frame delivers the event. A shown advert sits in show_, one at a time, and ends by its reward
 * time, by an early close or by being dropped. Both hold the advert weakly, so the game decides
 * how long it lives.
 */
#include "platform/services/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace engine {

// Hands itself to the network with shared_from_this, so it must be owned by a shared_ptr, as
// CreateRewardedAd arranges. It holds the network by reference and must not load or show after the
// network is gone.
class LocalAdNetwork::Ad final : public IRewardedAd, public std::enable_shared_from_this<Ad> {
 public:
  Ad(LocalAdNetwork& network, std::string unitId) : network_(network), unitId_(std::move(unitId)) {}
  const std::string& UnitId() const override { return unitId_; }
  void LoadAd(const AdRequest&) override { network_.RequestLoad(shared_from_this()); }
  void Show() override { network_.RequestShow(shared_from_this()); }
  bool IsLoaded() const override { return loaded; }

  bool loaded = false;

 private:
  LocalAdNetwork& network_;
  std::string unitId_;
};

namespace {

// Both limits are inclusive, and out changes only on a good value: a fillRate of 1.5 is logged and
// leaves 1.0 in place.
void ReadNumber(const nlohmann::json& j, const char* key, double min, double max, double& out,
                std::string_view source) {
  // The const operator[] of the JSON library must not be given a missing key, so this test comes
  // first.
  if (!j.contains(key)) return;
  const nlohmann::json& v = j[key];
  if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
    Log::Error(std::string(source) + ": /ads/" + key + ": expected a number from " +
               std::to_string(min) + " to " + std::to_string(max) + "; keeping " +
               std::to_string(out));
    return;
  }
  out = v.get<double>();
}

std::string TimeText(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", t);
  return buf;
}

}  // namespace

LocalAdSettings LoadLocalAdSettings(const nlohmann::json& section, std::string_view source) {
  LocalAdSettings s;
  // A settings file without the section is normal and gives the defaults without a log line.
  if (section.is_null()) return s;
  if (!section.is_object()) {
    Log::Error(std::string(source) +
               ": /ads: expected an object; the ad network keeps its defaults");
    return s;
  }
  if (section.contains("network")) {
    if (section["network"].is_string() && !section["network"].get<std::string>().empty())
      s.networkName = section["network"].get<std::string>();
    else
      Log::Error(std::string(source) + ": /ads/network: expected a name; keeping " + s.networkName);
  }
  ReadNumber(section, "fillRate", 0, 1, s.fillRate, source);
  ReadNumber(section, "loadDelay", 0, 3600, s.loadDelay, source);
  ReadNumber(section, "advertSeconds", 0, 3600, s.advertSeconds, source);
  if (section.contains("failLoads")) {
    if (section["failLoads"].is_boolean())
      s.failLoads = section["failLoads"].get<bool>();
    else
      Log::Error(std::string(source) + ": /ads/failLoads: expected true or false; keeping false");
  }
  return s;
}

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdSettings settings, uint64_t seed)
    : engine_(engine), settings_(std::move(settings)), random_(seed) {}

LocalAdNetwork::~LocalAdNetwork() = default;

LocalAdNetwork& LocalAdNetwork::Install(Engine& engine, LocalAdSettings settings, uint64_t seed) {
  auto network = std::make_unique<LocalAdNetwork>(engine, std::move(settings), seed);
  // The pointer is taken before the move empties network; the frame loop and the returned
  // reference use the same object.
  LocalAdNetwork* raw = network.get();
  engine.Provide<IAdsSdk>(std::move(network));
  engine.AddSystem(raw);
  return *raw;
}

double LocalAdNetwork::Now() const {
  return engine_.Clock().unscaledTime;
}

// Without a callback the network counts as initialized at once; otherwise OnFrameUpdate sets the
// flag just before it runs the callback.
void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  // Like a real SDK, the start completes on a later frame.
  initDone_ = std::move(onComplete);
  if (!initDone_) initialized_ = true;
}

std::shared_ptr<IRewardedAd> LocalAdNetwork::CreateRewardedAd(const std::string& unitId) {
  return std::make_shared<Ad>(*this, unitId);
}

void LocalAdNetwork::RequestLoad(const std::shared_ptr<Ad>& ad) {
  ++loadRequests_;
  // The draw is made at the request so the answer of every request follows from the seed and
  // the order of requests alone.
  // Our own mapping to [0, 1) keeps that the same on every standard library.
  double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;
  // The draw has 53 random bits and stays below 1, so a fillRate of 1 fills every load and 0 fills
  // none. failLoads is read here too: changing it later leaves waiting loads as they were decided.
  bool filled = !settings_.failLoads && draw < settings_.fillRate;
  loads_.push_back({ad, Now() + settings_.loadDelay, filled});
  Log::Info(settings_.networkName + ": load request " + std::to_string(loadRequests_) +
            " for unit " + ad->UnitId() + " at " + TimeText(Now()) + " s");
}

void LocalAdNetwork::RequestShow(const std::shared_ptr<Ad>& ad) {
  if (show_) {
    ad->OnAdFailedToShow.Invoke("An advert is already showing");
    return;
  }
  if (!ad->loaded) {
    ad->OnAdFailedToShow.Invoke("No advert loaded");
    return;
  }
  // One load pays for one show; the next show needs a new load.
  ad->loaded = false;
  // Without a window there is nothing to watch: the advert is over as soon as it opens.
  bool windowed = onScreen_ && settings_.advertSeconds > 0;
  // Set before OnAdOpening runs, so a handler that tries to show another advert is refused.
  show_ = RunningShow{ad, Now() + (windowed ? settings_.advertSeconds : 0)};
  if (windowed) OpenPanel();
  ad->OnAdOpening.Invoke();
  if (!windowed) Finish(ad);
}

void LocalAdNetwork::Finish(const std::shared_ptr<Ad>& ad) {
  // The show is cleared before the handlers run, so one of them can start the next advert. The
  // reward event comes before the closed event.
  show_.reset();
  ClosePanel();
  ad->OnUserEarnedReward.Invoke();
  ad->OnAdClosed.Invoke();
}

void LocalAdNetwork::CloseEarly() {
  if (!show_) return;
  // The strong reference is taken before show_ is cleared, and keeps the advert alive through its
  // handler.
  std::shared_ptr<Ad> ad = show_->ad.lock();
  show_.reset();
  ClosePanel();
  Log::Info(settings_.networkName + ": advert closed before its reward at " + TimeText(Now()) +
            " s");
  if (ad) ad->OnAdClosed.Invoke();
}

void LocalAdNetwork::OnFrameUpdate(float, float) {
  if (initDone_) {
    initialized_ = true;
    // The callback is moved out and the member cleared first, so a callback that calls Initialize
    // again does not lose its new one.
    auto done = std::move(initDone_);
    initDone_ = nullptr;
    done();
  }
  const double now = Now();
  // Answers are taken out first: a handler may ask for the next load at once.
  std::vector<PendingLoad> due;
  // Waiting loads move to the front and due ones to the back, each group in request order. A load
  // asked for at 10.0 s with a 0.5 s delay is due once now reaches 10.5.
  auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                     [now](const PendingLoad& p) { return p.answerAt > now; });
  due.assign(split, loads_.end());
  loads_.erase(split, loads_.end());
  for (const PendingLoad& p : due) {
    std::shared_ptr<Ad> ad = p.ad.lock();
    // The game dropped this advert while it was loading, so nobody is left to tell.
    if (!ad) continue;
    if (p.filled) {
      ad->loaded = true;
      ad->OnAdLoaded.Invoke();
    } else {
      ad->OnAdFailedToLoad.Invoke(kNoFill);
    }
  }
  if (show_) {
    std::shared_ptr<Ad> ad = show_->ad.lock();
    // An advert dropped while showing takes its panel with it and raises no event.
    if (!ad) {
      show_.reset();
      ClosePanel();
    } else if (now >= show_->rewardAt) {
      Finish(ad);
    } else {
      UpdateCountdown();
    }
  }
}

}  // namespace engine
