#pragma once
// The gift on offer: its currency and amount, collected by watching a rewarded advert.
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/ads/ad_manager.h"
#include "ui/base_window.h"

enum class GiftType { Coin = 0, FishCoin = 1 };

class GiftWindow : public BaseWindowWrapper<GiftWindow> {
 public:
  engine::Button* btnClose = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Image* imgCoin = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::Button* btnCollect = nullptr;
  GiftType giftType = GiftType::Coin;
  double reward = 0;
  Tern::ADType ADType = Tern::ADType::FreeCoin;

  // Stores the gift and opens the window.
  void OpenWindow(GiftType _type, double _reward);

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnCollectClick();
  // The advert's done callback: credits the gift and closes.
  void SuccessAD();
};

// "CoinFish@2x" or "iconCoin@2x": the icon of a gift's currency.
const char* GiftIconSprite(GiftType type);
