/*
 * Drives the tween system through an engine frame by frame, at a fixed 0.1 s, and compares node
 * transforms and alpha values with what the curves should give. Durations are picked so that an
 * ending falls on a known frame: 1.0 s takes ten. Fixture tests install the system up front, while
 * the one test that builds its own engine leaves that to the first tween. Callbacks that count or
 * set flags capture locals by reference, so those locals must outlive the frames in which the
 * callbacks can run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/tween/alpha_target.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.1;

class Tweens : public ::testing::Test {
 protected:
  Tweens() { InstallTweenSystem(engine_); }
  Node& MakeNode(const char* name = "N") {
    return engine_.GetScene().CreateObject(name)->Transform();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
  }
  Engine engine_;
};

class Panel : public AlphaTarget {
 public:
  float alpha = 1;
  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

// Here the target is also a component, so the scene ends its life rather than a delete. It starts
// at 0 to give a fade to 1 its full range.
class GroupAlpha : public Component, public AlphaTarget {
 public:
  float alpha = 0;
  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

}  // namespace

TEST(Ease, EndsAreExactAndNamesRoundTrip) {
  // Relies on the enumerators running without gaps from 0 and on InOutBounce being the last; a
  // curve listed after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
    Ease back;
    ASSERT_TRUE(ParseEase(EaseName(e), back));
    EXPECT_EQ(back, e);
  }
  Ease e;
  EXPECT_FALSE(ParseEase("Wobble", e));
  EXPECT_NEAR(Evaluate(Ease::Linear, 0.3f), 0.3f, 1e-6);
  // OutQuad is 1 - (1 - t)^2, which at 0.5 gives 1 - 0.25 = 0.75; InQuad is t^2 and gives 0.25.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
}

TEST_F(Tweens, MoveFollowsItsCurveAndCompletesOnTheLastFrame) {
  struct Case {
    bool setEase;
    Ease ease;
  };
  // The first case leaves the curve unset, and kDefaultEase serves only to work out the values
  // expected of it.
  const Case cases[] = {
      {false, kDefaultEase}, {true, Ease::Linear}, {true, Ease::InCubic}, {true, Ease::OutBack}};
  for (const Case& c : cases) {
    Node& n = MakeNode();
    n.SetPosition({0, 1, 0});
    int completions = 0;
    TweenHandle t = Tween::Move(n, {10, 1, -4}, 1.0f).OnComplete([&] { ++completions; });
    if (c.setEase) t.SetEase(c.ease);
    for (int frame = 1; frame <= 9; ++frame) {
      Frames(1);
      float k = Evaluate(c.ease, frame / 10.0f);
      EXPECT_NEAR(n.Position().x, 10 * k, 1e-4) << EaseName(c.ease) << " frame " << frame;
      EXPECT_NEAR(n.Position().z, -4 * k, 1e-4);
      EXPECT_TRUE(t.IsRunning());
      EXPECT_EQ(completions, 0);
    }
    // Ten additions of 0.1 need not make exactly 1.0 in floating point, yet the tween must end on
    // this frame, and on the exact target rather than near it.
    Frames(1);
    EXPECT_EQ(n.Position(), Vec3(10, 1, -4)) << EaseName(c.ease);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsRunning());
    Frames(3);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweens, TransformKindsReachTheirTargets) {
  Node& parent = MakeNode("Parent");
  parent.SetPosition({5, 0, 0});
  Node& child = engine_.GetScene().CreateObject("Child", &parent)->Transform();
  child.SetLocalPosition({1, 2, 3});
  Tween::LocalMove(child, {0, 0, 1}, 0.5f);
  Node& a = MakeNode("A");
  a.SetLocalPosition({1, 2, 3});
  Tween::LocalMoveY(a, 102, 0.5f).SetEase(Ease::Linear);
  Node& s = MakeNode("S");
  Tween::Scale(s, 3.0f, 0.5f);
  Node& r = MakeNode("R");
  Tween::Rotate(r, Vec3{0, 90, 0}, 0.5f);
  // Three frames are 0.3 s of 0.5 s, or 60 percent: y has gone from 2 towards 102 by 60 and reads
  // 62.
  Frames(3);
  // Halfway through a linear axis move the other axes stay put.
  EXPECT_NEAR(a.LocalPosition().y, 2 + 100 * 0.6f, 1e-3);
  EXPECT_EQ(a.LocalPosition().x, 1);
  Frames(2);
  EXPECT_EQ(child.LocalPosition(), Vec3(0, 0, 1));
  EXPECT_TRUE(ApproxEqual(child.Position(), {5, 0, 1}));
  EXPECT_EQ(a.LocalPosition(), Vec3(1, 102, 3));
  EXPECT_EQ(s.LocalScale(), Vec3(3, 3, 3));
  EXPECT_LT(Angle(r.Rotation(), Quat::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
  Node& n = MakeNode();
  // The delay takes five frames and the move ten more. The start is sampled only when the delay
  // runs out, so the move covers 4 to 10, not 0 to 10.
  TweenHandle t = Tween::Move(n, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(2);
  n.SetPosition({4, 0, 0});  // moved by something else while the tween waits
  Frames(2);
  EXPECT_EQ(n.Position(), Vec3(4, 0, 0));
  EXPECT_TRUE(t.IsRunning());
  EXPECT_FALSE(t.IsPlaying());
  // The fifth frame uses up the delay exactly: the tween counts as playing, but no time has passed
  // on its curve, so the node still stands at 4.
  Frames(1);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(n.Position(), Vec3(4, 0, 0));
  Frames(5);
  EXPECT_NEAR(n.Position().x, 4 + 6 * 0.5f, 1e-4);
  EXPECT_TRUE(t.IsPlaying());
  Frames(5);
  EXPECT_EQ(n.Position(), Vec3(10, 0, 0));
  EXPECT_FALSE(t.IsRunning());
}

TEST_F(Tweens, KillStopsWithOrWithoutCompleting) {
  for (bool complete : {false, true}) {
    Node& n = MakeNode();
    int completions = 0;
    TweenHandle t =
        Tween::Scale(n, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(4);
    // Four frames of a linear 1 to 2 reach 1.4. A plain kill leaves the scale there; a completing
    // one sets 2 and runs the callback within the call, as no frame passes before the checks.
    t.Kill(complete);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(completions, complete ? 1 : 0);
    Vec3 expected = complete ? Vec3(2, 2, 2) : Vec3(1.4f, 1.4f, 1.4f);
    EXPECT_TRUE(ApproxEqual(n.LocalScale(), expected, 1e-4f)) << complete;
    t.Kill(true);  // a second kill, even a completing one, does nothing
    Frames(10);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_TRUE(ApproxEqual(n.LocalScale(), expected, 1e-4f));
  }
}

TEST_F(Tweens, CompletingBeforeTheFirstFrameJumpsToTheTarget) {
  Node& n = MakeNode();
  n.SetLocalScale({0, 0, 0});
  int completions = 0;
  TweenHandle t = Tween::Scale(n, 1.0f, 0.25f).OnComplete([&] { ++completions; });
  t.Complete();
  EXPECT_EQ(n.LocalScale(), Vec3::One());
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillByObjectStopsOnlyItsTweens) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  Tween::Move(a, {1, 0, 0}, 1.0f);
  Tween::Scale(a, 2.0f, 1.0f);
  TweenHandle other = Tween::Move(b, {1, 0, 0}, 1.0f);
  EXPECT_EQ(Tween::Kill(a), 2);
  EXPECT_TRUE(other.IsRunning());
  Frames(10);
  EXPECT_EQ(a.Position(), Vec3(0, 0, 0));
  EXPECT_EQ(b.Position(), Vec3(1, 0, 0));
}

TEST_F(Tweens, UnscaledTweensIgnoreATimeScaleOfZero) {
  Node& scaled = MakeNode("Scaled");
  Node& unscaled = MakeNode("Unscaled");
  int done = 0;
  Tween::Move(scaled, {1, 0, 0}, 0.3f);
  // SetUpdate(true) puts the tween on unscaled time, so its 0.3 s pass in three frames even while
  // scaled time stands still.
  TweenHandle u =
      Tween::Move(unscaled, {1, 0, 0}, 0.3f).SetUpdate(true).OnComplete([&] { ++done; });
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(unscaled.Position(), Vec3(1, 0, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(u.IsRunning());
  EXPECT_EQ(scaled.Position(), Vec3(0, 0, 0));
  // At half speed each frame brings 0.05 s, so the scaled move needs six frames for its 0.3 s.
  Time::SetTimeScale(0.5f);
  Frames(6);
  EXPECT_EQ(scaled.Position(), Vec3(1, 0, 0));
}

TEST_F(Tweens, DestroyedTargetsEndTheirTweensQuietly) {
  LogCapture log;
  Node& n = MakeNode();
  int completions = 0;
  TweenHandle move = Tween::Move(n, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  auto* panel = new Panel;
  TweenHandle fade = Tween::Fade(*panel, 0, 1.0f).OnComplete([&] { ++completions; });
  SceneObject* holder = engine_.GetScene().CreateObject("Holder");
  auto* group = holder->AddComponent<GroupAlpha>();
  TweenHandle groupFade = Tween::Fade(*group, 1, 1.0f).OnComplete([&] { ++completions; });
  Node& linked = MakeNode("Linked");
  float value = 0;
  // A getter and setter pair names no object whose death could end the tween; SetLink ties it to
  // one.
  TweenHandle custom = Tween::To([&] { return value; }, [&](float v) { value = v; }, 5, 1.0f)
                           .SetLink(linked.Object())
                           .OnComplete([&] { ++completions; });
  Frames(3);
  engine_.GetScene().Destroy(&n.Object());
  delete panel;
  engine_.GetScene().Destroy(group);
  engine_.GetScene().Destroy(&linked.Object());
  // Checked before another frame runs: a handle must report the end as soon as its target is gone.
  for (TweenHandle* h : {&move, &fade, &groupFade, &custom}) EXPECT_FALSE(h->IsRunning());
  float valueAtDeath = value;
  move.Kill(true);  // completing a tween whose target is gone only ends it
  Frames(10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, valueAtDeath);
  EXPECT_EQ(Tween::Count(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Tweens, FadeDrivesAlpha) {
  Panel panel;
  Tween::Fade(panel, 0.5f, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(panel.alpha, 0.8f, 1e-5);
  Frames(3);
  EXPECT_EQ(panel.alpha, 0.5f);
  Panel copy = panel;  // a copy is a target of its own: the original's death leaves it alone
  Tween::Fade(copy, 0, 0.1f);
  Frames(1);
  EXPECT_EQ(copy.alpha, 0);
  EXPECT_EQ(panel.alpha, 0.5f);
}

TEST_F(Tweens, HandlesAreSafeWhateverHappened) {
  TweenHandle none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_FALSE(none.IsRunning());
  none.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {}).Kill(true);
  Node& n = MakeNode();
  TweenHandle t = Tween::Move(n, {1, 0, 0}, 0.1f);
  EXPECT_FALSE(t.IsNull());
  EXPECT_TRUE(t.IsRunning());
  Frames(1);
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(t.IsNull());  // a finished tween's handle still names it
  TweenHandle next = Tween::Move(n, {2, 0, 0}, 0.1f);
  EXPECT_NE(next, t);  // ids are not reused, so the old handle cannot reach the new tween
  t.Kill();
  EXPECT_TRUE(next.IsRunning());
  t = {};
  EXPECT_TRUE(t.IsNull());
}

TEST(TweenWithoutEngine, HandlesOutliveTheirEngine) {
  TweenHandle t;
  {
    Engine e;
    Node& n = e.GetScene().CreateObject("N")->Transform();
    t = Tween::Move(n, {1, 0, 0}, 1.0f);  // installs the system on first use
    EXPECT_TRUE(t.IsRunning());
  }
  // No engine is left here, so queries, kills and the count have to cope without one.
  EXPECT_FALSE(t.IsRunning());
  t.Kill(true);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(Tweens, CompletionsChainAndStartOnTheNextFrame) {
  // A catch pop: up to 3 in 0.25 s, then back to 1 in 0.25 s.
  Node& fish = MakeNode();
  bool back = false;
  Tween::Scale(fish, 3.0f, 0.2f).OnComplete([&] {
    // Each leg takes two frames. The second is created while the first completes in frame 2, and
    // is not advanced in that frame: the scale still reads exactly 3, and it ends in frame 4.
    Tween::Scale(fish, 1.0f, 0.2f).OnComplete([&] { back = true; });
  });
  Frames(2);
  EXPECT_EQ(fish.LocalScale(), Vec3(3, 3, 3));
  EXPECT_EQ(Tween::Count(), 1);
  Frames(1);
  EXPECT_LT(fish.LocalScale().x, 3.0f);
  EXPECT_FALSE(back);
  Frames(1);
  EXPECT_EQ(fish.LocalScale(), Vec3::One());
  EXPECT_TRUE(back);
}

TEST_F(Tweens, AThrowingCompletionIsLoggedAndOthersGoOn) {
  LogCapture log;
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  bool other = false;
  // Both moves end in the same frame and the throwing one was started first; its exception must
  // not keep the callback of b from getting its turn.
  Tween::Move(a, {1, 0, 0}, 0.1f).OnComplete([] { throw std::runtime_error("bad value"); });
  Tween::Move(b, {1, 0, 0}, 0.1f).OnComplete([&] { other = true; });
  Frames(1);
  EXPECT_TRUE(other);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad value"));
  EXPECT_EQ(a.Position(), Vec3(1, 0, 0));
}

TEST_F(Tweens, ACompletionMayKillOtherTweens) {
  // A window closing while its scale and alpha tweens run side by side.
  Node& w = MakeNode();
  Panel group;
  TweenHandle alpha = Tween::Fade(group, 0, 0.5f);
  // The callback kills another tween while the system is in the middle of its update. The fade has
  // 0.3 s to go, and a plain Kill leaves it partway, hence a value above 0.
  Tween::Scale(w, 0.0f, 0.2f).OnComplete([&] { alpha.Kill(); });
  Frames(2);
  EXPECT_FALSE(alpha.IsRunning());
  float left = group.alpha;
  Frames(5);
  EXPECT_EQ(group.alpha, left);
  EXPECT_GT(left, 0);
}

namespace {
// Starts a tween in its frame update and reads the node back after the tween phase.
class Starter : public Component {
 public:
  std::vector<float> seenAfterTweens;
  TweenHandle tween;
  void Update() override {
    // A finished tween's handle does not turn null again, so this starts a single tween for the
    // component's life.
    if (tween.IsNull())
      tween = Tween::LocalMove(Transform(), {1, 0, 0}, 0.3f).SetEase(Ease::Linear);
  }
  void LateUpdate() override { seenAfterTweens.push_back(Transform().LocalPosition().x); }
};
}  // namespace

TEST_F(Tweens, ATweenStartedInAnUpdateMovesInThatFrame) {
  auto* s = engine_.GetScene().CreateObject("S")->AddComponent<Starter>();
  // The start frame already counts: x is 1/3, 2/3 and 1 after three frames. A tween running after
  // the fourth would mean it had been started again.
  Frames(4);
  ASSERT_EQ(s->seenAfterTweens.size(), 4u);
  EXPECT_NEAR(s->seenAfterTweens[0], 1 / 3.0f, 1e-5);
  EXPECT_NEAR(s->seenAfterTweens[1], 2 / 3.0f, 1e-5);
  EXPECT_EQ(s->seenAfterTweens[2], 1.0f);
  EXPECT_FALSE(s->tween.IsRunning());
}

TEST_F(Tweens, InactiveObjectsKeepTweening) {
  Node& n = MakeNode();
  bool done = false;
  // This ends in frame 2 and switches the object off, leaving the move two frames to run on an
  // inactive object.
  Tween::Scale(n, 0.0f, 0.2f).OnComplete([&] { n.Object().SetActive(false); });
  Tween::Move(n, {0, 5, 0}, 0.4f).OnComplete([&] { done = true; });
  Frames(4);
  EXPECT_FALSE(n.Object().ActiveSelf());
  EXPECT_EQ(n.Position(), Vec3(0, 5, 0));
  EXPECT_TRUE(done);
}
