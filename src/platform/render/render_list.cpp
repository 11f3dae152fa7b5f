/*
 * Sets up the cameras a draw list is seen through and decides the order in which its items are
 * drawn. Add appends items with their own copy of the material, and DrawOrder later sorts indices,
 * leaving the list itself untouched.
 */
#include "platform/render/render_list.h"

#include <algorithm>

namespace engine {

CameraParams CameraParams::FromPose(Vec3 position, Quat rotation, float fovYDegrees, float aspect,
                                    float zNear, float zFar) {
  CameraParams c;
  Mat4 flipZ;
  // Mirrors z after the inverse pose has moved the point into camera space, so something 5 units
  // ahead goes from z = 5 to z = -5.
  flipZ.At(2, 2) = -1;
  c.view = flipZ * Mat4::TRS(position, rotation, Vec3::One()).Inverse();
  c.projection = Mat4::Perspective(fovYDegrees, aspect, zNear, zFar);
  c.position = position;
  return c;
}

CameraParams CameraParams::ScreenSpace(float width, float height) {
  CameraParams c;
  c.view = Mat4();
  c.projection = Mat4::Ortho(0, width, height, 0, -1, 1);
  c.position = {width * 0.5f, height * 0.5f, 1};
  c.clear = false;
  return c;
}

CameraParams CameraParams::ScreenSpaceBottomUp(float width, float height) {
  CameraParams c = ScreenSpace(width, height);
  c.projection = Mat4::Ortho(0, width, 0, height, -1, 1);
  return c;
}

Vec3 CameraParams::WorldToScreen(Vec3 world, float width, float height) const {
  Mat4 vp = projection * view;
  float x = vp.At(0, 0) * world.x + vp.At(0, 1) * world.y + vp.At(0, 2) * world.z + vp.At(0, 3);
  float y = vp.At(1, 0) * world.x + vp.At(1, 1) * world.y + vp.At(1, 2) * world.z + vp.At(1, 3);
  float z = vp.At(2, 0) * world.x + vp.At(2, 1) * world.y + vp.At(2, 2) * world.z + vp.At(2, 3);
  float w = vp.At(3, 0) * world.x + vp.At(3, 1) * world.y + vp.At(3, 2) * world.z + vp.At(3, 3);
  // At or behind the camera plane the division would blow up or mirror the point, so a depth of -1
  // marks it instead.
  if (w <= 1e-6f) return {0, 0, -1};
  // Pixel y grows downwards, hence the minus: x/w = y/w = 0.5 on 800 by 600 gives pixel (600,
  // 150).
  return {(x / w * 0.5f + 0.5f) * width, (0.5f - y / w * 0.5f) * height, z / w * 0.5f + 0.5f};
}

DrawItem& RenderList::Add(std::shared_ptr<const Mesh> mesh, const Material& material,
                          const Mat4& world) {
  // The returned reference lasts only until the next Add, which may move the vector's storage.
  DrawItem& item = items.emplace_back();
  item.mesh = std::move(mesh);
  item.material = material;
  item.world = world;
  return item;
}

std::vector<uint32_t> DrawOrder(const RenderList& list) {
  std::vector<uint32_t> order(list.items.size());
  std::vector<float> depth(list.items.size());
  for (uint32_t i = 0; i < order.size(); ++i) {
    order[i] = i;
    const Mat4& w = list.items[i].world;
    Vec3 centre{w.At(0, 3), w.At(1, 3), w.At(2, 3)};
    // Squared distance sorts the same as distance. It is measured to the item's origin, not to its
    // mesh.
    depth[i] = (centre - list.camera.position).SqrLength();
  }
  if (list.overlay) {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return list.items[a].sortingOrder < list.items[b].sortingOrder;
    });
    return order;
  }
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const DrawItem& ia = list.items[a];
    const DrawItem& ib = list.items[b];
    int qa = ia.material.Queue(), qb = ib.material.Queue();
    if (qa != qb) return qa < qb;
    if (ia.sortingOrder != ib.sortingOrder) return ia.sortingOrder < ib.sortingOrder;
    bool ba = ia.material.Blended(), bb = ib.material.Blended();
    if (ba != bb) return !ba;
    if (ba) return depth[a] > depth[b];
    // Opaque items compare equal, and the stable sort then keeps their submission order.
    return false;
  });
  return order;
}

}  // namespace engine
