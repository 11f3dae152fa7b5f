/*
 * Declares a row that holds one trade and carries it out, and the window that owns the rows and
 * sets their terms.
 */
#pragma once
// The exchange island: three fixed trades of fish coins for gold.
#include <memory>
#include <vector>

#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"

class ExchangeView {
 public:
  explicit ExchangeView(engine::SceneObject* row);
  // The click listener captures this, so it would not follow a copy of the row.
  ExchangeView(const ExchangeView&) = delete;
  ExchangeView& operator=(const ExchangeView&) = delete;

  engine::SceneObject* go = nullptr;
  engine::Image* imgCoin1 = nullptr;
  engine::Image* imgCoin2 = nullptr;
  engine::Text* txtCoin1 = nullptr;
  engine::Text* txtCoin2 = nullptr;
  engine::Button* btnExchange = nullptr;
  double coin1Value = 0;
  // Gold paid per fish coin; a trade pays coin1Value * coin2Mul.
  double coin2Mul = 0;

  void SetData(double value, double mul);
  void ClearData();
  void OnExchangeClick();
};

class ExchangerWindow : public BaseWindowWrapper<ExchangerWindow> {
 public:
  static constexpr const char* kPatternPath = "Root/Scroll/layout/bgList_1";
  static constexpr int kOfferCount = 3;
  static constexpr double kGoldPerFishCoin = 100;

  engine::Button* btnClose = nullptr;
  engine::Node* viewPrefab = nullptr;
  // Held by pointer, so growing the vector doesn't move the rows their listeners point to.
  std::vector<std::unique_ptr<ExchangeView>> viewList;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshList();
};
