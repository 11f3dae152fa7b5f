#pragma once
// The gift button of the main screen: offered for a while, then withdrawn for a while, each
// offer with a freshly drawn currency; a tap opens the gift window.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "ui/gift_window.h"

class GiftProxy : public engine::Component {
 public:
  static constexpr float kPopTime = 0.25f;

  engine::Button* btnGift = nullptr;
  engine::Animator* m_anim = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Image* imgFill = nullptr;
  engine::Image* imgCoinIcon = nullptr;
  engine::Text* txtCoin = nullptr;
  float curTime = 0;
  float showTime = 30;
  float hideTime = 30;
  bool isShow = false;
  engine::TweenHandle tweener;
  engine::Vec3 defaultScale{1, 1, 1};
  double reward = 0;
  GiftType curGiftType = GiftType::Coin;
  std::vector<GiftType> giftList;

  void InitCtrl();
  void OnPreOpen() {}
  void OnOpen() {}
  void InitMsg();
  void ClearMsg();
  void Update() override;

  void ShowBtn(bool show);
  double CountReward() const;
  void OnGiftClick();
};
