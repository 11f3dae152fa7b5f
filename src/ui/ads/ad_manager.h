#pragma once
// The game's façade over rewarded adverts: shows one when it is loaded, reports the analytics
// events, and calls the caller back 0.1 s after the reward is earned.
#include <functional>
#include <string_view>

#include "core/singleton.h"
#include "platform/routines/routine.h"

namespace Tern {

// The placement of a rewarded advert, as analytics names it.
enum class ADType { None = 0, FreeCoin = 1, FreeFishCoin = 2 };
std::string_view ADTypeName(ADType type);

class AdManager : public Singleton<AdManager> {
 public:
  static constexpr float interTime = 60.0f;

  ADType adType = ADType::None;
  std::function<void()> rewardDoneCallBack;
  std::function<void()> rewardCancelCallBack;
  const double delayRewardTime = 0.1;
  float curInterTime = 0;
  bool isReadyInterTime = false;

  void Init();
  void Clear();
  void OnUpdate();

  // When no advert is loaded: the tip "AD not ready", a new load, and no callback at all.
  void ShowReward(ADType _adType, std::function<void()> doneCallBack,
                  std::function<void()> cancelCallBack);
  bool IsRewardADReady(bool isTip = false) const;
  void ResetInterTime();

 private:
  static engine::Routine DelayReward();
  void OnInterClose();
  void OnRewardShown();
  void OnRewardEarned();
  void OnRewardFailedToShow();
  void OnRewardClosed() {}
  void OnBannerLoaded() {}
  bool subscribed_ = false;
};

}  // namespace Tern
