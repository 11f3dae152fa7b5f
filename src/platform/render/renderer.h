#pragma once
// The render service. A frame is BeginFrame, one or more Submit calls (the world, then overlays),
// EndFrame; the window presents it afterwards. ReadPixels reads what EndFrame drew.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/render_list.h"

namespace engine {

// Rows from the top of the picture down, four bytes a pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  Color At(int x, int y) const;
};

struct RenderStats {
  int lists = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  // Items left out: no mesh, an empty mesh, or (drawing renderers) a broken one.
  int skipped = 0;
  // Items (or outlines) the camera cannot see, left out by drawing renderers.
  int culled = 0;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // Width and height of the target in pixels.
  virtual void BeginFrame(int width, int height) = 0;
  virtual void Submit(const RenderList& list) = 0;
  virtual void EndFrame() = 0;
  // False when this renderer keeps no picture.
  virtual bool ReadPixels(RgbaImage& out) = 0;
  // Counts of the last frame.
  virtual RenderStats Stats() const = 0;
  virtual std::string Name() const = 0;
  // What does the drawing: the driver's own name for its device where there is one.
  virtual std::string Device() const { return Name(); }
  // How edges are smoothed, in words ("4x multisampling", "none").
  virtual std::string AntialiasingName() const { return "none"; }
  // True where the picture is rasterised on this machine's own cores after the frame is handed
  // over (a software rasteriser): presenting a frame only when the next one is about to be
  // drawn lets the game's update run while the frame is still being rasterised.
  virtual bool PresentsLate() const { return false; }
};

// Takes everything and draws nothing: headless runs and tests of game code.
class NullRenderer : public IRenderer {
 public:
  void BeginFrame(int width, int height) override;
  void Submit(const RenderList& list) override;
  void EndFrame() override {}
  bool ReadPixels(RgbaImage& out) override;
  RenderStats Stats() const override { return stats_; }
  std::string Name() const override { return "null"; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  RenderStats stats_;
  int width_ = 0, height_ = 0;
};

// Writes a PNG; false (and a log line naming the path) when it cannot.
bool WritePng(const RgbaImage& image, const std::string& path);

}  // namespace engine
