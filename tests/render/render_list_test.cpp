/*
 * Checks the render code's decisions through plain values, with no picture drawn: item order,
 * projection, frame counts, window events and material queues. The ordering tests fill a
 * RenderList and compare the indices that DrawOrder returns, so an expected vector such as {1, 2,
 * 0} names items by their submission position. The camera tests project world points to pixels
 * counted from the top left. NullRenderer and ScriptedWindow stand in for a graphics device and a
 * desktop window, and their state moves on only as the test calls them.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

using namespace engine;

namespace {

Mat4 At(Vec3 p) {
  return Mat4::TRS(p, Quat::Identity(), Vec3::One());
}

}  // namespace

// The keys apply in turn: queue, then opaque before blended, then sortingOrder, then distance.
// Queue 1000 puts 5 first, and the opaque pair 1, 4 stays as submitted although 4 is nearer. Among
// the glass, order -1 gives 6, order 0 gives 2 (20 away) before 0 (5 away), and order 2 gives 7
// although it is farthest. Queue 4000 puts 3 last.
TEST(DrawOrder, OpaqueFirstThenBlendedFarToNearWithQueuesAndSortingOrder) {
  RenderList list;
  list.camera.position = {0, 0, 0};
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
  Material opaque;
  Material glass{.transparent = true};
  Material overlay{.transparent = true, .renderQueue = 4000};
  Material early{.renderQueue = 1000};
  list.Add(mesh, glass, At({0, 0, 5}));                    // 0: near glass
  list.Add(mesh, opaque, At({0, 0, 50}));                  // 1
  list.Add(mesh, glass, At({0, 0, 20}));                   // 2: far glass
  list.Add(mesh, overlay, At({0, 0, 90}));                 // 3: its own later queue beats distance
  list.Add(mesh, opaque, At({0, 0, 1}));                   // 4: opaque keeps submission order
  list.Add(mesh, early, At({0, 0, 1}));                    // 5
  list.Add(mesh, glass, At({0, 0, 2})).sortingOrder = -1;  // 6: drawn before other glass
  list.Add(mesh, glass, At({0, 0, 30})).sortingOrder = 2;  // 7: drawn after other glass
  EXPECT_EQ(DrawOrder(list), (std::vector<uint32_t>{5, 1, 4, 6, 2, 0, 7, 3}));
}

// With the queue number equal, the solid item 1 still goes first although it is nearest. The glass
// then runs far to near, 40 before 30, which gives 2, 0.
TEST(DrawOrder, SharedQueueStillPutsOpaqueBeforeBlended) {
  RenderList list;
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
  Material glass{.transparent = true, .renderQueue = 2500};
  Material solid{.renderQueue = 2500};
  list.Add(mesh, glass, At({0, 0, 30}));
  list.Add(mesh, solid, At({0, 0, 10}));
  list.Add(mesh, glass, At({0, 0, 40}));
  EXPECT_EQ(DrawOrder(list), (std::vector<uint32_t>{1, 2, 0}));
}

// An overlay drops both the distance sort and the opaque-first rule: the opaque item 3 stays last,
// where it was submitted. Only sortingOrder still moves an item, here 2 to the front.
TEST(DrawOrder, OverlayKeepsSubmissionOrderForBlendedItems) {
  RenderList list;
  list.overlay = true;
  list.camera = CameraParams::ScreenSpace(100, 100);
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Grid(1, 1, 1, 1));
  Material panel{.transparent = true};
  list.Add(mesh, panel, At({50, 50, 0}));
  list.Add(mesh, panel, At({10, 10, 0}));
  list.Add(mesh, panel, At({90, 90, 0})).sortingOrder = -1;
  list.Add(mesh, Material{}, At({0, 0, 0}));
  EXPECT_EQ(DrawOrder(list), (std::vector<uint32_t>{2, 0, 1, 3}));
  // Screen pixels map straight through, top left at the origin.
  Vec3 p = list.camera.WorldToScreen({25, 75, 0}, 100, 100);
  EXPECT_NEAR(p.x, 25, 1e-4f);
  EXPECT_NEAR(p.y, 75, 1e-4f);
}

// At height 20 with a 60 degree view, half the screen spans 20 * tan(30), about 11.5 units. A
// point 5 units east therefore lands about 22 pixels right of the centre, well past the limit of
// 60.
TEST(CameraParams, PoseLooksAlongItsForwardWithRightToTheRight) {
  // From high above the origin looking straight down with north (+z) at the top of the screen.
  CameraParams cam = CameraParams::FromPose({0, 20, 0}, Quat::Euler(90, 0, 0), 60, 1, 0.1f, 100);
  Vec3 centre = cam.WorldToScreen({0, 0, 0}, 100, 100);
  EXPECT_NEAR(centre.x, 50, 1e-3f);
  EXPECT_NEAR(centre.y, 50, 1e-3f);
  EXPECT_GT(centre.z, 0);
  EXPECT_LT(centre.z, 1);
  Vec3 east = cam.WorldToScreen({5, 0, 0}, 100, 100);
  Vec3 north = cam.WorldToScreen({0, 0, 5}, 100, 100);
  EXPECT_GT(east.x, 60);
  EXPECT_NEAR(east.y, 50, 1e-3f);
  EXPECT_LT(north.y, 40);
  EXPECT_NEAR(north.x, 50, 1e-3f);
  // Nearer points have smaller depth; points behind the camera are reported off the range.
  EXPECT_LT(cam.WorldToScreen({0, 10, 0}, 100, 100).z, centre.z);
  // The camera is at height 20, so a point at height 30 is behind its downward view and gets a
  // negative depth.
  EXPECT_LT(cam.WorldToScreen({0, 30, 0}, 100, 100).z, 0);
}

// The list holds a box of 12 triangles, a sphere of 80, a null mesh and an empty mesh. Submitting
// it twice doubles each count: 4 draws, 184 triangles, and 4 skipped items that are not counted as
// draws.
TEST(NullRenderer, CountsWhatItWouldDrawAndKeepsNoPicture) {
  NullRenderer r;
  RenderList list;
  list.Add(std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1})), Material{}, Mat4());
  list.Add(std::make_shared<Mesh>(MeshBuilder::Sphere(1, 1)), Material{}, Mat4());
  list.Add(nullptr, Material{}, Mat4());
  list.Add(std::make_shared<Mesh>(), Material{}, Mat4());
  r.BeginFrame(540, 960);
  r.Submit(list);
  r.Submit(list);
  r.EndFrame();
  RenderStats s = r.Stats();
  EXPECT_EQ(s.lists, 2);
  EXPECT_EQ(s.drawCalls, 4);
  EXPECT_EQ(s.triangles, 2 * (12 + 80));
  EXPECT_EQ(s.skipped, 4);
  EXPECT_EQ(r.Width(), 540);
  RgbaImage image;
  // A width is set beforehand so that the failed read has something to clear: the caller must not
  // be left with a picture that looks filled.
  image.width = 3;
  EXPECT_FALSE(r.ReadPixels(image));
  EXPECT_TRUE(image.Empty());
  // Starting a frame resets the counts, so statistics have to be read before the next BeginFrame.
  r.BeginFrame(10, 10);
  EXPECT_EQ(r.Stats().drawCalls, 0);
}

TEST(ScriptedWindow, DeliversQueuedEventsInOrderAndTracksState) {
  ScriptedWindow w({320, 480});
  EXPECT_EQ(w.ScreenSize(), (Size{320, 480}));
  EXPECT_FALSE(w.HasGraphicsContext());
  w.PushPointer(InputEventType::PointerDown, {10, 20}, 2);
  w.PushKey(InputEventType::KeyDown, Key::F11);
  w.Resize({960, 540});
  InputEvent quit;
  quit.type = InputEventType::Quit;
  w.Push(quit);
  InputEvent e;
  ASSERT_TRUE(w.PollEvent(e));
  EXPECT_EQ(e.type, InputEventType::PointerDown);
  EXPECT_EQ(e.pointerId, 2);
  EXPECT_EQ(e.position, (Vec2{10, 20}));
  ASSERT_TRUE(w.PollEvent(e));
  EXPECT_EQ(e.key, Key::F11);
  ASSERT_TRUE(w.PollEvent(e));
  EXPECT_EQ(e.type, InputEventType::Resized);
  EXPECT_EQ(e.width, 960);
  EXPECT_EQ(w.ScreenSize(), (Size{960, 540}));
  // The quit event is already queued here, but the request becomes true only when PollEvent
  // delivers it.
  EXPECT_FALSE(w.QuitRequested());
  ASSERT_TRUE(w.PollEvent(e));
  EXPECT_TRUE(w.QuitRequested());
  EXPECT_FALSE(w.PollEvent(e));
  w.Swap();
  w.Swap();
  EXPECT_EQ(w.Swaps(), 2);
  EXPECT_STREQ(KeyName(Key::F11), "F11");
  EXPECT_STREQ(KeyName(Key::Q), "Q");
  EXPECT_STREQ(KeyName(Key::Num7), "7");
}

TEST(Material, FadedColourBlendsAndPicksTheBlendedQueue) {
  Material m;
  EXPECT_FALSE(m.Blended());
  EXPECT_EQ(m.Queue(), Material::kOpaqueQueue);
  m.SetAlpha(0.5f);
  EXPECT_TRUE(m.Blended());
  EXPECT_EQ(m.Queue(), Material::kTransparentQueue);
  // An explicit renderQueue wins over the one derived from blending, even though the material is
  // still half clear.
  m.renderQueue = 2100;
  EXPECT_EQ(m.Queue(), 2100);
  EXPECT_EQ(HexColor(0xFF8000, 0.5f), (Color{1, 128 / 255.0f, 0, 0.5f}));
}
