/*
 * Checks the geometry built for ribbons, billboards, trails and particles, and how the render
 * system lists it for drawing. The ribbon tests build meshes on the CPU and measure their
 * vertices; trails and particles are stepped by hand with chosen times, so their counts can be
 * worked out. The draw list is built after real engine frames, with a renderer that is given no
 * window.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/effects.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/render/ribbon.h"
#include "platform/render/texture.h"

using namespace engine;

TEST(Ribbon, StripHasTheWidthAcrossThePathAndFacesTheViewer) {
  std::vector<RibbonPoint> points = {{{0, 0, 0}, 1.0f, {1, 0, 0, 1}},
                                     {{0, 0, 2}, 0.5f, {0, 1, 0, 1}},
                                     {{0, 0, 2}, 0.5f, {0, 1, 0, 1}},  // repeated: dropped
                                     {{2, 0, 4}, 0.2f, {0, 0, 1, 1}}};
  for (bool flat : {true, false}) {
    SCOPED_TRACE(flat ? "flat" : "facing");
    Mesh m;
    Vec3 viewer{10, 10, 0};
    BuildRibbon(points, viewer, flat, m);
    // Four points less the repeated one leave 3, at two vertices each; the 2 stretches between
    // them take two triangles each.
    ASSERT_EQ(m.VertexCount(), 6u);
    EXPECT_EQ(m.TriangleCount(), 4u);
    EXPECT_EQ(m.Problem(), "");
    const float widths[3] = {1.0f, 0.5f, 0.2f};
    const Vec3 centres[3] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 4}};
    for (int i = 0; i < 3; ++i) {
      // Vertices 2i and 2i + 1 are the two edges of point i, so their distance is the width and
      // their midpoint lies on the path.
      Vec3 a = m.positions[2 * i], b = m.positions[2 * i + 1];
      EXPECT_NEAR((b - a).Length(), widths[i], 1e-4f);
      EXPECT_TRUE(ApproxEqual((a + b) * 0.5f, centres[i], 1e-4f));
      Vec3 toViewer = (viewer - centres[i]).Normalized();
      // A flat strip keeps both edges at one height; otherwise the line across it is at right
      // angles to the direction of the viewer.
      if (flat) {
        EXPECT_NEAR(a.y, b.y, 1e-5f);
      } else {
        EXPECT_NEAR(Dot((b - a).Normalized(), toViewer), 0, 1e-4f);
      }
    }
    EXPECT_FLOAT_EQ(m.uvs.front().y, 0);
    EXPECT_FLOAT_EQ(m.uvs.back().y, 1);
    EXPECT_EQ(m.colors[4], (Color{0, 0, 1, 1}));
  }
  Mesh single;
  RibbonPoint same{{1, 1, 1}, 1, {1, 1, 1, 1}};
  BuildRibbon({same, same}, {}, true, single);
  EXPECT_EQ(single.TriangleCount(), 0u);
}

TEST(Ribbon, ACrossProfileSplitsTheStripIntoColumnsThatShadeItsAlpha) {
  std::vector<RibbonPoint> points = {{{0, 0, 0}, 2.0f, {1, 1, 1, 0.8f}},
                                     {{0, 0, 3}, 4.0f, {1, 1, 1, 0.4f}}};
  Mesh m;
  // A wake: bright lines along both edges, nearly clear water between them.
  BuildRibbon(points, {}, true, m, {1.0f, 0.1f, 0.1f, 1.0f});
  // Four profile values put 4 vertices at each of the 2 points, and the 3 columns between them
  // take two triangles each.
  ASSERT_EQ(m.VertexCount(), 8u);
  EXPECT_EQ(m.TriangleCount(), 6u);
  EXPECT_EQ(m.Problem(), "");
  for (int i = 0; i < 2; ++i) {
    const float width = i == 0 ? 2.0f : 4.0f, alpha = i == 0 ? 0.8f : 0.4f;
    // Vertex k sits k / 3 of the way across: for width 2 the distances from the centre line are 1,
    // 1/3, 1/3 and 1. The profile scales the point's alpha, so 0.8 becomes 0.08 at the inner two.
    for (int k = 0; k < 4; ++k) {
      const Vec3 p = m.positions[4 * i + k];
      // Evenly across, from one edge to the other.
      EXPECT_NEAR(std::fabs(p.x), width * (k == 0 || k == 3 ? 0.5f : 1.0f / 6), 1e-4f) << i << k;
      EXPECT_NEAR(m.uvs[4 * i + k].x, k / 3.0f, 1e-5f);
      EXPECT_NEAR(m.colors[4 * i + k].a, alpha * (k == 0 || k == 3 ? 1.0f : 0.1f), 1e-5f);
    }
    EXPECT_LT(m.positions[4 * i].x * m.positions[4 * i + 3].x, 0) << "the edges lie either side";
  }
}

TEST(Ribbon, BillboardsSpanTheCameraPlane) {
  CameraParams cam = CameraParams::FromPose({0, 10, -10}, Quat::Euler(45, 0, 0), 60, 1, 0.1f, 100);
  // Pitching down by 45 degrees leaves right on +x and tips up halfway towards +z.
  Vec3 right = CameraRight(cam), up = CameraUp(cam);
  EXPECT_TRUE(ApproxEqual(right, {1, 0, 0}, 1e-5f));
  EXPECT_NEAR(Dot(up, Vec3{0, 1, 1}.Normalized()), 1, 1e-5f);
  Mesh m;
  BuildBillboards({{{0, 0, 0}, 2, {1, 1, 1, 1}}, {{5, 0, 0}, 1, {1, 0, 0, 0.5f}}}, right, up, m);
  ASSERT_EQ(m.VertexCount(), 8u);
  EXPECT_EQ(m.TriangleCount(), 4u);
  // Corners run round the square from the lower left: 1 is to the right, 2 diagonally opposite, 3
  // above. Vertices 4 to 7 belong to the second billboard, of size 1.
  EXPECT_TRUE(ApproxEqual(m.positions[1] - m.positions[0], right * 2, 1e-5f));
  EXPECT_TRUE(ApproxEqual(m.positions[3] - m.positions[0], up * 2, 1e-5f));
  EXPECT_TRUE(ApproxEqual(m.positions[6] - m.positions[4], (right + up), 1e-5f));
  Mat4 label = BillboardMatrix({1, 2, 3}, cam, {2, 2, 2});
  EXPECT_TRUE(ApproxEqual(label.MultiplyPoint({1, 0, 0}), Vec3{1, 2, 3} + right * 2, 1e-5f));
  EXPECT_TRUE(ApproxEqual(label.MultiplyPoint({0, 1, 0}), Vec3{1, 2, 3} + up * 2, 1e-5f));
}

TEST(Trail, KeepsPointsForItsTimeAndFadesAlongThem) {
  Engine e;
  SceneObject* boat = e.GetScene().CreateObject("Boat");
  auto* trail = boat->AddComponent<TrailRenderer>();
  trail->time = 1.0f;
  trail->minVertexDistance = 0.5f;
  trail->startColor = {1, 1, 1, 1};
  trail->endColor = {1, 1, 1, 0};
  // Moving 3 units a second, sampled 60 times a second.
  for (int f = 0; f <= 120; ++f) {
    boat->Transform().SetPosition({0, 0, 3.0f * f / 60});
    trail->Sample(f / 60.0);
  }
  // One second of path at one point every half unit, plus the moving head.
  EXPECT_GE(trail->PointCount(), 6);
  // 3 units at 0.5 apart make 6 points and the head a seventh; one either way allows for rounding,
  // as a frame moves just 0.05.
  EXPECT_LE(trail->PointCount(), 8);
  auto mesh = trail->BuildMesh({0, 30, -20}, 2.0);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->VertexCount(), static_cast<size_t>(trail->PointCount()) * 2);
  EXPECT_LT(mesh->colors.front().a, 0.3f);  // the oldest point
  EXPECT_GT(mesh->colors.back().a, 0.95f);  // the head
  // Stopped: what is left drains away.
  trail->emitting = false;
  // The newest point dates from 2.0 s, so at 3.5 s it is 1.5 s old, past the 1 s limit.
  trail->Sample(3.5);
  EXPECT_EQ(trail->PointCount(), 0);
  EXPECT_EQ(trail->BuildMesh({}, 3.5), nullptr);
}

TEST(Particles, BurstRateLifetimeAndSpreadBehave) {
  Engine e;
  SceneObject* fx = e.GetScene().CreateObject("Splash");
  fx->Transform().SetPosition({1, 0, 1});
  auto* p = fx->AddComponent<ParticleEmitter>();
  p->playOnAwake = false;
  p->burst = 20;
  p->rate = 10;
  p->lifetime = 2;
  p->spread = 30;
  p->speed = 4;
  p->looping = false;
  p->duration = 1;
  p->seed = 7;
  p->Play();
  EXPECT_EQ(p->ParticleCount(), 20);
  for (const auto& q : p->Particles()) {
    EXPECT_NEAR(q.velocity.Length(), 4, 1e-4f);
    EXPECT_LE(Angle(q.velocity, Vec3::Up()), 30.01f);
  }
  // 61 steps are just over 1 s, so emission has ended: 20 from the burst plus 10 a second for 1 s
  // makes 30.
  for (int i = 0; i < 61; ++i) p->Simulate(1 / 60.0f);
  EXPECT_NEAR(p->ParticleCount(), 30, 1);
  EXPECT_FALSE(p->IsPlaying());
  for (int i = 0; i < 30; ++i) p->Simulate(1 / 60.0f);
  EXPECT_NEAR(p->ParticleCount(), 30, 1);
  // The burst is two seconds old now; only what the rate added is left.
  for (int i = 0; i < 30; ++i) p->Simulate(1 / 60.0f);
  EXPECT_LE(p->ParticleCount(), 10);
  // The last particles were born near 1 s and live 2 s; 181 steps in all reach about 3.02 s.
  for (int i = 0; i < 60; ++i) p->Simulate(1 / 60.0f);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
}

TEST(Particles, SameSeedSameBurstAndTheCapHolds) {
  Engine e;
  auto make = [&](uint32_t seed) {
    auto* p = e.GetScene().CreateObject("Fx")->AddComponent<ParticleEmitter>();
    p->playOnAwake = false;
    p->seed = seed;
    p->burst = 5;
    p->gravity = 1;
    p->Play();
    p->Simulate(0.5f);
    return p;
  };
  ParticleEmitter* a = make(3);
  ParticleEmitter* b = make(3);
  ParticleEmitter* c = make(4);
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  bool allSame = true, anyDifferent = false;
  for (int i = 0; i < 5; ++i) {
    allSame &= ApproxEqual(a->Particles()[i].position, b->Particles()[i].position);
    anyDifferent |= !ApproxEqual(a->Particles()[i].position, c->Particles()[i].position);
    // Gravity has bent every path down from its launch speed.
    EXPECT_LT(a->Particles()[i].velocity.y, 2 - 9.81f * 0.5f + 1e-3f);
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDifferent);
  auto* capped = e.GetScene().CreateObject("Capped")->AddComponent<ParticleEmitter>();
  capped->playOnAwake = false;
  capped->maxParticles = 8;
  capped->burst = 50;
  capped->Play();
  EXPECT_EQ(capped->ParticleCount(), 8);
}

TEST(Effects, RenderSystemDrawsTrailsAndParticlesAsBlendedItems) {
  Engine e;
  SceneObject* cam = e.GetScene().CreateObject("Cam");
  cam->SetTag("MainCamera");
  cam->Transform().SetPosition({0, 20, -20});
  cam->Transform().LookAt({});
  cam->AddComponent<Camera>();
  SceneObject* fx = e.GetScene().CreateObject("Fx");
  auto* p = fx->AddComponent<ParticleEmitter>();
  p->burst = 4;
  p->rate = 0;
  p->Play();
  auto* t = fx->AddComponent<TrailRenderer>();
  e.RunFrame(1 / 60.0);
  // The move gives the trail a second point; a single one would make no strip.
  fx->Transform().SetPosition({0, 0, 2});
  e.RunFrame(1 / 60.0);
  NullRenderer null;
  RenderSystem system(null, nullptr);
  RenderList list;
  system.BuildList(e.GetScene(), e.Clock().time, list);
  ASSERT_EQ(list.items.size(), 2u);
  for (const DrawItem& item : list.items) {
    EXPECT_TRUE(item.material.Blended());
    EXPECT_TRUE(item.material.doubleSided);
  }
  // 4 particles at 4 corners each, which shows the second item is the emitter's and the first the
  // trail's.
  EXPECT_EQ(list.items[1].mesh->VertexCount(), 16u);
  EXPECT_EQ(list.items[1].material.texture, SoftDotTexture());
  t->SetEnabled(false);
  // The list still holds two items here, so a count of 1 shows BuildList replaces them instead of
  // adding.
  system.BuildList(e.GetScene(), e.Clock().time, list);
  EXPECT_EQ(list.items.size(), 1u);
}

TEST(Texture, SoftDotIsOpaqueInTheMiddleAndClearAtTheRim) {
  Texture dot = Texture::SoftDot(32);
  ASSERT_EQ(dot.image.width, 32);
  EXPECT_GT(dot.image.At(16, 16).a, 0.9f);
  EXPECT_LT(dot.image.At(0, 0).a, 0.01f);
  EXPECT_LT(dot.image.At(0, 16).a, 0.1f);
  // A copy counts as a texture of its own, so it gets a different id.
  Texture copy = dot;
  EXPECT_NE(copy.Id(), dot.Id());
}
