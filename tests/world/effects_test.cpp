#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/object_pool.h"
#include "platform/camera/camera.h"
#include "platform/gui/font_service.h"
#include "platform/gui/gui_service.h"
#include "platform/gui/input_script.h"
#include "platform/gui/rect_transform.h"
#include "platform/render/window.h"
#include "platform/render/world_text.h"
#include "platform/screen/screen.h"
#include "sea_fixture.h"
#include "ui/main_window.h"
#include "ui/util.h"
#include "world/camera_mgr.h"
#include "world/fx_earn_proxy.h"
#include "world/gain_coin_ctrl.h"
#include "world/home_island.h"

namespace {

int Live(engine::Scene& scene, const std::string& name) {
  int n = 0;
  for (FxCoinProxy* c : scene.FindObjectsOfType<FxCoinProxy>()) n += c->GameObject().Name() == name;
  return n;
}

// The area two screen rectangles share.
float Overlap(engine::Rect a, engine::Rect b) {
  const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
  const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Objects the pool made (it names them after their template), in the scene or waiting in it.
int PoolMade(engine::Scene& scene) {
  int n = 0;
  std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
    n += node->Object().Name().ends_with("(Clone)") ? 1 : 0;
    for (engine::Node* c : node->Children()) walk(c);
  };
  for (engine::Node* root : scene.RootNodes()) walk(root);
  return n;
}

}  // namespace

TEST_F(SeaTest, NoCoinsForACountBelowOne) {
  GainCoinCtrl::Instance().ShowFlyEffect(10, {0, 0, 0}, {5, 5, 0}, 0, "iconCoin");
  EXPECT_EQ(Live(h.Scene(), "FxFly(Clone)"), 0);
}

TEST_F(SeaTest, CoinsBurstFromOnePointScatterAndEndInThePool) {
  engine::Vec3 start{100, 100, 0}, target{400, 800, 0};
  GainCoinCtrl::Instance().ShowFlyEffect(0, start, target, 3, "iconCoin");
  auto coins = h.Scene().FindObjectsOfType<FxCoinProxy>();
  ASSERT_EQ(coins.size(), 3u);
  for (FxCoinProxy* c : coins) {
    EXPECT_TRUE(engine::ApproxEqual(c->spawnPos, start));
    EXPECT_NEAR(engine::Distance(c->flyPos, start), 0.75f * c->unitPixels, 1e-2);
    EXPECT_NEAR(c->flyPos.z, start.z, 1e-5);  // in the screen plane
  }
  h.Seconds(0.3);
  EXPECT_EQ(ObjectPool::Instance().PooledCount("FxFly(Clone)"), 0);
  h.Seconds(2.5);
  EXPECT_EQ(ObjectPool::Instance().PooledCount("FxFly(Clone)"), 3);
  // A second burst reuses them.
  GainCoinCtrl::Instance().ShowFlyEffect(0, start, target, 3, "iconCoin");
  EXPECT_EQ(h.Scene().FindObjectsOfType<FxCoinProxy>(true).size(), 3u);
}

// Dear fish sold one every tenth of a second ask for ten icons each, far more than anyone can
// count; the sky holds a bounded number, and once they land the next sale flies its icons again.
TEST_F(SeaTest, ACoinStreamKeepsABoundedNumberOfIconsInTheAir) {
  engine::Vec3 start{300, 400, 0}, target{60, 1300, 0};
  auto flying = [&] {
    int n = 0;
    for (FxCoinProxy* c : h.Scene().FindObjectsOfType<FxCoinProxy>()) n += c->flying;
    return n;
  };
  int most = 0;
  for (int sale = 0; sale < 30; ++sale) {
    GainCoinCtrl::Instance().ShowFlyEffect(0, start, target, 10, "iconCoin");
    for (int f = 0; f < 6; ++f) {
      most = std::max(most, flying());
      EXPECT_EQ(GainCoinCtrl::Instance().CoinsInFlight(), flying()) << "sale " << sale;
      h.Frames(1);
    }
  }
  EXPECT_EQ(most, GainCoinCtrl::kMaxCoinsInFlight);
  h.Seconds(4);
  EXPECT_EQ(flying(), 0);
  EXPECT_EQ(GainCoinCtrl::Instance().CoinsInFlight(), 0);
  GainCoinCtrl::Instance().ShowFlyEffect(0, start, target, 10, "iconCoin");
  EXPECT_EQ(flying(), 10);
}

