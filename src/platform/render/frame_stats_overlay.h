#pragma once
// The frame-time overlay (tidecatch --fps, F3 in the window): frames per second and where a
// frame's milliseconds go, in a small panel at the bottom-left corner over everything else.
// The figures are averages over about half a second, so they can be read while they change.
#include <string>
#include <vector>

#include "platform/gui/draw_list.h"
#include "platform/render/frame_times.h"

namespace engine {

class IFontService;

class FrameStatsOverlay {
 public:
  // Wall time the figures average over before they are shown afresh.
  static constexpr double kRefreshMs = 500;

  // Every drawn frame's times, as the render system measured them.
  void Record(const FrameTimes& times);
  // The shown lines; empty until the first half second has been measured.
  const std::vector<std::string>& Lines() const { return lines_; }
  // A screen-space canvas (bottom-up pixels) with the panel and its lines; no items while
  // nothing has been measured.
  UiDrawCanvas Canvas(Vec2 screenSize, IFontService& fonts) const;
  void Reset();

 private:
  FrameTimes sum_;
  double worst_ = 0;
  int frames_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace engine
