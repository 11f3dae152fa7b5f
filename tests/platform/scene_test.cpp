#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

// Records the lifecycle hooks it sees, in order, into a shared list.
class Recorder : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void Note(const char* what) {
    if (out) out->push_back(tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

}  // namespace

TEST(Scene, HandlesTellDestroyedObjectsFromLiveOnes) {
  Engine e;
  Scene& s = e.GetScene();
  SceneObject* a = s.CreateObject("A");
  ObjectHandle h = a->Handle();
  EXPECT_EQ(s.Resolve(h), a);
  s.Destroy(a);
  EXPECT_EQ(s.Resolve(h), nullptr);
  e.RunFrame(1.0 / 60);
  // The slot is reused, but the old handle still names nothing.
  SceneObject* b = s.CreateObject("B");
  EXPECT_EQ(b->Handle().index, h.index);
  EXPECT_EQ(s.Resolve(h), nullptr);
  EXPECT_EQ(s.Resolve(b->Handle()), b);
}

TEST(Scene, ChildPathsSiblingOrderAndFind) {
  Engine e;
  Scene& s = e.GetScene();
  SceneObject* root = s.CreateObject("Root");
  SceneObject* bg = s.CreateObject("BG", &root->Transform());
  SceneObject* txt = s.CreateObject("txtFill", &bg->Transform());
  SceneObject* other = s.CreateObject("Other", &root->Transform());
  EXPECT_EQ(root->Transform().Find("BG/txtFill"), &txt->Transform());
  EXPECT_EQ(root->Transform().Find("BG/missing"), nullptr);
  EXPECT_EQ(other->Transform().GetSiblingIndex(), 1);
  other->Transform().SetAsFirstSibling();
  EXPECT_EQ(root->Transform().GetChild(0), &other->Transform());
  // Find skips inactive objects; a path lookup from a node does not.
  bg->SetActive(false);
  EXPECT_EQ(s.Find("txtFill"), nullptr);
  EXPECT_NE(root->Transform().Find("BG/txtFill"), nullptr);
  EXPECT_EQ(s.Find("Root/Other"), other);
}

TEST(Scene, WorldTransformsFollowParents) {
  Engine e;
  Scene& s = e.GetScene();
  SceneObject* p = s.CreateObject("P");
  p->Transform().SetPosition({10, 0, 0});
  p->Transform().SetEulerAngles({0, 90, 0});
  SceneObject* c = s.CreateObject("C", &p->Transform());
  c->Transform().SetLocalPosition({0, 0, 1});
  // A heading of 90 turns +z onto +x.
  EXPECT_TRUE(ApproxEqual(c->Transform().Position(), {11, 0, 0}, 1e-4f));
  EXPECT_TRUE(ApproxEqual(p->Transform().Forward(), {1, 0, 0}, 1e-4f));
  // Re-parenting keeps the world position by default.
  c->Transform().SetParent(nullptr);
  EXPECT_TRUE(ApproxEqual(c->Transform().Position(), {11, 0, 0}, 1e-4f));
  EXPECT_NEAR(c->Transform().EulerAngles().y, 90.0f, 1e-3f);
}

// The world matrix is kept between asks: every change after it was asked once, to the node, a
// parent or the tree itself, must still show in the next ask.
TEST(Scene, WorldMatrixFollowsEveryChangeAfterItWasAsked) {
  Engine e;
  Scene& s = e.GetScene();
  SceneObject* g = s.CreateObject("G");
  SceneObject* p = s.CreateObject("P", &g->Transform());
  SceneObject* c = s.CreateObject("C", &p->Transform());
  SceneObject* other = s.CreateObject("Other");
  other->Transform().SetPosition({0, 5, 0});
  c->Transform().SetLocalPosition({0, 0, 1});
  auto origin = [&] {
    const Mat4 m = c->Transform().LocalToWorld();
    return Vec3{m.At(0, 3), m.At(1, 3), m.At(2, 3)};
  };
  EXPECT_TRUE(ApproxEqual(origin(), {0, 0, 1}, 1e-4f));
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"the grandparent moves",
       [&] {
         g->Transform().SetPosition({10, 0, 0});
       }},
      {"the parent turns",
       [&] {
         p->Transform().SetLocalEulerAngles({0, 90, 0});
       }},
      {"the parent grows",
       [&] {
         p->Transform().SetLocalScale({2, 2, 2});
       }},
      {"the node moves",
       [&] {
         c->Transform().SetLocalPosition({0, 0, 3});
       }},
      {"the node goes under another parent",
       [&] { c->Transform().SetParent(&other->Transform(), false); }},
  };
  for (const auto& [what, change] : changes) {
    const Vec3 before = origin();
    change();
    EXPECT_TRUE(ApproxEqual(origin(), c->Transform().Position(), 1e-4f)) << what;
    EXPECT_FALSE(ApproxEqual(origin(), before, 1e-4f)) << what;
  }
  // Its old parent's tree is destroyed: the node stays where the new parent holds it.
  s.Destroy(g);
  EXPECT_TRUE(ApproxEqual(origin(), {0, 5, 3}, 1e-4f));
}

TEST(Scene, LifecycleRunsInLoopOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  SceneObject* o = e.GetScene().CreateObject("O");
  auto* r = o->AddComponent<Recorder>();
  r->out = &log;
  r->tag = "r";
  // Awake and OnEnable happen on AddComponent (before the recorder was wired, so none seen).
  log.clear();
  e.RunFrame(0.02);
  std::vector<std::string> expected = {"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"};
  EXPECT_EQ(log, expected);
  log.clear();
  o->SetActive(false);
  o->SetActive(true);
  e.GetScene().Destroy(o);
  expected = {"r:OnDisable", "r:OnEnable", "r:OnDisable", "r:OnDestroy"};
  EXPECT_EQ(log, expected);
}

