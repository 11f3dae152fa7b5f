/*
 * Connects callers that want a rewarded advert with the events of AdsHandler. Init subscribes to
 * the handler and starts it; ShowReward then keeps the caller's callbacks and the placement until
 * an event reports the outcome. An earned reward runs the done callback after a short delay, a
 * failure to show runs the cancel callback. Beside this runs an interval timer, which OnUpdate
 * advances and a closed interstitial or a paid reward restarts.
 */
#include "ui/ads/ad_manager.h"

#include <string>

#include "core/analytics_mgr.h"
#include "core/co_delegator.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "ui/ads/ads_handler.h"
#include "ui/msg_tip_window.h"

namespace Tern {

std::string_view ADTypeName(ADType type) {
  switch (type) {
    case ADType::None:
      return "None";
    case ADType::FreeCoin:
      return "FreeCoin";
    case ADType::FreeFishCoin:
      return "FreeFishCoin";
  }
  return "None";
}

namespace {

void RewardAdEvent(engine::AdAction action, const char* placement) {
  AnalyticsMgr::AdEvent(
      {action, engine::AdKind::RewardedVideo, AdsHandler::Instance().NetworkName(), placement});
}

}  // namespace

// Listeners are added before ads.Init() so that events raised during start-up reach them;
// subscribed_ keeps a second call from adding them twice.
void AdManager::Init() {
  AdsHandler& ads = AdsHandler::Instance();
  if (!subscribed_) {
    subscribed_ = true;
    ads.OnInterCloseEvent.AddListener([this] { OnInterClose(); }, this);
    ads.OnRVShownEvent.AddListener([this] { OnRewardShown(); }, this);
    ads.OnRVRewardUserEvent.AddListener([this] { OnRewardEarned(); }, this);
    ads.OnRVFailedToShowEvent.AddListener([this] { OnRewardFailedToShow(); }, this);
    ads.OnRVCloseEvent.AddListener([this] { OnRewardClosed(); }, this);
    ads.OnBannerLoadSucceedEvent.AddListener([this] { OnBannerLoaded(); }, this);
  }
  ads.Init();
}

void AdManager::Clear() {
  if (!subscribed_ || !AdsHandler::HasInstance()) return;
  AdsHandler& ads = AdsHandler::Instance();
  for (engine::Event<>* e :
       {&ads.OnInterCloseEvent, &ads.OnRVShownEvent, &ads.OnRVRewardUserEvent,
        &ads.OnRVFailedToShowEvent, &ads.OnRVCloseEvent, &ads.OnBannerLoadSucceedEvent})
    e->RemoveListeners(this);
  subscribed_ = false;
}

// Counts up to interTime, 60 s, then sets the flag and stands still until ResetInterTime; time
// beyond the 60 s is dropped.
void AdManager::OnUpdate() {
  if (isReadyInterTime) return;
  curInterTime += engine::Time::DeltaTime();
  if (curInterTime >= interTime) {
    isReadyInterTime = true;
    curInterTime = 0;
  }
}

void AdManager::ResetInterTime() {
  isReadyInterTime = false;
  curInterTime = 0;
}

bool AdManager::IsRewardADReady(bool) const {
  return AdsHandler::HasInstance() && AdsHandler::Instance().IsRewardADReady();
}

void AdManager::ShowReward(ADType _adType, std::function<void()> doneCallBack,
                           std::function<void()> cancelCallBack) {
  AnalyticsMgr::DesignEvent("ad_" + std::string(ADTypeName(_adType)) + "_Reward_Click");
  if (IsRewardADReady(true)) {
    // Stored before the advert is shown, because the events that follow read them. When no advert
    // is ready they stay untouched.
    adType = _adType;
    rewardDoneCallBack = std::move(doneCallBack);
    rewardCancelCallBack = std::move(cancelCallBack);
    engine::Log::Info("Show Reward");
    RewardAdEvent(engine::AdAction::Clicked, "ad_Total_Reward_Click");
    AdsHandler::Instance().ShowRewardAD();
    return;
  }
  MsgTipWindow::Show("AD not ready");
  AdsHandler::Instance().LoadRewardAD();
}

void AdManager::OnInterClose() {
  ResetInterTime();
}

void AdManager::OnRewardShown() {
  RewardAdEvent(engine::AdAction::Show, "ad_Total_Reward_Displayed");
}

void AdManager::OnRewardEarned() {
  CoDelegator::Coroutine(DelayReward());
  RewardAdEvent(engine::AdAction::RewardReceived, "ad_Total_Reward_Done");
  // adType still holds the placement here: DelayReward clears it after its wait.
  AnalyticsMgr::DesignEvent("ad_" + std::string(ADTypeName(adType)) + "_Reward_Done");
}

engine::Routine AdManager::DelayReward() {
  co_await engine::WaitSeconds{Instance().delayRewardTime};
  AdManager& self = Instance();
  // Taken out before the call: a callback may start the next advert.
  std::function<void()> done = std::move(self.rewardDoneCallBack);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly and cannot
  // run twice.
  self.rewardDoneCallBack = nullptr;
  if (done) done();
  self.ResetInterTime();
  self.adType = ADType::None;
}

// Leaves adType and the interval timer as they are; just the callback is used up.
void AdManager::OnRewardFailedToShow() {
  std::function<void()> cancel = std::move(rewardCancelCallBack);
  rewardCancelCallBack = nullptr;
  if (cancel) cancel();
}

}  // namespace Tern
