#pragma once
// Geometry rebuilt every frame for effects: ribbons along a path (trails, wakes) and quads that
// face the camera (particles, labels). World-space output; draw with an identity transform.
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/mesh.h"
#include "platform/render/render_list.h"

namespace engine {

struct RibbonPoint {
  Vec3 position;
  float width = 1;
  Color color;
};

// A strip through the points, widened across the path. Flat lies on the ground plane (a wake on
// the water); otherwise it turns towards the viewer. Fewer than two distinct points give an
// empty mesh. Texture coordinates run 0..1 along the path (v) and across it (u). crossAlpha,
// when it has two or more entries, splits the strip into that many columns evenly across it,
// each multiplying the alpha there: bright edges and a faint middle make a wake's V.
void BuildRibbon(const std::vector<RibbonPoint>& points, Vec3 viewer, bool flat, Mesh& out,
                 const std::vector<float>& crossAlpha = {});

struct Billboard {
  Vec3 position;
  float size = 1;
  Color color;
};

// One quad per billboard, square in the camera's right/up plane, texture coordinates 0..1.
void BuildBillboards(const std::vector<Billboard>& quads, Vec3 cameraRight, Vec3 cameraUp,
                     Mesh& out);

// Camera's right and up directions in the world, read from its view.
Vec3 CameraRight(const CameraParams& camera);
Vec3 CameraUp(const CameraParams& camera);
// A transform that places a mesh's xy plane facing the camera at a point (3D labels).
Mat4 BillboardMatrix(Vec3 position, const CameraParams& camera, Vec3 scale = Vec3::One());

}  // namespace engine