TEST(Scene, InactiveObjectsWaitForAwakeUntilActivated) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  SceneObject* parent = e.GetScene().CreateObject("P");
  parent->SetActive(false);
  SceneObject* child = e.GetScene().CreateObject("C", &parent->Transform());
  e.GetScene().BeginBatch();
  auto* r = child->AddComponent<Recorder>();
  r->out = &log;
  r->tag = "c";
  e.GetScene().EndBatch(child);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  std::vector<std::string> expected = {"c:Awake", "c:OnEnable"};
  EXPECT_EQ(log, expected);
}

TEST(Scene, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> log;
  Engine e;
  LogCapture cap;
  SceneObject* o = e.GetScene().CreateObject("Bad");
  auto* t = o->AddComponent<Thrower>();
  auto* r = e.GetScene().CreateObject("Good")->AddComponent<Recorder>();
  r->out = &log;
  r->tag = "g";
  e.RunFrame(1.0 / 60);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(t->updates, 2);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "g:Update"), 2);
}

TEST(Scene, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  Engine e;
  SceneObject* o = e.GetScene().CreateObject("O");
  auto* r = o->AddComponent<Recorder>();
  o->SetActive(false);
  EXPECT_EQ(e.GetScene().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(e.GetScene().FindObjectOfType<Recorder>(true), r);
}

namespace {
// A second kind beside Recorder, so a look-up for one kind must leave the other out.
class Marker : public Component {};
}  // namespace

// A look-up by kind is kept between asks: every component added, turned off or destroyed after
// the first ask shows in the next, in the order they were added, base kinds finding derived.
TEST(Scene, FindObjectsOfTypeFollowsComponentsThatComeAndGo) {
  Engine e;
  Scene& s = e.GetScene();
  SceneObject* a = s.CreateObject("A");
  auto* first = a->AddComponent<Recorder>();
  a->AddComponent<Marker>();
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first}));
  SceneObject* b = s.CreateObject("B");
  auto* second = b->AddComponent<Recorder>();
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, second}));
  EXPECT_EQ(s.FindObjectsOfType<Component>().size(), 3u);
  EXPECT_EQ(s.FindObjectsOfType<Marker>().size(), 1u);
  a->SetActive(false);
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second}));
  a->SetActive(true);
  EXPECT_EQ(s.FindObjectOfType<Recorder>(), first);
  a->SetActive(false);
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{first, second}));
  s.Destroy(b);
  EXPECT_TRUE(s.FindObjectsOfType<Recorder>().empty());
  EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
  // Once the destroyed one is gone for good, a new one takes its turn.
  e.RunFrame(1 / 60.0);
  auto* third = s.CreateObject("C")->AddComponent<Recorder>();
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{first, third}));
  EXPECT_EQ(s.FindObjectOfType<Recorder>(), third);
  EXPECT_EQ(s.FindObjectsOfType<Marker>(true).size(), 1u);
}

namespace {
// Overrides one per-frame hook, inherits another, has the third from Component.
class Steps : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  void FixedUpdate() override { out->push_back("Steps:FixedUpdate"); }
};
class StepsAndFrames : public Steps {
 public:
  void LateUpdate() override { out->push_back("StepsAndFrames:LateUpdate"); }
};
}  // namespace

// The loop stops calling hooks a component lacks; the hooks it has, its own or inherited, run
// every step and every frame, and one object's lack says nothing about another's hooks.
TEST(Scene, HooksAComponentHasRunEveryFrameAndOnlyThose) {
  std::vector<std::string> log;
  Engine e;
  auto* plain = e.GetScene().CreateObject("A")->AddComponent<Steps>();
  auto* derived = e.GetScene().CreateObject("B")->AddComponent<StepsAndFrames>();
  auto* full = e.GetScene().CreateObject("C")->AddComponent<Recorder>();
  plain->out = derived->out = full->out = &log;
  full->tag = "r";
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    log.clear();
    e.RunFrame(0.02);
    std::vector<std::string> expected = {
        "Steps:FixedUpdate", "Steps:FixedUpdate",         "r:FixedUpdate",
        "r:Update",          "StepsAndFrames:LateUpdate", "r:LateUpdate"};
    if (frame == 0) expected.insert(expected.begin(), "r:Start");
    EXPECT_EQ(log, expected);
  }
}

namespace {
// Counts its frames; optionally, on its first frame, destroys a victim and adds a newcomer.
class Counter : public Component {
 public:
  int updates = 0;
  Counter* victim = nullptr;
  Counter** newcomer = nullptr;
  void Update() override {
    if (updates++ > 0) return;
    if (victim) GameObject().GetScene().Destroy(victim);
    if (newcomer) *newcomer = GameObject().AddComponent<Counter>();
  }
};
}  // namespace

// Components destroyed or added by a hook in the middle of a frame: the destroyed one is not
// called again (and is freed safely), the added one starts with the next frame's updates.
TEST(Scene, HooksThatDestroyOrAddComponentsMidFrame) {
  Engine e;
  SceneObject* o = e.GetScene().CreateObject("O");
  auto* first = o->AddComponent<Counter>();
  auto* victim = o->AddComponent<Counter>();
  Counter* newcomer = nullptr;
  first->victim = victim;
  first->newcomer = &newcomer;
  e.RunFrame(0.02);
  ASSERT_NE(newcomer, nullptr);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(newcomer->updates, 0);
  for (int i = 0; i < 3; ++i) e.RunFrame(0.02);
  EXPECT_EQ(first->updates, 4);
  EXPECT_EQ(newcomer->updates, 3);
  EXPECT_EQ(o->GetComponents<Counter>().size(), 2u);
}
