#pragma once
// One frame's worth of drawing, built by the game side and handed to a renderer as a whole.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

struct CameraParams {
  Mat4 view;
  Mat4 projection;
  Vec3 position;
  Color clearColor{0.18f, 0.61f, 0.79f, 1};
  bool clear = true;

  // A camera placed like any scene node: looking along its +z with +x to its right and +y up.
  // The view turns that into the renderer's convention (looking down -z).
  // Pixels with the origin at the top left, for screen-space overlays.
  static CameraParams ScreenSpace(float width, float height);
  // Pixels with the origin at the bottom left and y up: the interface's screen points.
  static CameraParams ScreenSpaceBottomUp(float width, float height);
  static CameraParams FromPose(Vec3 position, Quat rotation, float fovYDegrees, float aspect,
                               float zNear, float zFar);
  // World point to pixel (origin top-left), z the depth in [0, 1]; behind the camera gives z > 1
  // or < 0.
  Vec3 WorldToScreen(Vec3 world, float width, float height) const;
};

struct LightParams {
  // The direction the sunlight travels.
  Vec3 sunDirection = Vec3{-0.35f, -1.0f, 0.45f}.Normalized();
  Color sunColor{1.0f, 0.97f, 0.9f, 1};
  Color ambient{0.52f, 0.58f, 0.68f, 1};
  // Far things fade towards this colour, which keeps the sea horizon soft.
  Color fogColor{0.62f, 0.84f, 0.95f, 1};
  float fogStart = 60;
  float fogEnd = 160;
};

struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  Material material;
  Mat4 world;
  // Breaks ties inside one render queue, before the distance order of blended items.
  int sortingOrder = 0;
  // A solid rim drawn around the silhouette when width > 0 (world units).
  float outlineWidth = 0;
  Color outlineColor{1, 1, 1, 1};
};

struct RenderList {
  CameraParams camera;
  LightParams light;
  // Seconds; drives the sea's waves.
  float time = 0;
  // Screen-space interface: no depth test, items by sorting order and then as submitted, blended
  // or not; usually with an orthographic camera and clear = false.
  bool overlay = false;
  std::vector<DrawItem> items;

  DrawItem& Add(std::shared_ptr<const Mesh> mesh, const Material& material, const Mat4& world);
  void Clear() { items.clear(); }
};

// The order a renderer draws the items in: by render queue, then sorting order; inside those,
// opaque items before blended ones, opaque in submission order and blended far to near. An
// overlay list goes by sorting order alone, then submission order.
std::vector<uint32_t> DrawOrder(const RenderList& list);

}  // namespace engine
