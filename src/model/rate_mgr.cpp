/*
 * Asks the window layer to open the rating prompt at the listed grades, and separately calls the
 * platform's rating plugin.
 */
#include "model/rate_mgr.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/services/rating.h"

void RateMgr::ShowRateWindow(int32_t lv) {
  if (std::find(showLvList.begin(), showLvList.end(), lv) == showLvList.end()) return;
  // The callback may not be installed, and calling an empty std::function throws.
  if (openRateWindow)
    openRateWindow();
  else
    engine::Log::Info("RateMgr: RateWindow is due, but no window layer is there to open it");
}

void RateMgr::ShowRate() {
  if (!engine::Engine::HasCurrent()) return;
  if (auto* rating = engine::Engine::Current().Get<engine::IRatingService>())
    rating->CallStatic(kNativeClass, kNativeMethod);
}
