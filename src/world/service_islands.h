#pragma once
// The four service islands: each shows its button while the boat is in range, and the button
// opens the island's window.
#include <string>

#include "core/send.h"
#include "platform/math/vec.h"
#include "platform/tween/tween.h"
#include "world/base_island.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class FishFarmInfo;

// The shared pattern: an animated node scaled in and out, a button, a window to open.
class ServiceIsland : public BaseIsland {
 public:
  bool showTip = false;
  engine::TweenHandle tweener;

  void Init() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Update() override;
  void ShowTip(bool show);
  engine::Button* Button() const { return button_; }
  engine::Node* AnimatedNode() const { return animated_; }

 protected:
  // Finds the island's own controls; sets button_, animated_ and shownScale_.
  virtual void FindControls() = 0;
  virtual std::string WindowName() const = 0;
  void UseButtonAsAnimated(const char* buttonPath);
  void UseTipAsAnimated(const char* tipPath, const char* buttonPath);

  engine::Button* button_ = nullptr;
  engine::Node* animated_ = nullptr;
  engine::Vec3 shownScale_{1, 1, 1};

 private:
  bool listening_ = false;
};

class ExchangeIsland : public ServiceIsland {
 public:
  engine::Node* tip = nullptr;

 protected:
  void FindControls() override;
  std::string WindowName() const override { return "ExchangerWindow"; }
};

class FishFarmIsland : public ServiceIsland {
 public:
  engine::Image* imgFill = nullptr;
  FishFarmInfo* farmInfo = nullptr;
  void RefreshCoin();
  void InitMsg() override;
  void ClearMsg() override;

 protected:
  void FindControls() override;
  std::string WindowName() const override { return "FishFarmWindow"; }

 private:
  void FishFarmCoinChange(const SendArgs&) { RefreshCoin(); }
  bool farmListening_ = false;
};

class BotIsland : public ServiceIsland {
 protected:
  void FindControls() override;
  std::string WindowName() const override { return "BotsShopWindow"; }
};

class BlackMarketIsland : public ServiceIsland {
 protected:
  void FindControls() override;
  std::string WindowName() const override { return "ExtraUpgradeWindow"; }
};
