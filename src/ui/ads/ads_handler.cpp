/*
 * Owns the rewarded advert's life cycle: Init creates the ad object, hooks its events and asks for
 * the first load. A load runs as a routine that waits until the pacer allows a request, and Update
 * counts that wait down. Handlers for the SDK's events log them and pass them on as this class's
 * own events; a failure or an earned reward also asks for the next load. CoLoadReward marks a load
 * that is still waiting, so requests do not pile up.
 */
#include "ui/ads/ads_handler.h"

#include "core/analytics_mgr.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"

namespace Tern {

void AdsHandler::Init() {
  if (isInitSuccess) return;
  GameObject().keepOnSceneChange = true;
  sdk_ = engine::Engine::Current().Get<engine::IAdsSdk>();
  // isInitSuccess stays false on this path, so a later Init tries again; until then rewardedAd is
  // null and loading or showing does nothing.
  if (!sdk_) {
    engine::Log::Error("Ads: no ads SDK is installed; rewarded ads stay unavailable");
    return;
  }
  // Its completion tells nothing the first load would not.
  sdk_->Initialize([] {});
  rewardedAd = sdk_->CreateRewardedAd(rewardId);
  rewardedAd->OnAdLoaded.AddListener([this] { HandleRewardedAdLoaded(); }, this);
  rewardedAd->OnAdFailedToLoad.AddListener(
      [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); }, this);
  rewardedAd->OnAdOpening.AddListener([this] { HandleRewardedAdOpening(); }, this);
  rewardedAd->OnAdFailedToShow.AddListener(
      [this](const std::string& m) { HandleRewardedAdFailedToShow(m); }, this);
  rewardedAd->OnAdClosed.AddListener([this] { HandleRewardedAdClosed(); }, this);
  rewardedAd->OnUserEarnedReward.AddListener([this] { HandleUserEarnedReward(); }, this);
  // Must come before LoadRewardAD: without a pacer of this kind IsReadyRequest stays false and the
  // routine would wait for ever. A new pacer has no wait, so the first load goes out at once.
  waitRequestList.emplace_back(RequestType::Reward);
  engine::Log::Info("【Ads Initialized】");
  OnADInitEvent.Invoke();
  LoadRewardAD();
  isInitSuccess = true;
}

std::string AdsHandler::NetworkName() const {
  return sdk_ ? sdk_->NetworkName() : std::string();
}

bool AdsHandler::IsReadyRequest(RequestType type) const {
  bool ready = false;
  for (const WaitRequest& w : waitRequestList)
    if (w.CurType() == type) ready = w.IsReadyRequest();
  return ready;
}

// The pointer leads into waitRequestList and dangles once the vector reallocates, so use it at
// once and do not keep it. Null when the kind has no pacer.
WaitRequest* AdsHandler::GetWaitRequest(RequestType type) {
  WaitRequest* found = nullptr;
  for (WaitRequest& w : waitRequestList)
    if (w.CurType() == type) found = &w;
  return found;
}

void AdsHandler::Update() {
  if (!isInitSuccess) return;
  const float dt = engine::Time::DeltaTime();
  for (WaitRequest& w : waitRequestList) w.Tick(dt);
}

// Does nothing while an earlier request is still waiting or before the ad object exists, so
// callers may ask freely.
void AdsHandler::LoadRewardAD() {
  if (CoLoadReward || !rewardedAd) return;
  engine::Routine routine = LoadRewardRoutine(this);
  // Set before the start: a routine that is ready at once finishes inside StartCoroutine and
  // clears the handle itself.
  CoLoadReward = routine.Id();
  StartCoroutine(std::move(routine));
}

engine::Routine AdsHandler::LoadRewardRoutine(AdsHandler* self) {
  while (!self->IsReadyRequest(RequestType::Reward)) co_await engine::WaitFrame{};
  self->rewardedAd->LoadAd(engine::AdRequest{});
  // Adds 1 s to the wait: at 0.25 s a frame, a load asked for right away goes out after four
  // ticks.
  if (WaitRequest* w = self->GetWaitRequest(RequestType::Reward)) w->AddDelayTime();
  engine::Log::Info("【LoadRewardAD");
  self->CoLoadReward = {};
}

void AdsHandler::ShowRewardAD() {
  if (rewardedAd) rewardedAd->Show();
}

bool AdsHandler::IsRewardADReady() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdsHandler::HandleRewardedAdLoaded() {
  engine::Log::Info("【HandleRewardedAdLoaded event received");
  OnRVLoadSucceedEvent.Invoke();
  AnalyticsMgr::AdEvent({engine::AdAction::Loaded, engine::AdKind::RewardedVideo, NetworkName(),
                         "ad_Total_Reward_Loaded"});
}

// Retries without a count limit; the pacer alone keeps repeated failures from becoming a request
// every frame.
void AdsHandler::HandleRewardedAdFailedToLoad(const std::string& message) {
  engine::Log::Info("【HandleRewardedAdFailedToLoad event received with message: " + message);
  OnRVLoadFailedEvent.Invoke();
  LoadRewardAD();
}

void AdsHandler::HandleRewardedAdOpening() {
  engine::Log::Info("【HandleRewardedAdOpening event received");
  OnRVShownEvent.Invoke();
}

void AdsHandler::HandleRewardedAdFailedToShow(const std::string& message) {
  engine::Log::Info("【HandleRewardedAdFailedToShow event received with message: " + message);
  OnRVFailedToShowEvent.Invoke();
  LoadRewardAD();
}

void AdsHandler::HandleRewardedAdClosed() {
  engine::Log::Info("【HandleRewardedAdClosed event received");
  OnRVCloseEvent.Invoke();
}

void AdsHandler::HandleUserEarnedReward() {
  engine::Log::Info("【HandleUserEarnedReward event received");
  // Listeners hear of the reward before the next load is requested.
  OnRVRewardUserEvent.Invoke();
  LoadRewardAD();
}

// The listeners capture this, so one left behind would call into a destroyed component. They were
// added with this as owner, which is how they are found again.
void AdsHandler::Unsubscribe() {
  if (!rewardedAd) return;
  rewardedAd->OnAdLoaded.RemoveListeners(this);
  rewardedAd->OnAdFailedToLoad.RemoveListeners(this);
  rewardedAd->OnAdOpening.RemoveListeners(this);
  rewardedAd->OnAdFailedToShow.RemoveListeners(this);
  rewardedAd->OnAdClosed.RemoveListeners(this);
  rewardedAd->OnUserEarnedReward.RemoveListeners(this);
}

void AdsHandler::OnDestroy() {
  // The SDK's ad object may outlive this component.
  Unsubscribe();
}

}  // namespace Tern
