#pragma once
// The size of the screen in pixels. Headless runs keep a portrait default in the proportions of
// the game's 750 x 1334 reference layout; the window sets the real size when it opens or resizes.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int Width();
  static int Height();
  // Sizes below one pixel are refused (logged) and the size stays as it was.
  static void SetSize(int width, int height);
  static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }
};

}  // namespace engine
