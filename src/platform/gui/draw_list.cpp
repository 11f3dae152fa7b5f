/*
 * Turns a scene's canvases into a flat list of quads and text runs for a renderer. BuildUiDrawList
 * takes each root canvas, syncs its rectangles and passes its graphics in drawing order to
 * AddGraphic, which drops what would be invisible and adds the rest. Labels go through LayoutText,
 * which works in the label's own units; the runs are then moved and scaled to the canvas plane or
 * the screen. Item order is drawing order, so it must be kept.
 */
#include "platform/gui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/font_service.h"
#include "platform/gui/rich_text.h"
#include "platform/scene/scene.h"

namespace engine {

int UiDrawList::QuadCount() const {
  int n = 0;
  for (const auto& c : canvases)
    for (const auto& i : c.items) n += i.kind == UiDrawItem::Kind::Quad;
  return n;
}

int UiDrawList::TextCount() const {
  int n = 0;
  for (const auto& c : canvases)
    for (const auto& i : c.items) n += i.kind == UiDrawItem::Kind::Text;
  return n;
}

namespace {

using TextLines = std::vector<std::vector<TextSpan>>;

// Spans are measured one by one and added up, just as LayoutText does, so the fit and the final
// layout agree on widths.
float WidestLine(const TextLines& lines, float size, IFontService& fonts) {
  float widest = 0;
  for (const auto& line : lines) {
    float width = 0;
    for (const TextSpan& s : line) width += fonts.MeasureWidth(s.text, size);
    widest = std::max(widest, width);
  }
  return widest;
}

// The largest whole size up to the label's own at which every line fits the rectangle. Our
// font services measure in proportion to the size, so the proportional guess is right but for
// rounding; the steps either way settle it without the interface having to promise that.
float BestFitSize(const Text& label, const TextLines& lines, Rect r, IFontService& fonts) {
  const float largest = static_cast<float>(label.fontSize);
  // Kept at or below the label's own size, because clamp needs its lower bound not to exceed the
  // upper: a minimum of 40 on a label of size 20 becomes 20.
  const float smallest = std::min(largest, static_cast<float>(std::max(1, label.minFontSize)));
  auto fits = [&](float size, float widest) {
    float height =
        fonts.Metrics(size).lineHeight * label.lineSpacing * static_cast<float>(lines.size());
    return widest <= r.w && height <= r.h;
  };
  float widest = WidestLine(lines, largest, fonts);
  // A rectangle without area fits no text, so the label keeps its own size there.
  if (fits(largest, widest) || r.w <= 0 || r.h <= 0) return largest;
  float height =
      fonts.Metrics(largest).lineHeight * label.lineSpacing * static_cast<float>(lines.size());
  // Size 40 with a widest line of 400 in a width of 300 gives 0.75, and a height of 50 in 60 gives
  // 1.2; the smaller wins and the guess is 30.
  float scale = std::min(widest > 0 ? r.w / widest : 1.0f, height > 0 ? r.h / height : 1.0f);
  // The first loop below stops at the smallest size even if the text still overflows. The second
  // stays under the largest, which is already known not to fit.
  float size = std::clamp(std::floor(largest * scale), smallest, largest);
  while (size > smallest && !fits(size, WidestLine(lines, size, fonts))) size -= 1;
  while (size + 1 < largest && fits(size + 1, WidestLine(lines, size + 1, fonts))) size += 1;
  return size;
}

}  // namespace

// Each run's origin is the left end of its baseline, in the same space as r, with y up.
std::vector<UiTextRun> LayoutText(const Text& label, Rect r, IFontService& fonts) {
  std::vector<UiTextRun> runs;
  const Color base = label.color;
  std::vector<TextSpan> spans =
      label.richText ? ParseRichText(label.text, base) : std::vector<TextSpan>{{label.text, base}};
  // Split the spans into lines.
  TextLines lines(1);
  for (const TextSpan& s : spans) {
    size_t start = 0;
    while (true) {
      size_t nl = s.text.find('\n', start);
      std::string piece = s.text.substr(start, nl == std::string::npos ? nl : nl - start);
      // An empty piece adds no span but its line stays, so "a\n\nb" makes three lines and the
      // blank one keeps its height.
      if (!piece.empty()) lines.back().push_back({piece, s.color});
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
  }
  float size = static_cast<float>(label.fontSize);
  if (label.bestFit) size = BestFitSize(label, lines, r, fonts);
  FontMetrics m = fonts.Metrics(size);
  float lineH = m.lineHeight * label.lineSpacing;
  float totalH = lineH * static_cast<float>(lines.size());
  int a = static_cast<int>(label.alignment);
  // This relies on the alignments being numbered row by row from 0: 5 gives row 1 and column 2,
  // middle right.
  int row = a / 3, col = a % 3;  // row: 0 upper, 1 middle, 2 lower; col: 0 left, 1 centre, 2 right
  // The top edge of the whole text block. Two lines of height 20 centred on y = 50 start at 70.
  float top = row == 0 ? r.YMax() : row == 1 ? r.Center().y + totalH * 0.5f : r.y + totalH;
  // Spare line height is split evenly above and below the glyphs. With a line of 24, ascent 15 and
  // descent 5 the gap is 2, so the first baseline lies 17 below the top. Tight line spacing makes
  // it negative.
  float gap = (lineH - m.ascent - m.descent) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    float width = 0;
    std::vector<float> widths;
    for (const TextSpan& s : lines[i]) {
      widths.push_back(fonts.MeasureWidth(s.text, size));
      width += widths.back();
    }
    float x = col == 0 ? r.x : col == 1 ? r.Center().x - width * 0.5f : r.XMax() - width;
    float baseline = top - lineH * static_cast<float>(i) - gap - m.ascent;
    for (size_t k = 0; k < lines[i].size(); ++k) {
      // A run in the label's own colour already carries the label's alpha; multiplying again would
      // fade it twice.
      Color c = lines[i][k].color;
      // A coloured run keeps its own hue but fades with the label.
      if (!(c == base)) c.a *= base.a;
      runs.push_back({{x, baseline}, size, c, lines[i][k].text});
      x += widths[k];
    }
  }
  return runs;
}

namespace {

// Shrinks one side and centres the result. A square sprite in a 200x100 rectangle becomes 100x100,
// moved right by 50. Sizes without area return the rectangle unchanged.
Rect FitAspect(Rect r, Vec2 sprite) {
  if (sprite.x <= 0 || sprite.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  float want = sprite.x / sprite.y;
  if (r.w / r.h > want) {
    float w = r.h * want;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / want;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void AddGraphic(Graphic& g, UiDrawCanvas& out, const Node& plane, bool world, IFontService& fonts) {
  // Asked first, so a fully faded group costs no text layout.
  float groupAlpha = CanvasGroup::EffectiveAlpha(g.Transform());
  if (groupAlpha <= 0) return;
  RectTransform* rt = g.GetRectTransform();
  if (!rt) return;
  // World-space items are expressed in the canvas's plane and placed later by canvasToWorld; on a
  // screen canvas, world positions are already pixels.
  Rect rect = world ? rt->RectIn(plane, false) : rt->WorldRect(false);
  if (auto* label = dynamic_cast<Text*>(&g)) {
    const Node& n = label->Transform();
    Mat4 m = world ? plane.WorldToLocal() * n.LocalToWorld() : n.LocalToWorld();
    // Text has a single size, so only the vertical scale counts. In a world canvas the plane's own
    // scale is divided out, since canvasToWorld brings it back.
    float scale = n.LossyScale().y / (world ? plane.LossyScale().y : 1.0f);
    for (UiTextRun run : LayoutText(*label, rt->LocalRect(), fonts)) {
      Vec3 p = m.MultiplyPoint({run.origin.x, run.origin.y, 0});
      run.origin = {p.x, p.y};
      run.size *= scale;
      run.color.a *= groupAlpha;
      // Checked for each run, because rich text can give one run zero alpha while the others show.
      if (run.color.a <= 0) continue;
      UiDrawItem item;
      item.kind = UiDrawItem::Kind::Text;
      item.text = std::move(run);
      out.items.push_back(std::move(item));
    }
    return;
  }
  UiDrawItem item;
  UiQuad& q = item.quad;
  q.rect = rect;
  q.color = g.color;
  q.color.a *= groupAlpha;
  if (q.color.a <= 0) return;
  if (auto* image = dynamic_cast<Image*>(&g)) {
    if (const SpritePtr& s = image->GetSprite()) {
      q.atlas = s->atlas;
      q.sprite = s->name;
      q.u0 = s->u0, q.v0 = s->v0, q.u1 = s->u1, q.v1 = s->v1;
      if (image->preserveAspect) q.rect = FitAspect(rect, s->size);
    }
    q.filled = image->type == ImageType::Filled;
    q.fillMethod = image->fillMethod;
    q.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
    q.fillOrigin = image->fillOrigin;
    q.fillClockwise = image->fillClockwise;
    // A filled image at amount 0 covers nothing; for other image types the amount does not hide
    // the quad.
    if (q.filled && q.fillAmount <= 0) return;
  } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
    q.texture = raw->texture;
    q.u0 = raw->uvRect.x, q.v0 = raw->uvRect.y;
    q.u1 = raw->uvRect.XMax(), q.v1 = raw->uvRect.YMax();
  }
  out.items.push_back(std::move(item));
}

}  // namespace

UiDrawList BuildUiDrawList(Scene& scene, IFontService& fonts, Vec2 screenSize) {
  UiDrawList list;
  list.screenSize = screenSize;
  // World-space canvases come first in the list, and each kind is in its own sort order: a sorting
  // order never lifts one above a screen canvas in the list.
  for (bool world : {true, false}) {
    for (Canvas* c : Canvas::RootCanvases(scene, world)) {
      UiDrawCanvas dc;
      dc.name = c->GameObject().Name();
      dc.sortingOrder = c->sortingOrder;
      dc.worldSpace = world;
      const Node& plane = c->Transform();
      if (world) dc.canvasToWorld = plane.LocalToWorld();
      // Must come before AddGraphic, which reads the rectangles and matrices of the nodes in this
      // tree.
      RectTransform::SyncTree(c->Transform());
      for (Graphic* g : c->GraphicsInOrder()) AddGraphic(*g, dc, plane, world, fonts);
      // A canvas is added even when none of its graphics produced an item.
      list.canvases.push_back(std::move(dc));
    }
  }
  return list;
}

}  // namespace engine
