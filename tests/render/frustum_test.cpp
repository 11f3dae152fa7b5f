/*
 * Checks the bounding boxes used for culling, then the frustum that tests them. Each frustum is
 * built from a camera's combined projection and view matrix, and is asked about a box in mesh
 * space plus the world matrix that places it. No window or renderer is needed.
 */
#include <gtest/gtest.h>

#include "platform/render/frustum.h"
#include "platform/render/render_list.h"

using namespace engine;

namespace {

Bounds Box(Vec3 min, Vec3 max) {
  Bounds b;
  b.Add(min);
  b.Add(max);
  return b;
}

Mat4 At(Vec3 p, Vec3 scale = Vec3::One()) {
  return Mat4::TRS(p, Quat::Identity(), scale);
}

}  // namespace

TEST(Bounds, GrowsFromItsFirstPointAndByAMargin) {
  Bounds b;
  EXPECT_TRUE(b.empty);
  b.Add({1, 2, 3});
  EXPECT_FALSE(b.empty);
  EXPECT_EQ(b.min, (Vec3{1, 2, 3}));
  EXPECT_EQ(b.max, (Vec3{1, 2, 3}));
  b.Add({-1, 5, 3});
  EXPECT_EQ(b.min, (Vec3{-1, 2, 3}));
  EXPECT_EQ(b.max, (Vec3{1, 5, 3}));
  Bounds g = b.Grown(0.5f);
  EXPECT_EQ(g.min, (Vec3{-1.5f, 1.5f, 2.5f}));
  EXPECT_EQ(g.max, (Vec3{1.5f, 5.5f, 3.5f}));
  // A margin must not turn an empty box into one with a size.
  EXPECT_TRUE(Bounds{}.Grown(1).empty);
}

// A camera at the origin looking along +z (the scene's convention), 60 degrees tall, 1:1.
TEST(Frustum, KeepsWhatTheCameraMaySeeAndDropsWhatItCannot) {
  CameraParams cam = CameraParams::FromPose({0, 0, 0}, Quat::Identity(), 60, 1, 0.5f, 100);
  // View applies first, then projection, so the planes can be tested against world-space corners.
  Frustum f(cam.projection * cam.view);
  const Bounds unit = Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
  struct Case {
    const char* what;
    Mat4 world;
    bool seen;
  };
  // At depth 10 the view reaches 10 * tan(30°), about 5.77, to each side. The box at x = 6 starts
  // at 5.5 and the one scaled by 50 starts at 30 - 25 = 5, so both reach in though their centres
  // lie outside.
  const Case cases[] = {
      {"straight ahead", At({0, 0, 10}), true},
      {"behind the camera", At({0, 0, -10}), false},
      {"far to the right", At({30, 0, 10}), false},
      {"far above", At({0, 30, 10}), false},
      {"beyond the far plane", At({0, 0, 150}), false},
      {"nearer than the near plane", At({0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}), false},
      {"across the edge of the view", At({6, 0, 10}), true},
      {"scaled up until it reaches into the view", At({30, 0, 10}, {50, 1, 1}), true},
      {"around the camera", At({0, 0, 0}, {10, 10, 10}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.MayShow(unit, c.world), c.seen) << c.what;
  EXPECT_FALSE(f.MayShow(Bounds{}, At({0, 0, 10}))) << "an empty box shows nothing";
}

TEST(Frustum, TurnedBoxesAreTestedByTheirTurnedCorners) {
  CameraParams cam = CameraParams::FromPose({0, 0, 0}, Quat::Identity(), 60, 1, 0.5f, 100);
  Frustum f(cam.projection * cam.view);
  // A long thin box beside the view, turned by 90 degrees so that it reaches across it.
  const Bounds rod = Box({-0.1f, -0.1f, -50}, {0.1f, 0.1f, 50});
  // Unturned, the rod ends at z = 60, where the view is only about 34.6 wide to each side, short
  // of x = 39.9. Turned, it spans x from -10 to 90 at depth 10 and crosses the whole view.
  Mat4 beside = At({40, 0, 10});
  EXPECT_FALSE(f.MayShow(rod, beside));
  Mat4 turned = Mat4::TRS({40, 0, 10}, Quat::Euler(0, 90, 0), Vec3::One());
  EXPECT_TRUE(f.MayShow(rod, turned));
}
