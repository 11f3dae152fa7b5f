#pragma once
// Where one frame's wall time went, in milliseconds, as the render system saw it. Read by the
// frame-time overlay and the window benchmark; never by game logic, which runs on game time.
#include <chrono>

namespace engine {

struct FrameTimes {
  // From the start of the previous frame to the start of this one: what a player waits.
  double frame = 0;
  // Input, physics steps, updates, routines and tweens: the start of the frame to drawing.
  double update = 0;
  // The world's draw list: mesh renderers, trails, particles, providers.
  double sceneList = 0;
  // The interface's draw list and its meshes (canvases, world labels).
  double interfaceList = 0;
  // Handing both lists to the renderer. A software rasteriser shades vertices and bins
  // triangles here; most of its pixels are left for the swap.
  double submit = 0;
  // Presenting the picture, including any wait for the driver to finish it.
  double swap = 0;

  double Drawing() const { return sceneList + interfaceList + submit + swap; }
};

// Milliseconds between two readings of the steady clock.
inline double MillisecondsBetween(std::chrono::steady_clock::time_point a,
                                  std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace engine
