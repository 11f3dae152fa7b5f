#pragma once
// The advertising SDK: rewarded adverts, one ad object per ad unit. Events arrive on the main
// thread, from the frame loop or from inside the call that caused them.
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/event.h"

namespace engine {

// What a load asks for; the local network needs nothing beyond the default.
struct AdRequest {};

class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;

  virtual const std::string& UnitId() const = 0;
  // Answers later with OnAdLoaded or OnAdFailedToLoad.
  virtual void LoadAd(const AdRequest& request) = 0;
  // Plays the loaded advert: OnAdOpening, then OnUserEarnedReward and OnAdClosed when it has
  // run its length. Without a loaded advert: OnAdFailedToShow.
  virtual void Show() = 0;
  virtual bool IsLoaded() const = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<const std::string&> OnAdFailedToShow;
  Event<> OnUserEarnedReward;
  Event<> OnAdClosed;
};

class IAdsSdk {
 public:
  virtual ~IAdsSdk() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  // The name reported with analytics ad events.
  virtual const std::string& NetworkName() const = 0;
};

}  // namespace engine
