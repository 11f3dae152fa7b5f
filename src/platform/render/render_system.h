#pragma once
// Draws the scene once a frame: every active mesh renderer, seen by the main camera and lit by
// the first light, then the interface's canvases over it. Other services (trails, particles,
// labels) add their items through providers.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/system.h"
#include "platform/render/frame_stats_overlay.h"
#include "platform/render/frame_times.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/window.h"

namespace engine {

class Scene;

class RenderSystem : public System {
 public:
  // The window, if any, gives the size and is presented after each frame.
  RenderSystem(IRenderer& renderer, IWindow* window, Size fallbackSize = {540, 960});

  // Last in the frame: after every other system's after-frame work.
  int Order() const override { return 1000; }
  // Notes when the frame began, for the frame times.
  void OnInput() override;
  void OnDraw() override;
  // Shows a frame drawn by a renderer that presents late, if one waits. A loop about to sleep
  // calls it, so a game that keeps ahead of its frame rate shows each frame as soon as it is
  // ready and only a game behind it shows frames one update late.
  void PresentPending();

  // Fills the list from a scene without drawing (also what tests of the scene side read).
  void BuildList(Scene& scene, double time, RenderList& out);
  using Provider = std::function<void(RenderList&)>;
  // Returns an id for RemoveProvider.
  int AddProvider(Provider provider);
  void RemoveProvider(int id);

  // Draws the scene as it is now, without presenting it.
  void Draw(Scene& scene, double time);
  // Draws the current scene and writes it as a PNG; false with a log line when the renderer
  // keeps no picture or the file cannot be written.
  bool Screenshot(const std::string& path);
  const RenderList& LastList() const { return list_; }
  // The interface drawn over the world in the last frame (empty with no canvas).
  const RenderList& LastOverlay() const { return overlay_; }
  const UiRenderStats& InterfaceStats() const { return ui_.Stats(); }
  // Off leaves the interface out of the picture (scene-only pictures in tests and tools).
  bool drawInterface = true;
  Size ScreenSize() const;
  // The last frame drawn by OnDraw, in wall-clock milliseconds.
  const FrameTimes& LastFrameTimes() const { return times_; }
  // The frame-time panel over the interface.
  bool showFrameStats = false;
  const FrameStatsOverlay& FrameStats() const { return frameStats_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Swaps the window's buffers and notes how long that took.
  void Present();

  IRenderer& renderer_;
  IWindow* window_;
  Size fallback_;
  RenderList list_;
  RenderList overlay_;
  UiRenderer ui_;
  std::vector<std::pair<int, Provider>> providers_;
  int nextProvider_ = 1;
  bool warnedNoCamera_ = false;
  FrameTimes times_;
  FrameStatsOverlay frameStats_;
  // Drawing outside OnDraw (a screenshot) leaves the frame times alone.
  FrameTimes* timing_ = nullptr;
  Clock::time_point frameStart_{};
  bool started_ = false;
  // A frame drawn and handed over but not yet presented (renderers that present late).
  bool framePending_ = false;
};

}  // namespace engine
