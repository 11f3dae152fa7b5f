#include <gtest/gtest.h>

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