TEST_F(SeaTest, AGainTextShowsForTwoSecondsEvenWithoutALabel) {
  engine::SceneObject* o = ObjectPool::Instance().Get("FX", "Fx_Exp", false);
  ASSERT_NE(o, nullptr);
  engine::Node* label = o->Transform().Find(FxEarnProxy::kLabelChild);
  ASSERT_NE(label, nullptr);
  label->SetParent(nullptr, true);  // a template without the label child
  FxEarnProxy* earn = o->AddComponent<FxEarnProxy>();
  earn->Init();
  EXPECT_EQ(earn->txtEarn, nullptr);
  earn->Use("+8exp");
  h.Seconds(1.9);
  EXPECT_TRUE(o->ActiveSelf());
  h.Seconds(0.2);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(ObjectPool::Instance().PooledCount("Fx_Exp(Clone)"), 1);
}

// Where a gain text's letters are on the screen: its box laid out as the renderer lays world
// text out (lower-centre anchor), through the label's transform as animated now and the camera.
engine::Rect ScreenBoxOf(const engine::TextMesh& label) {
  engine::IFontService& fonts = engine::GuiService::Current().Fonts();
  const float scale = label.size / 48.0f;
  const float w = fonts.MeasureWidth(label.text, 48) * scale;
  const float h = fonts.Metrics(48).lineHeight * scale;
  engine::Camera* cam = CameraMgr::Instance().GetCamera();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (engine::Vec3 corner : {engine::Vec3{-w / 2, 0, 0}, engine::Vec3{w / 2, 0, 0},
                              engine::Vec3{-w / 2, h, 0}, engine::Vec3{w / 2, h, 0}}) {
    engine::Vec3 p = cam->WorldToScreenPoint(label.Transform().TransformPoint(corner));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Several rods landing fish at once, then a catch every quarter second at the same spot, and a
// deliverer's gold beside them: every text stays clear of the others for its whole life.
TEST_F(SeaTest, GainTextsShownTogetherDoNotCoverEachOther) {
  const engine::Vec3 spot = Boat().Transform().Position() + engine::Vec3{0, 1, 0};
  auto show = [&](const char* effect, const std::string& text, engine::Vec3 at) {
    engine::SceneObject* o = ObjectPool::Instance().Get("FX", effect, false);
    ASSERT_NE(o, nullptr);
    FxEarnProxy* earn = Util::AddMissingComponent<FxEarnProxy>(o);
    earn->Init();
    earn->Use(text);
    earn->Place(at);
  };
  auto checkClear = [&](double when) {
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    for (FxEarnProxy* e : h.Scene().FindObjectsOfType<FxEarnProxy>())
      if (e->txtEarn && e->txtEarn->Transform().LossyScale().y > 0.5f)
        boxes.push_back({e->txtEarn->text, ScreenBoxOf(*e->txtEarn)});
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const engine::Rect a = boxes[i].second, b = boxes[j].second;
        const float overlap = Overlap(a, b);
        EXPECT_LT(overlap, 0.05f * std::min(a.w * a.h, b.w * b.h))
            << boxes[i].first << " and " << boxes[j].first << " at " << when << " s";
      }
    return boxes.size();
  };
  show("Fx_Exp", "+8exp", spot);
  show("Fx_Exp", "+8exp", spot + engine::Vec3{0.4f, 0, 0.3f});
  show("Fx_Exp", "+12exp", spot + engine::Vec3{-0.3f, 0, -0.2f});
  show("Fx_Coin", "+1.2K", spot + engine::Vec3{1, 0, 0.5f});
  size_t most = 0;
  for (int frame = 0; frame < 150; ++frame) {
    if (frame % 15 == 0 && frame <= 90) show("Fx_Exp", "+8exp", spot);
    h.Frames(1);
    most = std::max(most, checkClear(frame / 60.0));
  }
  EXPECT_GE(most, 8u) << "the texts were on screen together";
}

TEST_F(SeaTest, ACatchTakesItsEffectsFromThePoolAndGivesThemBack) {
  FishProxy* fish = Area(101).fishList[0];
  fish->curHP = 0.001f;
  Boat().CatchActionList({&fish->Transform()});
  Boat().OnUpdate({});
  engine::SceneObject* text = nullptr;
  for (FxEarnProxy* e : h.Scene().FindObjectsOfType<FxEarnProxy>()) text = &e->GameObject();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<FxEarnProxy>()->txtEarn->text, "+8exp");
  h.Seconds(2.2);
  EXPECT_EQ(ObjectPool::Instance().PooledCount("ef_FishingUp(Clone)"), 1);
  EXPECT_EQ(ObjectPool::Instance().PooledCount("Fx_Exp(Clone)"), 1);
}

