/*
 * Projects world points to the screen and back and compares the results with geometry worked out
 * by hand. The tests share a fixture that owns an Engine and builds a camera like the one in play.
 * Screen size is static state that the projection reads, so the fixture resets it around each
 * test. Further tests check that the matrices agree with the point functions, how Camera::Main()
 * chooses among several cameras, and that a JSON template fills in the camera's fields.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/register_components.h"
#include "platform/log/log.h"
#include "platform/screen/screen.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

class Cameras : public ::testing::Test {
 protected:
  // The reset happens on both sides: a size left by an earlier test can't leak in, and one set
  // here can't leak out. The tests rely on the default of 540 x 960.
  Cameras() { Screen::ResetSize(); }
  ~Cameras() override { Screen::ResetSize(); }
  // The game's view: high above and behind the boat, looking down at it.
  Camera* GameCamera(Vec3 target = {-2, 0, 20}) {
    SceneObject* o = engine_.GetScene().CreateObject("Main Camera");
    o->Transform().SetPosition(target + Vec3{6.61f, 30, -25.86f});
    // Must follow SetPosition, since the direction to the target depends on where the camera
    // stands. With the default target the eye is at (4.61, 30, -5.86).
    o->Transform().LookAt(target);
    return o->AddComponent<Camera>();
  }
  Engine engine_;
};

// Removes the part of v that runs along the ray and measures the rest, which is right only for a
// unit direction. For a ray from the origin along +z and p = (3, 0, 10), the dot product is 10,
// (3, 0, 0) remains and the distance is 3. A point behind the origin gives a small distance too,
// so callers must check the side themselves.
float DistanceToRay(const Ray& r, Vec3 p) {
  Vec3 v = p - r.origin;
  return (v - r.direction * Dot(v, r.direction)).Length();
}

}  // namespace

TEST_F(Cameras, WorldScreenAndRayRoundTrips) {
  const Vec3 points[] = {{-2, 0, 20}, {3, 0, 25}, {-10, 2, 12}, {0, 0, 40}, {5, -1, 18}};
  // One portrait and one landscape size, so swapping width and height anywhere in the projection
  // would show.
  for (Vec2 size : {Vec2{540, 960}, Vec2{1280, 720}}) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Camera* cam = GameCamera();
    Vec3 eye = cam->Transform().Position();
    for (Vec3 p : points) {
      Vec3 s = cam->WorldToScreenPoint(p);
      // Screen z is the depth along the forward axis, not the straight-line distance to the eye.
      // ScreenToWorldPoint needs that same depth to undo the projection.
      EXPECT_NEAR(s.z, Dot(p - eye, cam->Transform().Forward()), 1e-3);
      Vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_LT(Distance(back, p), 1e-3f) << p.x << "," << p.y << "," << p.z;
      Ray ray = cam->ScreenPointToRay({s.x, s.y});
      EXPECT_NEAR(ray.direction.Length(), 1, 1e-5);
      EXPECT_LT(DistanceToRay(ray, p), 1e-3f);
      EXPECT_GT(Dot(p - ray.origin, ray.direction), 0);  // ahead of the ray, not behind it
      // Picking rays start on the near clip plane, not at the eye.
      EXPECT_NEAR(Dot(ray.origin - eye, cam->Transform().Forward()), cam->nearClipPlane, 1e-4);
    }
    engine_.GetScene().Destroy(&cam->GameObject());
  }
}

TEST_F(Cameras, ScreenAxesFollowTheCamera) {
  SceneObject* o = engine_.GetScene().CreateObject("Cam");
  auto* cam = o->AddComponent<Camera>();  // at the origin looking along +z
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
  // The point lies on the view axis, so it lands at half of 540 x 960.
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-5);
  // The origin is the bottom-left corner: right is +x, up is +y.
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 270);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 480);
  // The top edge of the view sits at half the vertical field of view.
  float top = 10 * std::tan(30 * kDeg2Rad);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 960, 1e-2);
  // The horizontal half extent is the vertical one times the aspect: 5.77 * 0.5625 = 3.25 units at
  // depth 10, which reaches the right edge at 540.
  EXPECT_NEAR(cam->WorldToScreenPoint({top * 540.0f / 960.0f, 0, 10}).x, 540, 1e-2);
  // Depth 0 is the camera itself, whatever the pixel.
  EXPECT_EQ(cam->ScreenToWorldPoint({17, 300, 0}), Vec3(0, 0, 0));
  o->Transform().SetPosition({1, 2, 3});
  EXPECT_TRUE(ApproxEqual(cam->ScreenToWorldPoint({17, 300, 0}), {1, 2, 3}));
}

TEST_F(Cameras, PointsInFrontProjectIntoTheScreenAndBehindGiveNegativeDepth) {
  Camera* cam = GameCamera();
  Vec3 ahead = cam->WorldToScreenPoint({-2, 0, 20});
  EXPECT_GT(ahead.z, 0);
  EXPECT_GE(ahead.x, 0);
  EXPECT_LE(ahead.x, Screen::Width());
  EXPECT_GE(ahead.y, 0);
  EXPECT_LE(ahead.y, Screen::Height());
  Vec3 eye = cam->Transform().Position();
  Vec3 behind = cam->WorldToScreenPoint(eye - cam->Transform().Forward() * 5);
  EXPECT_NEAR(behind.z, -5, 1e-4);
  // Exactly in the camera's plane: no division by zero, and not in front.
  Vec3 beside = cam->WorldToScreenPoint(eye + cam->Transform().Right());
  EXPECT_LE(beside.z, 1e-5f);
  EXPECT_FALSE(std::isnan(beside.x));
}

TEST_F(Cameras, MatricesAgreeWithTheProjection) {
  Camera* cam = GameCamera();
  // The view matrix applies first, then the projection. MultiplyPoint has to divide by w for the
  // result to be comparable, and (ndc + 1) / 2 maps the -1 to 1 range onto the viewport's 0 to 1.
  Mat4 clip = cam->ProjectionMatrix() * cam->ViewMatrix();
  for (Vec3 p : {Vec3{-2, 0, 20}, Vec3{4, 1, 30}, Vec3{-8, 0, 15}}) {
    Vec3 ndc = clip.MultiplyPoint(p);
    Vec3 v = cam->WorldToViewportPoint(p);
    EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4);
    EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4);
    EXPECT_GT(ndc.z, -1);  // between the clip planes
    EXPECT_LT(ndc.z, 1);
    // In camera space the camera looks down -z.
    EXPECT_NEAR(cam->ViewMatrix().MultiplyPoint(p).z, -v.z, 1e-3);
  }
}

TEST_F(Cameras, ScreenSizeSetsTheAspect) {
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);
  Camera* cam = GameCamera();
  EXPECT_NEAR(cam->Aspect(), 0.5625f, 1e-6);
  Vec3 p{3, 0, 25};
  Vec3 small = cam->WorldToScreenPoint(p);
  Screen::SetSize(1080, 1920);
  // The same camera follows the new size without being told. The aspect is still 0.5625, so pixel
  // positions simply double.
  Vec3 large = cam->WorldToScreenPoint(p);
  EXPECT_NEAR(large.x, small.x * 2, 1e-2);
  EXPECT_NEAR(large.y, small.y * 2, 1e-2);
  LogCapture log;
  // A refused size leaves the previous one in force, so the width stays 1080 and an error is
  // logged.
  Screen::SetSize(0, 100);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen: refused size 0 x 100"));
}

TEST_F(Cameras, MainIsTheTaggedOrNamedActiveCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject* plain = engine_.GetScene().CreateObject("UICamera");
  plain->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject* named = engine_.GetScene().CreateObject("Main Camera");
  auto* byName = named->AddComponent<Camera>();
  // The name is enough while no camera carries the tag.
  EXPECT_EQ(Camera::Main(), byName);
  SceneObject* tagged = engine_.GetScene().CreateObject("Cam");
  tagged->SetTag("MainCamera");
  auto* byTag = tagged->AddComponent<Camera>();
  // The tag beats the name, even though the named camera is older and still active.
  EXPECT_EQ(Camera::Main(), byTag);
  tagged->SetActive(false);
  // Deactivating the object takes the tagged camera out, and the choice falls back to the name.
  // Disabling just the component, as done next, has the same effect.
  EXPECT_EQ(Camera::Main(), byName);
  byName->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, TemplatesSetTheProjection) {
  RegisterEngineComponents();
  auto r = TemplateLibrary::Parse(R"({ "name": "Main Camera", "position": [0, 30, -25],
      "components": [ { "type": "Camera", "fieldOfView": 40, "nearClipPlane": 1,
                        "farClipPlane": 300, "backgroundColor": "#2E9CCA" } ] })",
                                  "camera.json");
  ASSERT_TRUE(r.value) << r.error;
  SceneObject* o = TemplateLibrary::Instantiate(*r.value, nullptr);
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(&cam->GameObject(), o);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 300);
  EXPECT_NEAR(cam->backgroundColor.r, 0x2E / 255.0f, 1e-6);
  // The template puts the camera at z = -25 with a near plane of 1, and it looks along +z, so the
  // centre ray starts at -24.
  EXPECT_NEAR(cam->ScreenPointToRay({270, 480}).origin.z, -24, 1e-4);
}
