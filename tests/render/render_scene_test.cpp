/*
 * Follows objects from their description to the screen: primitives become meshes, JSON templates
 * become scene objects with MeshRenderers, and RenderSystem gathers those into a RenderList for a
 * renderer. The list and presenting tests use a NullRenderer so that they can inspect counts and
 * order, while the picture test reads real pixels back. Engines hold the added systems by pointer,
 * so a test that adds a local system removes it before that object goes out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "hidden_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/register_components.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/screen/screen.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

// The box starts inside out, so the first point replaces both corners. A mesh with no points keeps
// that state and gives a size of -2e9 on each axis, which no size check here would accept.
struct Bounds {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  Vec3 Size() const { return max - min; }
};

Bounds BoundsOf(const Mesh& m) {
  Bounds b;
  for (Vec3 p : m.positions) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

// A parse failure is recorded with its error and gives null, so a caller that uses the object must
// assert on it first. No scene is passed in: callers create their Engine beforehand, and the new
// object joins the scene which that engine draws.
SceneObject* FromTemplate(const char* json) {
  auto r = TemplateLibrary::Parse(json, "test.json");
  EXPECT_TRUE(r.value) << r.error;
  return r.value ? TemplateLibrary::Instantiate(*r.value, nullptr) : nullptr;
}

// The game's view: from the boat's offset, looking at the boat.
SceneObject* AddCamera(Scene& scene, Vec3 target) {
  SceneObject* o = scene.CreateObject("Main Camera");
  // Camera::Main() looks for this tag; without it the camera would not be used to build a list.
  o->SetTag("MainCamera");
  // The position has to be set before LookAt, because the direction to the target depends on where
  // the camera stands.
  o->Transform().SetPosition(target + Vec3{6.61f, 30, -25.86f});
  o->Transform().LookAt(target);
  Camera* c = o->AddComponent<Camera>();
  c->fieldOfView = 30;
  return o;
}

}  // namespace

// Tolerances are shares of the expected side. The sphere's 0.25 lets a width of 2 come out as low
// as 1.5, while box and grid have to match almost exactly.
TEST(Primitive, EveryShapeFillsTheSizeItWasAskedFor) {
  const Vec3 size{2, 0.5f, 3};
  struct Case {
    const char* name;
    Vec3 expected;
    float tolerance;  // polygon footprints fall a little short of the round extents
  };
  const Case cases[] = {
      {"box", size, 1e-4f},       {"cylinder", size, 0.05f},  {"cone", size, 0.05f},
      {"sphere", size, 0.25f},    {"torus", size, 0.1f},      {"disc", {2, 0, 3}, 0.05f},
      {"ring", {2, 0, 3}, 0.05f}, {"grid", {2, 0, 3}, 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto mesh = BuildPrimitive({.name = c.name, .size = size}, &error);
    ASSERT_TRUE(mesh) << error;
    Vec3 got = BoundsOf(*mesh).Size();
    EXPECT_NEAR(got.x, c.expected.x, c.expected.x * c.tolerance);
    // Flat shapes expect a height of 0, where a relative tolerance would also be 0, so a small
    // absolute one takes over.
    EXPECT_NEAR(got.y, c.expected.y, std::max(c.expected.y * c.tolerance, 1e-4f));
    EXPECT_NEAR(got.z, c.expected.z, c.expected.z * c.tolerance);
  }
  auto capsule = BuildPrimitive({.name = "capsule", .size = {1, 3, 1}});
  ASSERT_TRUE(capsule);
  EXPECT_NEAR(BoundsOf(*capsule).Size().y, 3, 1e-4f);
  // The outline is given in fractions from -0.5 to 0.5 and scaled by the size: a width of 1 times
  // 2 gives the 2 checked below.
  auto prism = BuildPrimitive({.name = "extrude",
                               .size = {2, 1, 2},
                               .outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}});
  ASSERT_TRUE(prism);
  EXPECT_NEAR(BoundsOf(*prism).Size().x, 2, 1e-4f);
  EXPECT_NEAR(BoundsOf(*prism).Size().z, 2, 1e-4f);
}

// Equal requests return the same pointer, so a mesh from BuildPrimitive may be in use elsewhere
// and changing it would change each user's shape. A different segment count is a different
// request.
TEST(Primitive, SameRequestSharesOneMeshAndBadRequestsSayWhy) {
  auto a = BuildPrimitive({.name = "cylinder", .size = {1, 2, 1}});
  auto b = BuildPrimitive({.name = "cylinder", .size = {1, 2, 1}});
  auto c = BuildPrimitive({.name = "cylinder", .size = {1, 2, 1}, .segments = 6});
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  // Six segments give 12 triangles around the side and 6 on each end, 24 together.
  EXPECT_EQ(c->TriangleCount(), 24u);
  struct Case {
    PrimitiveShape shape;
    const char* error;
  };
  // The last two cases fail at different checks: two points are too few, while three points on one
  // line pass the count but enclose no area.
  const Case cases[] = {
      {{.name = "teapot"}, "unknown primitive \"teapot\""},
      {{.name = "box", .size = {1, 0, 1}}, "needs a positive size"},
      {{.name = "extrude", .outline = {{0, 0}, {1, 0}}}, "at least 3 points"},
      {{.name = "extrude", .outline = {{0, 0}, {1, 0}, {2, 0}}}, "has no area"},
  };
  for (const Case& k : cases) {
    std::string error;
    LogCapture quiet;
    EXPECT_EQ(BuildPrimitive(k.shape, &error), nullptr) << k.error;
    EXPECT_NE(error.find(k.error), std::string::npos) << error;
  }
}

// The component types are registered before any template is parsed, so that the type name
// MeshRenderer in the JSON can be resolved.
TEST(MeshRendererTemplate, BuildsThePrimitiveAndMaterialFromJson) {
  RegisterRenderComponents();
  Engine e;
  SceneObject* boat = FromTemplate(R"({"name": "Boat", "components": [
      {"type": "MeshRenderer", "primitive": "box", "size": [1, 0.5, 2], "color": "#F25C54",
       "alpha": 0.5, "sortingOrder": 3, "outlineWidth": 0.1, "outlineColor": "#FFC83D"}]})");
  ASSERT_NE(boat, nullptr);
  auto* r = boat->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  auto mesh = r->GetMesh();
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(ApproxEqual(BoundsOf(*mesh).Size(), {1, 0.5f, 2}));
  // The first colour byte, F2, is 242, and channels are stored as shares of 255.
  EXPECT_NEAR(r->GetColor().r, 242 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(r->Alpha(), 0.5f);
  // The shader and queue are not mentioned in the JSON; the alpha of 0.5 alone makes the material
  // blended.
  EXPECT_TRUE(r->SharedMaterial()->Blended());
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_FLOAT_EQ(r->outlineWidth, 0.1f);

  // A side of 0 is accepted here because a grid is flat. The template check refuses only negative
  // sides.
  SceneObject* sea = FromTemplate(R"({"name": "Sea", "components": [
      {"type": "MeshRenderer", "primitive": "grid", "size": [100, 0, 100], "segments": 40,
       "shader": "sea", "color": "#2E9CCA", "secondaryColor": "#7FD3EE"}]})");
  ASSERT_NE(sea, nullptr);
  auto* sr = sea->GetComponent<MeshRenderer>();
  EXPECT_EQ(sr->SharedMaterial()->shader, ShaderKind::Sea);
  // The segment count applies to both directions: 40 by 40 cells of two triangles each, 3200 in
  // all.
  EXPECT_EQ(sr->GetMesh()->TriangleCount(), 40u * 40u * 2u);
}

// A bad field fails the whole template rather than falling back to a default. The message carries
// the path to the field, counting components from 0, and an unknown field is an error just like a
// bad value.
TEST(MeshRendererTemplate, BadFieldsAreLoadErrorsWithTheirPath) {
  RegisterEngineComponents();
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"components": [{"type": "MeshRenderer", "primitive": "teapot"}]})",
       "/components/0/primitive: unknown primitive \"teapot\""},
      {R"({"components": [{"type": "MeshRenderer", "shader": "toon"}]})",
       "/components/0/shader: unknown shader \"toon\""},
      {R"({"components": [{"type": "MeshRenderer", "alpha": 2}]})",
       "/components/0/alpha: expected an alpha from 0 to 1"},
      {R"({"components": [{"type": "MeshRenderer", "size": [1, -1, 1]}]})",
       "/components/0/size: expected a size with no negative side"},
      {R"({"components": [{"type": "MeshRenderer", "color": "red"}]})", "/components/0/color:"},
      {R"({"components": [{"type": "Camera", "fov": 60}]})", "/components/0/fov: unknown field"},
  };
  for (const Case& c : cases) {
    auto r = TemplateLibrary::Parse(c.json, "bad.json");
    EXPECT_EQ(r.value, nullptr) << c.json;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
}

// Renderers hold the shared material by pointer, so a write to it shows in both. The first
// SetAlpha on one renderer gives that renderer a private copy, and from then on neither side sees
// the other's changes.
TEST(MeshRendererMaterial, SharedUntilOneRendererAsksForItsOwn) {
  Engine e;
  auto shared = std::make_shared<Material>();
  shared->color = HexColor(0xF25C54);
  SceneObject* a = e.GetScene().CreateObject("A");
  SceneObject* b = e.GetScene().CreateObject("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);
  shared->color.g = 1;
  EXPECT_FLOAT_EQ(rb->GetColor().g, 1);
  ra->SetAlpha(0.25f);
  EXPECT_TRUE(ra->HasOwnMaterial());
  EXPECT_FLOAT_EQ(ra->Alpha(), 0.25f);
  EXPECT_FLOAT_EQ(rb->Alpha(), 1);
  EXPECT_FLOAT_EQ(shared->color.a, 1);
  // The copy keeps what the shared material had when it was made, then goes its own way.
  EXPECT_FLOAT_EQ(ra->GetColor().g, 1);
  shared->color.b = 0;
  // The copy still has the blue of 0x54, about 0.33, although the shared material's blue is now 0.
  EXPECT_NE(ra->GetColor().b, 0);
}

TEST(RenderSystemList, CollectsActiveEnabledRenderersWithTheMainCamera) {
  RegisterRenderComponents();
  Engine e;
  Scene& scene = e.GetScene();
  AddCamera(scene, {});
  SceneObject* other = scene.CreateObject("Other Camera");
  // The greater depth would favour this camera if depth were compared before the tag.
  other->AddComponent<Camera>()->depth = 5;
  SceneObject* parent = scene.CreateObject("Boat");
  parent->Transform().SetPosition({2, 0, 3});
  // The hull is a child, so its world position must add the parent's: (2, 0, 3) plus (0, 1, 0)
  // gives the (2, 1, 3) checked below.
  SceneObject* hull = scene.CreateObject("Hull", &parent->Transform());
  hull->Transform().SetLocalPosition({0, 1, 0});
  hull->AddComponent<MeshRenderer>()->sortingOrder = 4;
  SceneObject* hidden = scene.CreateObject("Hidden");
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);
  SceneObject* off = scene.CreateObject("Off");
  off->AddComponent<MeshRenderer>()->SetEnabled(false);
  SceneObject* broken = scene.CreateObject("Broken");
  // An unknown primitive leaves this renderer without a mesh, so it adds no item and is reported
  // in the log instead.
  broken->AddComponent<MeshRenderer>()->SetPrimitive({.name = "teapot"});

  NullRenderer null;
  RenderSystem system(null, nullptr, {320, 480});
  // Providers add items that belong to no scene object; this one supplies the second of the two
  // items expected below.
  system.AddProvider([](RenderList& list) {
    list.Add(std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1})), Material{}, Mat4());
  });
  RenderList list;
  LogCapture capture;
  system.BuildList(scene, 2.5, list);
  // The second build into the same list shows two things: old items are cleared, so the count
  // stays 2 and not 4, and the broken primitive is not reported again on each frame.
  system.BuildList(scene, 2.5, list);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].sortingOrder, 4);
  EXPECT_TRUE(ApproxEqual(list.items[0].world.MultiplyPoint({}), {2, 1, 3}));
  EXPECT_FLOAT_EQ(list.time, 2.5f);
  // The tagged camera wins over the deeper untagged one.
  EXPECT_TRUE(ApproxEqual(list.camera.position, Vec3{6.61f, 30, -25.86f}, 1e-4f));
  EXPECT_EQ(capture.Count("MeshRenderer on \"Broken\": unknown primitive"), 1);

  // Only a tagged camera is the main one; an untagged camera draws nothing on its own.
  Camera::Main()->GameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  other->SetActive(false);
  system.BuildList(scene, 0, list);
  system.BuildList(scene, 0, list);
  // Without a camera even the provider's item is left out. The warning appears once for the two
  // builds, so a running loop would not flood the log.
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(capture.Count("no active camera"), 1);
}

TEST(CameraComponent, ScreenPointsAndRaysAgree) {
  Engine e;
  Camera* cam = AddCamera(e.GetScene(), {0, 0, 0})->GetComponent<Camera>();
  // The screen size is set before projecting, since the pixel results depend on it: the middle of
  // 540 by 960 is (270, 480).
  Screen::SetSize(540, 960);
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 0.01f);
  EXPECT_NEAR(centre.y, 480, 0.01f);
  // Depth here is a distance in world units, about 40.2 for the target, unlike the 0 to 1 depth of
  // CameraParams::WorldToScreen.
  EXPECT_NEAR(centre.z, Vec3(6.61f, 30, -25.86f).Length(), 1e-3f);
  // East is to the right and north up the screen, as the game's camera expects.
  EXPECT_GT(cam->WorldToScreenPoint({5, 0, 0}).x, 270 + 50);
  EXPECT_GT(cam->WorldToScreenPoint({0, 0, 5}).y, 480 + 50);
  for (Vec3 world : {Vec3{4, 0, 7}, Vec3{-6, 0, -3}, Vec3{1, 2, 1}}) {
    Vec3 px = cam->WorldToScreenPoint(world);
    Ray ray = cam->ScreenPointToRay({px.x, px.y});
    Vec3 toPoint = world - ray.origin;
    // The ray through a point's pixel passes through the point.
    float along = Dot(toPoint, ray.direction);
    // Projecting the offset onto the direction gives the point on the ray nearest to the world
    // point. That holds only for a direction of length 1, which the next check confirms.
    EXPECT_LT((ray.GetPoint(along) - world).Length(), 1e-2f);
    EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
  }
}

TEST(RenderSystemPicture, TemplateBoatShowsRedWhereTheCameraPutsIt) {
  RegisterRenderComponents();
  render_test::HiddenScreen shown(270, 480);
  ASSERT_TRUE(shown.Ready());
  auto& window = shown.window;
  auto& renderer = shown.renderer;
  Engine e;
  RenderSystem system(*renderer, window.get());
  e.AddSystem(&system);
  AddCamera(e.GetScene(), {0, 0, 0});
  FromTemplate(R"({"name": "Sea", "components": [{"type": "MeshRenderer", "primitive": "grid",
      "size": [200, 0, 200], "segments": 50, "shader": "sea", "color": "#2E9CCA"}]})");
  SceneObject* boat = FromTemplate(R"({"name": "Boat", "position": [3, 0.3, 4], "components": [
      {"type": "MeshRenderer", "primitive": "box", "size": [1, 0.5, 2], "color": "#F25C54"}]})");
  ASSERT_NE(boat, nullptr);
  e.RunFrame(1 / 60.0);
  // One draw each for the sea and the boat.
  EXPECT_EQ(renderer->Stats().drawCalls, 2);

  Size screen = window->ScreenSize();
  // The point is the middle of the box's top face: its centre is at height 0.3 and half its height
  // is 0.25.
  Vec3 at = Camera::Main()->WorldToScreenPoint({3, 0.55f, 4});
  // Screen points count from the bottom, image rows from the top.
  at.y = static_cast<float>(screen.height) - at.y;
  RgbaImage image;
  auto shot = std::filesystem::temp_directory_path() / "tidecatch_render_system_test.png";
  ASSERT_TRUE(system.Screenshot(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  // The file is removed before the pixel checks, so a failure there does not leave it behind.
  std::filesystem::remove(shot);
  ASSERT_TRUE(renderer->ReadPixels(image));
  Color c = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
  // The limits are loose because lighting changes the exact colour. The hull's plain colour has
  // red at about 0.95 and blue at about 0.33, so a clear lead of red is enough to tell it from the
  // sea.
  EXPECT_GT(c.r, 0.6f);
  EXPECT_GT(c.r, c.b + 0.3f);
  Color sea = image.At(10, 10);
  EXPECT_GT(sea.b, sea.r + 0.3f);
  // The system is destroyed before the engine, being declared later, so the engine must let go of
  // its pointer first.
  e.RemoveSystem(&system);
}

// Counts, at each submitted list and each update, how many frames the window has shown.
class PresentOrder : public NullRenderer, public System {
 public:
  PresentOrder(const ScriptedWindow& window, bool late) : window_(window), late_(late) {}
  // The swap count is read during the submit, so it covers earlier frames and not the one being
  // drawn.
  void Submit(const RenderList& list) override {
    NullRenderer::Submit(list);
    shownAtSubmit.push_back(window_.Swaps());
  }
  bool PresentsLate() const override { return late_; }
  void OnFrameUpdate(float, float) override { shownAtUpdate.push_back(window_.Swaps()); }
  std::vector<int> shownAtSubmit, shownAtUpdate;

 private:
  // Held by reference, so the window has to outlive this object; the test declares it first for
  // that reason.
  const ScriptedWindow& window_;
  bool late_;
};

TEST(RenderSystemPresent, ALateRendererShowsEachFrameAfterTheNextUpdateOrBeforeASleep) {
  RegisterRenderComponents();
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "presents late" : "presents at once");
    Engine e;
    AddCamera(e.GetScene(), {});
    ScriptedWindow window({320, 480});
    PresentOrder renderer(window, late);
    RenderSystem system(renderer, &window);
    // The recorder is both the renderer and a system. Without this call its OnFrameUpdate would
    // not run and shownAtUpdate would stay empty.
    e.AddSystem(&renderer);
    e.AddSystem(&system);
    for (int i = 0; i < 3; ++i) e.RunFrame(1 / 60.0);
    if (late) {
      // Frame n is shown once frame n + 1 has been updated, before it is drawn; the last
      // frame waits for the next.
      EXPECT_EQ(renderer.shownAtUpdate, (std::vector<int>{0, 0, 1}));
      EXPECT_EQ(renderer.shownAtSubmit, (std::vector<int>{0, 1, 2}));
      EXPECT_EQ(window.Swaps(), 2);
      // A loop about to sleep shows the waiting frame at once, and only once.
      system.PresentPending();
      system.PresentPending();
      EXPECT_EQ(window.Swaps(), 3);
      // The waiting frame has already been shown, so this frame has nothing to present before it
      // draws and its submit still sees 3 swaps.
      e.RunFrame(1 / 60.0);
      EXPECT_EQ(renderer.shownAtSubmit.back(), 3);
    } else {
      // Each frame is shown before the next one begins, so update and submit see the same count,
      // and PresentPending has nothing left to show.
      EXPECT_EQ(renderer.shownAtUpdate, (std::vector<int>{0, 1, 2}));
      EXPECT_EQ(renderer.shownAtSubmit, (std::vector<int>{0, 1, 2}));
      system.PresentPending();
      EXPECT_EQ(window.Swaps(), 3);
    }
    e.RemoveSystem(&system);
    e.RemoveSystem(&renderer);
  }
}
