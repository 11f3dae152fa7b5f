#pragma once
// The game's rewarded-ad integration over the ads SDK: one rewarded-ad object reused for every
// load, loads paced to one a second at most, and a new load after every failure, shown advert
// or earned reward.
#include <memory>
#include <string>
#include <vector>

#include "core/scene_singleton.h"
#include "platform/gui/event.h"
#include "platform/routines/routine.h"
#include "platform/services/ads.h"
#include "ui/ads/wait_request.h"

namespace Tern {

class AdsHandler : public SceneSingleton<AdsHandler> {
 public:
  // Ad unit identifiers: settings.
  std::string bannerId;
  std::string rewardId;
  std::string interId;

  engine::Event<> OnADInitEvent;
  engine::Event<> OnInterLoadEvent;
  engine::Event<> OnInterLoadFailEvent;
  engine::Event<> OnInterLoadSucceedEvent;
  engine::Event<> OnInterShownEvent;
  engine::Event<> OnInterSucceedShownEvent;
  engine::Event<> OnInterFailedToShowEvent;
  engine::Event<> OnInterCloseEvent;
  engine::Event<> OnInterClickEventEvent;
  engine::Event<> OnInterRewardUserEvent;
  engine::Event<> OnRVLoadSucceedEvent;
  engine::Event<> OnRVLoadFailedEvent;
  engine::Event<> OnRVShownEvent;
  engine::Event<> OnRVCloseEvent;
  engine::Event<> OnRVRewardUserEvent;
  engine::Event<> OnRVFailedToShowEvent;
  engine::Event<> OnBannerLoadEvent;
  engine::Event<> OnBannerLoadSucceedEvent;
  engine::Event<> OnBannerLoadFailEvent;
  engine::Event<> OnBannerClickEvent;
  engine::Event<> OnBannerShownEvent;
  engine::Event<> OnBannerDismissedEvent;
  engine::Event<> OnBannerLeftApplicationEvent;

  bool isInitSuccess = false;
  std::vector<WaitRequest> waitRequestList;
  engine::RoutineHandle CoLoadReward;
  engine::RoutineHandle CoLoadInter;
  engine::RoutineHandle CoLoadBanner;
  std::shared_ptr<engine::IRewardedAd> rewardedAd;

  void Init();
  void LoadRewardAD();
  void ShowRewardAD();
  bool IsRewardADReady() const;
  // The last pacer of that kind decides; a kind without one is never ready.
  bool IsReadyRequest(RequestType type) const;
  WaitRequest* GetWaitRequest(RequestType type);
  // The network's name for analytics ad events.
  std::string NetworkName() const;

  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine LoadRewardRoutine(AdsHandler* self);
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();
  void Unsubscribe();

  engine::IAdsSdk* sdk_ = nullptr;
};

}  // namespace Tern
