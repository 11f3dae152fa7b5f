#pragma once
// Visible interface elements: images, raw images and text labels. Every graphic can be a
// raycast target; only targets are hit by pointer presses.
#include <string>

#include "platform/gui/rect_transform.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  // Colour alpha times the group alpha above it.
  float EffectiveAlpha() const;
  RectTransform* GetRectTransform() const;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  // Template values ("atlas", "sprite"; the type is "imageType" since "type" names the
  // component); the sprite is looked up from them on first use.
  std::string atlas;
  std::string spriteName;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  const SpritePtr& GetSprite();
  // Null clears the sprite (the image draws as a plain colour).
  void SetSprite(SpritePtr sprite);
  // Resizes the rectangle to the sprite's pixel size.
  void SetNativeSize();
  void SetFillAmount(float amount);

 private:
  SpritePtr sprite_;
  bool resolved_ = false;
};

class RawImage : public Graphic {
 public:
  std::string texture;
  Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1;
  // Shrinks the text, down to minFontSize, when it would overflow its rectangle: numbers that
  // grow with play ("30.35K/129.6K") must stay readable inside a fixed badge.
  bool bestFit = false;
  int minFontSize = 10;

  // Width of the widest line and height of all lines, in the label's units.
  Vec2 PreferredSize() const;
};

}  // namespace engine
