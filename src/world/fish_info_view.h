#pragma once
// The small panel floating above a fish: its price, its fish-coin value and how far the catch
// has come.
namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class FishInfo;

class FishInfoView {
 public:
  explicit FishInfoView(engine::Node* _canvas);
  void SetData(FishInfo* _info);
  void Show(bool show);
  void SetProgress(float progress);

  engine::Node* canvas = nullptr;
  engine::Image* imgFill = nullptr;
  engine::Text* txtProgress = nullptr;
  engine::Text* txtPrice = nullptr;
  engine::Node* fishCoinTr = nullptr;
  engine::Text* txtFishCoin = nullptr;
  FishInfo* info = nullptr;
};