TEST_F(SeaTest, SteadyPlayMakesNoNewSceneObjects) {
  // The trip to the first area and home, twice over: the second makes nothing new.
  std::string error;
  ASSERT_TRUE(engine::InstallInputScript(
      h.Engine(), TIDECATCH_SOURCE_DIR "/tests/scripts/play/sea_trip_twice.txt", error))
      << error;
  h.Frames(2400);
  int afterFirst = PoolMade(h.Scene());
  int sold = MapCtrl::Instance().homeIsland->unloadedCount;
  ASSERT_GT(sold, 0);
  h.Frames(2400);
  EXPECT_GT(MapCtrl::Instance().homeIsland->unloadedCount, sold);
  EXPECT_LE(PoolMade(h.Scene()), afterFirst);
}

TEST_F(SeaTest, AGainTextRisesWhereItWasEarnedNotAtTheWorldsOrigin) {
  FishProxy* fish = Area(101).fishList[0];
  engine::Vec3 where = fish->Transform().Position();
  fish->curHP = 0.001f;
  Boat().CatchActionList({&fish->Transform()});
  Boat().OnUpdate({});
  engine::SceneObject* text = nullptr;
  for (FxEarnProxy* e : h.Scene().FindObjectsOfType<FxEarnProxy>()) text = &e->GameObject();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->GetComponent<FxEarnProxy>()->txtEarn, nullptr);
  engine::Node& label = text->GetComponent<FxEarnProxy>()->txtEarn->Transform();
  // Through its rise: a unit above the fish at first, at most a unit and a half higher.
  double elapsed = 0;
  for (double t : {0.1, 0.5, 1.0, 1.5}) {
    h.Seconds(t - elapsed);
    elapsed = t;
    engine::Vec3 p = label.Position();
    EXPECT_NEAR(p.x, where.x, 0.01) << t;
    EXPECT_NEAR(p.z, where.z, 0.01) << t;
    EXPECT_GE(p.y, where.y + 0.99) << t;
    EXPECT_LE(p.y, where.y + 2.51) << t;
  }
}

// The catch that fills the hold, landed straight ahead of the boat at the cone's reach, and at
// once another fish in range: the cargo-full notice rises while that catch's "+exp" does, and
// the two never cover each other, in a tall window and a wide one.
class CargoFullNotice : public SeaTest, public ::testing::WithParamInterface<engine::Size> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    SeaTest::SetUp();
  }
  void TearDown() override { engine::Screen::ResetSize(); }
};

TEST_P(CargoFullNotice, StaysClearOfTheGainTextOfTheCatchThatFilledTheHold) {
  const engine::Vec3 boat = Boat().Transform().Position();
  PlaceBoat(boat, 0);
  // A new player's boat, with no extra storage: the hold's size is the boat's own.
  const int hold = static_cast<int>(Cargo().GetData(BoatDataType::Capacity)->GetValue());
  const int room = hold - Cargo().CurCapacity;
  ASSERT_GT(room, 0);
  LoadCargo(101, room - 1);
  FishProxy* last = Area(101).fishList[0];
  FishProxy* next = Area(101).fishList[1];
  PlaceFish(last, boat + engine::Vec3{0, 0, 5});
  PlaceFish(next, boat + engine::Vec3{1, 0, 4});
  last->curHP = 0.001f;
  Boat().CatchActionList({&last->Transform()});
  Boat().OnUpdate({});
  ASSERT_EQ(Cargo().CurCapacity, hold) << "the hold is full";
  Boat().CatchActionList({&next->Transform()});

  MainWindow* main = MainWindow::Instance();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->txtFullTip, nullptr);
  FxEarnProxy* gain = nullptr;
  for (FxEarnProxy* e : h.Scene().FindObjectsOfType<FxEarnProxy>())
    if (e->txtEarn && e->txtEarn->text.ends_with("exp")) gain = e;
  ASSERT_NE(gain, nullptr);
  int together = 0;
  for (int frame = 0; frame < 120; ++frame) {
    h.Frames(1);
    engine::SceneObject& tip = main->txtFullTip->GameObject();
    if (!tip.ActiveInHierarchy() || !gain->GameObject().ActiveInHierarchy()) continue;
    ++together;
    engine::RectTransform* rt = tip.GetComponent<engine::RectTransform>();
    engine::RectTransform::SyncTree(rt->Transform());
    const engine::Rect a = rt->WorldRect(), b = ScreenBoxOf(*gain->txtEarn);
    EXPECT_EQ(Overlap(a, b), 0.0f)
        << "the notice (" << a.x << ", " << a.y << " " << a.w << "x" << a.h << ") covers \""
        << gain->txtEarn->text << "\" (" << b.x << ", " << b.y << " " << b.w << "x" << b.h
        << ") after " << frame + 1 << " frames";
  }
  EXPECT_GT(together, 30) << "the notice and the gain text were on the screen together";
}

INSTANTIATE_TEST_SUITE_P(Windows, CargoFullNotice,
                         ::testing::Values(engine::Size{540, 960}, engine::Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });
