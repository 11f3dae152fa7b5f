/*
 * Gives graphics their effective alpha, finds an image's sprite on first use and measures labels.
 * An image keeps its sprite in step with the atlas and sprite names, while a label is measured
 * through the same LayoutText that produces its drawn runs.
 */
#include "platform/gui/graphic.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/gui_service.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

float Graphic::EffectiveAlpha() const {
  return color.a * CanvasGroup::EffectiveAlpha(Transform());
}

RectTransform* Graphic::GetRectTransform() const {
  return GetComponent<RectTransform>();
}

const SpritePtr& Image::GetSprite() {
  if (!resolved_) {
    // Set before the lookup, so a failure is logged once and not retried; names changed after this
    // have no effect on the sprite.
    resolved_ = true;
    if (!sprite_ && !spriteName.empty()) {
      if (atlas.empty()) {
        Log::Error("Image '" + GameObject().Name() + "': sprite '" + spriteName +
                   "' names no atlas");
      } else if (auto a = SpriteAtlas::Load(atlas)) {
        sprite_ = a->Find(spriteName);
        if (!sprite_)
          Log::Error("Image '" + GameObject().Name() + "': no sprite '" + spriteName +
                     "' in atlas '" + atlas + "'");
      }
    }
  }
  return sprite_;
}

void Image::SetSprite(SpritePtr sprite) {
  sprite_ = std::move(sprite);
  resolved_ = true;
  atlas = sprite_ ? sprite_->atlas : std::string();
  spriteName = sprite_ ? sprite_->name : std::string();
}

void Image::SetNativeSize() {
  const SpritePtr& s = GetSprite();
  if (!s) return;
  if (RectTransform* r = GetRectTransform()) {
    // Native size means the same size whatever the anchors stretch.
    r->anchorMax = r->anchorMin;
    // With both anchors at one point, sizeDelta is the full size.
    r->sizeDelta = s->size;
    r->Sync();
  }
}

void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Vec2 Text::PreferredSize() const {
  IFontService* fonts = Engine::HasCurrent() ? &GuiService::Current().Fonts() : nullptr;
  if (!fonts) return {};
  auto runs = LayoutText(*this, engine::Rect{0, 0, 0, 0}, *fonts);
  FontMetrics m = fonts->Metrics(static_cast<float>(fontSize));
  float width = 0;
  int lines = 1;
  // Runs of a line share a baseline; the widest line is the furthest right end.
  for (const UiTextRun& r : runs)
    width = std::max(width, r.origin.x + fonts->MeasureWidth(r.text, r.size));
  // Counted from the text, not the runs, so blank lines add height and an empty label is one line
  // high. "a\nb" with line height 30 and spacing 1 gives 60.
  for (char c : text)
    if (c == '\n') ++lines;
  return {width, m.lineHeight * lineSpacing * static_cast<float>(lines)};
}

}  // namespace engine
