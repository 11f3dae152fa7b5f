/*
 * Gathers the times of drawn frames and shows them as a small text panel. Record adds each frame
 * to running sums and, once these span kRefreshMs, turns them into three finished lines and starts
 * the sums afresh. Canvas reads just those lines, so the figures hold still between refreshes
 * however often it is called.
 */
#include "platform/render/frame_stats_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gui/font_service.h"

namespace engine {

namespace {

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[96];
  std::snprintf(text, sizeof(text), format, a, b, c, d);
  return text;
}

}  // namespace

void FrameStatsOverlay::Reset() {
  sum_ = {};
  worst_ = 0;
  frames_ = 0;
  lines_.clear();
}

// The test is written as "not greater than zero" so that a NaN time is turned away along with zero
// and negative ones.
void FrameStatsOverlay::Record(const FrameTimes& t) {
  // The first frame has no previous one to measure from.
  if (!(t.frame > 0)) return;
  sum_.frame += t.frame;
  sum_.update += t.update;
  sum_.sceneList += t.sceneList;
  sum_.interfaceList += t.interfaceList;
  sum_.submit += t.submit;
  sum_.swap += t.swap;
  worst_ = std::max(worst_, t.frame);
  ++frames_;
  // The window closes on summed time, not on a count: 25 frames of 20 ms fill it, and so does a
  // single frame of 600 ms.
  if (sum_.frame < kRefreshMs) return;
  const double n = frames_;
  // The rate comes from the mean frame time, so 25 frames in 500 ms give 20 ms and 50 fps.
  const double frame = sum_.frame / n;
  lines_ = {
      Format("%.0f fps  %.1f ms  worst %.1f", 1000.0 / frame, frame, worst_),
      Format("update %.1f  lists %.1f", sum_.update / n, (sum_.sceneList + sum_.interfaceList) / n),
      Format("gl %.1f  swap %.1f ms", sum_.submit / n, sum_.swap / n)};
  sum_ = {};
  worst_ = 0;
  frames_ = 0;
}

UiDrawCanvas FrameStatsOverlay::Canvas(Vec2 screenSize, IFontService& fonts) const {
  UiDrawCanvas canvas;
  canvas.name = "FrameStats";
  if (lines_.empty()) return canvas;
  // Small beside the game's own interface, yet readable on a phone-sized window.
  const float size = std::clamp(std::min(screenSize.x, screenSize.y) / 30.0f, 12.0f, 24.0f);
  const FontMetrics m = fonts.Metrics(size);
  const float pad = size * 0.4f;
  float width = 0;
  for (const std::string& line : lines_) width = std::max(width, fonts.MeasureWidth(line, size));
  const float height = m.lineHeight * static_cast<float>(lines_.size());
  UiDrawItem panel;
  panel.quad.rect = {pad, pad, width + 2 * pad, height + 2 * pad};
  panel.quad.color = {0, 0, 0, 0.6f};
  canvas.items.push_back(panel);
  // With y upwards the panel's top is at 3 * pad + height; one pad and the ascent below it is the
  // first baseline.
  float baseline = 2 * pad + height - m.ascent;
  for (const std::string& line : lines_) {
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    text.text.origin = {2 * pad, std::round(baseline)};
    text.text.size = size;
    text.text.color = {1, 1, 1, 1};
    text.text.text = line;
    canvas.items.push_back(text);
    baseline -= m.lineHeight;
  }
  return canvas;
}

}  // namespace engine
