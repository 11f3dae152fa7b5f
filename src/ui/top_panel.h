#pragma once
// The top bar: grade with its experience bar, the three currency counters and the settings
// button; coins earned in the world fly to their counter from here.
#include <functional>
#include <string>

#include "core/send.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/scene/component.h"

enum class CurrencyType : int32_t;

class TopPanel : public engine::Component {
 public:
  engine::Image* imgLvFill = nullptr;
  engine::Text* txtLv = nullptr;
  engine::Text* txtExp = nullptr;
  engine::SceneObject* psLvUp = nullptr;
  engine::Image* imgCoin = nullptr;
  engine::Text* txtCoins = nullptr;
  engine::Button* btnCoinAdd = nullptr;
  engine::Image* imgFishCoin = nullptr;
  engine::Text* txtFishCoin = nullptr;
  engine::Button* btnFishCoinAdd = nullptr;
  engine::Image* imgDiamond = nullptr;
  engine::Text* txtDiamond = nullptr;
  engine::Button* btnDiamondAdd = nullptr;
  engine::Button* btnSetting = nullptr;

  // The coin flight of the reward effects (gain, start, target, count, sprite). The counters do
  // not wait for it: they follow the currency messages.
  using FlyEffect = std::function<void(int, engine::Vec3, engine::Vec3, int, const std::string&)>;
  static inline FlyEffect showFlyEffect;

  void InitCtrl();
  void OnPreOpen();
  void OnOpen() {}
  void InitMsg();
  void ClearMsg();

  void RefreshGrade();
  void RefreshCurrency();
  // The counter icon a currency's coins fly to, and the sprite they fly as.
  engine::Image* FlyTarget(CurrencyType type, std::string& sprite) const;

 private:
  void OnGradeMsg(const SendArgs&) { RefreshGrade(); }
  void OnCurrencyMsg(const SendArgs&) { RefreshCurrency(); }
  void ShowFlyCoin(const SendArgs& args);
};
