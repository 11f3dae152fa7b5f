/*
 * Turns a struct of positions and colours into a complete RenderList: camera, time and items.
 * HarbourList sets the camera first, because the wake and the sparkles are shaped to face it, then
 * adds the solid objects, the blended effects and, last, the optional disc. Nothing is random or
 * read from a clock, so equal arguments describe the same picture. The functions are inline so
 * that several test sources can include the header.
 */
#pragma once
// The little harbour scene the picture tests and the screenshot draw: sea, boat, island and a
// soft range disc, seen from the game's camera offset.
#include <memory>

#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_list.h"
#include "platform/render/ribbon.h"

namespace render_test {

// The boat's position anchors more than the hull: the cabin, gold ring, wake, sparkles and camera
// are all offsets from it and move with it. The rock and tree follow the island in the same way,
// while the sea stays at the origin.
struct Harbour {
  engine::Vec3 boat{0, 0.25f, 0};
  engine::Vec3 island{-7, 0.5f, 9};
  engine::Vec3 disc{3.5f, 0.35f, 5};
  engine::Color discColor = engine::HexColor(0xFFFFFF, 0.45f);
  engine::Color sea = engine::HexColor(0x2E9CCA);
  engine::Color seaCrest = engine::HexColor(0x7FD3EE);
  engine::Color hull = engine::HexColor(0xF25C54);
  engine::Color grass = engine::HexColor(0x7BC950);
  engine::Color sand = engine::HexColor(0xF2D49B);
};

inline engine::CameraParams HarbourCamera(const Harbour& h, float width, float height) {
  using namespace engine;
  // The eye keeps a fixed offset from the boat, so moving the boat leaves it in the middle of the
  // picture. Width and height matter only as a ratio, and the height must not be 0.
  Vec3 eye = h.boat + Vec3{6.61f, 30, -25.86f};
  auto cam =
      CameraParams::FromPose(eye, Quat::LookRotation(h.boat - eye), 30, width / height, 0.3f, 300);
  cam.clearColor = HexColor(0x1B6FA8);
  return cam;
}

// withDisc = false draws the same picture without the blended disc, for blend checks.
inline engine::RenderList HarbourList(const Harbour& h, float width, float height,
                                      bool withDisc = true) {
  using namespace engine;
  namespace MB = MeshBuilder;
  RenderList list;
  list.camera = HarbourCamera(h, width, height);
  // A constant time keeps whatever depends on it the same in each run.
  list.time = 1.25f;
  Material sea;
  sea.shader = ShaderKind::Sea;
  sea.color = h.sea;
  sea.secondary = h.seaCrest;
  list.Add(std::make_shared<Mesh>(MB::Grid(160, 160, 64, 64)), sea, Mat4());

  Material hull{.color = h.hull};
  Material trim{.color = HexColor(0xFFFFFF)};
  // A pointed bow towards +z, the way the boat sails.
  std::vector<Vec2> hullOutline = {
      {-0.6f, -1.2f}, {0.6f, -1.2f}, {0.6f, 0.5f}, {0, 1.4f}, {-0.6f, 0.5f}};
  list.Add(std::make_shared<Mesh>(MB::Extrude(hullOutline, 0.5f)), hull,
           Mat4::TRS(h.boat, Quat::Identity(), Vec3::One()));
  // The cabin is 0.4 high and centred 0.45 above the boat's position, so its base is at 0.25, half
  // the hull's height of 0.5.
  list.Add(std::make_shared<Mesh>(MB::Box({0.8f, 0.4f, 0.8f})), trim,
           Mat4::TRS(h.boat + Vec3{0, 0.45f, -0.3f}, Quat::Identity(), Vec3::One()));

  Material sand{.color = h.sand};
  Material grass{.color = h.grass};
  // The sand is one unit wider than the grass and set 0.35 lower, so it shows as a beach around
  // it.
  list.Add(std::make_shared<Mesh>(MB::Cylinder(5, 0.6f, 10)), sand,
           Mat4::TRS(h.island - Vec3{0, 0.35f, 0}, Quat::Identity(), Vec3::One()));
  list.Add(std::make_shared<Mesh>(MB::Cylinder(4, 1.0f, 10)), grass,
           Mat4::TRS(h.island, Quat::Identity(), Vec3::One()));
  Material rock{.color = HexColor(0x8C8C9A)};
  list.Add(std::make_shared<Mesh>(MB::Sphere(1.2f, 0)), rock,
           Mat4::TRS(h.island + Vec3{1.5f, 0.9f, 1}, Quat::Euler(0, 30, 0), Vec3::One()));
  Material trunk{.color = HexColor(0xA0703C)};
  Material leaves{.color = HexColor(0x4FAF48)};
  list.Add(std::make_shared<Mesh>(MB::Cylinder(0.25f, 1.6f, 6)), trunk,
           Mat4::TRS(h.island + Vec3{-1.5f, 1.2f, -0.5f}, Quat::Identity(), Vec3::One()));
  list.Add(std::make_shared<Mesh>(MB::Cone(1.1f, 2.0f, 7)), leaves,
           Mat4::TRS(h.island + Vec3{-1.5f, 2.6f, -0.5f}, Quat::Identity(), Vec3::One()));
  Material gold{.color = HexColor(0xFFC83D)};
  list.Add(std::make_shared<Mesh>(MB::Torus(0.7f, 0.22f, 14, 6)), gold,
           Mat4::TRS(h.boat + Vec3{-3, 0.4f, 3}, Quat::Euler(0, 0, 0), Vec3::One()));

  // A fading wake behind the boat and a puff of sparkles over the gold ring.
  std::vector<RibbonPoint> wake;
  // Dividing by 7 makes the eighth point reach t = 1 exactly. The wake starts at the stern, z
  // -1.2, with width 1.1 and alpha 0.75, and ends at z -6.2 with width 1.9 and alpha 0, so it has
  // no visible end edge.
  for (int i = 0; i < 8; ++i) {
    float t = i / 7.0f;
    wake.push_back({h.boat + Vec3{0.4f * std::sin(t * 3), -0.1f, -1.2f - 5 * t},
                    1.1f + 0.8f * t,
                    {1, 1, 1, 0.75f * (1 - t)}});
  }
  auto wakeMesh = std::make_shared<Mesh>();
  BuildRibbon(wake, list.camera.position, true, *wakeMesh);
  Material fx;
  // The effects keep the default material colour; the fade comes from the alpha of each ribbon
  // point or billboard.
  fx.shader = ShaderKind::Unlit;
  fx.transparent = true;
  fx.doubleSided = true;
  list.Add(wakeMesh, fx, Mat4());
  std::vector<Billboard> sparkles;
  // Steps of 0.9 radians reach 5.4 at the seventh sparkle, short of a full turn of about 6.28, so
  // none lands on the first. The heights cycle through 1.2, 1.45 and 1.7.
  for (int i = 0; i < 7; ++i) {
    float a = i * 0.9f;
    sparkles.push_back(
        {h.boat + Vec3{-3 + std::cos(a) * 0.9f, 1.2f + 0.25f * (i % 3), 3 + std::sin(a) * 0.9f},
         0.55f, HexColor(0xFFE89A, 0.9f)});
  }
  auto sparkleMesh = std::make_shared<Mesh>();
  BuildBillboards(sparkles, CameraRight(list.camera), CameraUp(list.camera), *sparkleMesh);
  // A copy, so that the dot texture is not set on the wake's material.
  Material dots = fx;
  dots.texture = SoftDotTexture();
  list.Add(sparkleMesh, dots, Mat4());

  // The disc comes last, so leaving it out does not shift the index of another item.
  if (withDisc) {
    Material disc;
    disc.shader = ShaderKind::Unlit;
    disc.color = h.discColor;
    disc.transparent = true;
    disc.doubleSided = true;
    list.Add(std::make_shared<Mesh>(MB::Disc(3.5f, 28)), disc,
             Mat4::TRS(h.disc, Quat::Identity(), Vec3::One()));
  }
  return list;
}

}  // namespace render_test
