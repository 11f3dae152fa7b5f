#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/ripple.h"
#include "platform/scene/scene_object.h"

using namespace engine;

TEST(RippleRing, SwellsAcrossTheWaterFadingInAndOutAndStartsOver) {
  Engine e;
  SceneObject* o = e.GetScene().CreateObject("ripple");
  auto* shared = o->AddComponent<MeshRenderer>();
  auto material = shared->SharedMaterial();
  RippleRing* ring = o->AddComponent<RippleRing>();
  ring->period = 2;
  ring->fromScale = 1;
  ring->toScale = 3;
  ring->alpha = 0.6f;
  o->Transform().SetLocalScale({1, 0.5f, 1});
  struct Step {
    int frames;  // at 60 a second, from the last step
    float scale, alpha;
  };
  // A quarter, a half and three quarters of the way, then just into the next swell.
  const Step steps[] = {
      {30, 1.5f, 0.6f * 0.7071f}, {30, 2, 0.6f}, {30, 2.5f, 0.6f * 0.7071f}, {31, 1, 0}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) e.RunFrame(1 / 60.0);
    Vec3 scale = o->Transform().LocalScale();
    EXPECT_NEAR(scale.x, s.scale, 0.05f);
    EXPECT_NEAR(scale.z, s.scale, 0.05f);
    EXPECT_FLOAT_EQ(scale.y, 0.5f) << "its height is left alone";
    EXPECT_NEAR(shared->Alpha(), s.alpha, 0.03f);
  }
  EXPECT_NE(shared->SharedMaterial(), material) << "the ring fades its own material only";
  ring->phase = 0.5f;
  EXPECT_NEAR(ring->ShareAt(0), 0.5f, 1e-6f);
  ring->period = 0;
  EXPECT_EQ(ring->ShareAt(3), 0) << "a ring without a period stands still";
}

TEST(RippleRing, OnceSwellsOnlyAfterItShowsAndThenStaysGone) {
  Engine e;
  for (int i = 0; i < 30; ++i) e.RunFrame(1 / 60.0);  // the clock has run on before it shows
  SceneObject* o = e.GetScene().CreateObject("splash");
  auto* r = o->AddComponent<MeshRenderer>();
  RippleRing* ring = o->AddComponent<RippleRing>();
  ring->once = true;
  ring->period = 1;
  ring->fromScale = 1;
  ring->toScale = 5;
  e.RunFrame(1 / 60.0);
  EXPECT_LT(o->Transform().LocalScale().x, 1.2f) << "it starts small when it shows";
  for (int i = 0; i < 29; ++i) e.RunFrame(1 / 60.0);
  EXPECT_NEAR(o->Transform().LocalScale().x, 3, 0.15f);
  for (int i = 0; i < 60; ++i) e.RunFrame(1 / 60.0);
  EXPECT_FLOAT_EQ(o->Transform().LocalScale().x, 5);
  EXPECT_NEAR(r->Alpha(), 0, 1e-5f) << "after its swell it stays gone";
  o->SetActive(false);
  o->SetActive(true);
  e.RunFrame(1 / 60.0);
  EXPECT_LT(o->Transform().LocalScale().x, 1.2f) << "shown again, it swells again";
}

TEST(RippleField, RingsSwellInTurnInOneMeshAroundAStillRim) {
  Engine e;
  SceneObject* o = e.GetScene().CreateObject("ripples");
  auto* r = o->AddComponent<MeshRenderer>();
  RippleField* f = o->AddComponent<RippleField>();
  f->rings = 2;
  f->period = 2;
  f->fromSize = 2;
  f->toSize = 10;
  f->band = 0.1f;
  f->alpha = 0.5f;
  f->rimSize = 12;
  f->rimAlpha = 0.2f;
  f->segments = 16;
  // A quarter of the way: one ring at a quarter of its swell, the other at three quarters.
  f->Build(0.5);
  const Mesh& m = f->Shape();
  EXPECT_EQ(m.Problem(), "");
  EXPECT_EQ(r->GetMesh().get(), &m) << "the renderer draws the field's own mesh";
  ASSERT_EQ(m.VertexCount(), 3u * 32u);
  ASSERT_EQ(m.TriangleCount(), 3u * 32u);
  auto radius = [&](size_t i) { return std::hypot(m.positions[i].x, m.positions[i].z); };
  EXPECT_NEAR(radius(1), 6, 1e-4f) << "the rim's outer edge";
  EXPECT_NEAR(m.colors[0].a, 0.2f, 1e-5f);
  EXPECT_NEAR(radius(33), 2, 1e-4f) << "the first ring: 4 across at a quarter";
  EXPECT_NEAR(radius(32), 2 - 0.4f, 1e-4f);
  EXPECT_NEAR(m.colors[32].a, 0.5f * std::sin(kPi * 0.25f), 1e-4f);
  EXPECT_NEAR(radius(65), 4, 1e-4f) << "the second: 8 across at three quarters";
  // At the very start of its swell a ring is clear, and leaves nothing to draw.
  f->rimSize = 0;
  f->Build(0);
  EXPECT_EQ(m.VertexCount(), 32u);
  // Built again every frame in the same arrays: what the frame loop does.
  for (int i = 0; i < 30; ++i) e.RunFrame(1 / 60.0);
  EXPECT_GT(m.Version(), 2u);
}
