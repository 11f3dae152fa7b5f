#pragma once
// Offers the rating prompt after a fence opens at grade 2 and hands a "yes" to the platform's
// rating plugin.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/singleton.h"

class RateMgr : public Singleton<RateMgr> {
 public:
  static constexpr const char* kNativeClass = "com.kob.rate.RateUtils";
  static constexpr const char* kNativeMethod = "ShowRate";

  // Opens RateWindow when lv is one of the prompt grades.
  void ShowRateWindow(int32_t lv);
  // The plugin call; nothing on a platform without a rating service.
  void ShowRate();

  // How RateWindow is opened; the window layer installs it (the window manager's Open).
  std::function<void()> openRateWindow;
  std::vector<int32_t> showLvList{2};
};
