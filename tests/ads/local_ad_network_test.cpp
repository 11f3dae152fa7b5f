/*
 * Runs the local ad network in a bare engine, 1/60 s a frame, and checks which events an ad object
 * sends and in what order. The tests fill in the settings first, then install the network, attach
 * a recorder to an ad object, and load, show and step frames, taking the recorded events between
 * stages. Off a screen a whole show happens inside the call; on one it lasts for frames and puts a
 * panel in the scene. The settings test reads JSON alone and needs no engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/gui/event_system.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_service.h"
#include "platform/log/log.h"
#include "platform/render/window.h"
#include "platform/scene/scene.h"
#include "platform/services/local_ad_network.h"

namespace {

// Writes every event of one ad object into a list, in order.
struct AdEvents {
  std::vector<std::string> seen;
  // The listeners hold this object's address: it stays where it was made.
  AdEvents(const AdEvents&) = delete;
  AdEvents& operator=(const AdEvents&) = delete;
  explicit AdEvents(engine::IRewardedAd& ad) {
    ad.OnAdLoaded.AddListener([this] { seen.push_back("loaded"); });
    ad.OnAdFailedToLoad.AddListener(
        [this](const std::string& m) { seen.push_back("failed to load: " + m); });
    ad.OnAdOpening.AddListener([this] { seen.push_back("opening"); });
    ad.OnAdFailedToShow.AddListener(
        [this](const std::string& m) { seen.push_back("failed to show: " + m); });
    ad.OnUserEarnedReward.AddListener([this] { seen.push_back("reward"); });
    ad.OnAdClosed.AddListener([this] { seen.push_back("closed"); });
  }
  // Returns what was recorded since the last call and empties the list, so a check covers one
  // stage of a test and an unexpected event cannot hide among earlier ones.
  std::vector<std::string> Take() {
    auto out = seen;
    seen.clear();
    return out;
  }
};

struct AdNetworkTest : ::testing::Test {
  engine::Engine engine;
  engine::LocalAdSettings settings;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
  }
  // The settings must hold their test values before this call. The seed fixes the random answers,
  // so a test gives the same result on every run.
  engine::LocalAdNetwork& Install(uint64_t seed = 7) {
    return engine::LocalAdNetwork::Install(engine, settings, seed);
  }
  // An advert loaded at once (its load's events left unwritten), ready to show on a screen or off
  // one.
  struct Ready {
    engine::LocalAdNetwork& net;
    std::shared_ptr<engine::IRewardedAd> ad;
    AdEvents events;
  };
  Ready LoadedAdvert(bool onScreen, double advertSeconds = 5) {
    // With no delay the answer comes in the next frame, which is why a single frame below is
    // enough to have the advert loaded.
    settings.loadDelay = 0;
    settings.advertSeconds = advertSeconds;
    auto& net = Install();
    net.SetOnScreen(onScreen);
    auto ad = net.CreateRewardedAd("u");
    ad->LoadAd({});
    Frames(1);
    // The recorder is attached after the load has been answered, so its list starts empty. It is
    // built in place inside the returned object: it cannot be copied, and its listeners would
    // otherwise point at a dead temporary.
    return Ready{net, ad, AdEvents(*ad)};
  }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(AdNetworkTest, ALoadAnswersAfterItsDelayAndAHeadlessShowIsOverAtOnce) {
  settings.loadDelay = 0.5;
  auto& net = Install();
  EXPECT_EQ(engine.Get<engine::IAdsSdk>(), &net);
  bool initDone = false;
  net.Initialize([&] { initDone = true; });
  auto ad = net.CreateRewardedAd("unit-a");
  AdEvents events(*ad);
  Frames(1);
  EXPECT_TRUE(initDone);

  ad->LoadAd({});
  EXPECT_EQ(net.LoadRequests(), 1);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(events.Take().empty());
  EXPECT_FALSE(ad->IsLoaded());
  // 31 frames are 0.517 s. Frame 30 would land on 0.5 s itself, where rounding could decide the
  // outcome.
  Frames(2);
  EXPECT_EQ(events.Take(), Strings{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());

  // No window: opening, reward and close come inside the call, and the advert is used up.
  ad->Show();
  EXPECT_EQ(events.Take(), (Strings{"opening", "reward", "closed"}));
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  // An unloaded advert reports the refusal through its event, inside the call, and sends no
  // opening or close.
  EXPECT_EQ(events.Take(), Strings{"failed to show: No advert loaded"});
}

TEST_F(AdNetworkTest, FillRateAndForcedFailuresDecideTheAnswerAndTheSeedFixesIt) {
  struct Case {
    double fillRate;
    bool failLoads;
    int expectLoaded;  // of 40 loads; -1: some but not all
  };
  for (Case c :
       {Case{1.0, false, 40}, Case{0.0, false, 0}, Case{1.0, true, 0}, Case{0.5, false, -1}}) {
    SCOPED_TRACE("fill " + std::to_string(c.fillRate) + " fail " + std::to_string(c.failLoads));
    // Builds a new engine and network for each string, so the letters depend on the case and the
    // seed and not on earlier loads.
    auto answers = [&](uint64_t seed) {
      engine::Engine e;
      engine::LocalAdSettings s;
      s.fillRate = c.fillRate;
      s.failLoads = c.failLoads;
      s.loadDelay = 0;
      auto& net = engine::LocalAdNetwork::Install(e, s, seed);
      auto ad = net.CreateRewardedAd("u");
      std::string out;
      ad->OnAdLoaded.AddListener([&] { out += 'L'; });
      ad->OnAdFailedToLoad.AddListener([&](const std::string&) { out += 'F'; });
      for (int i = 0; i < 40; ++i) {
        // One load is answered per frame, so 40 rounds give 40 letters; a missing or doubled
        // answer shows up in the length.
        ad->LoadAd({});
        e.RunFrame(1.0 / 60);
      }
      return out;
    };
    std::string a = answers(11);
    ASSERT_EQ(a.size(), 40u);
    int loaded = static_cast<int>(std::count(a.begin(), a.end(), 'L'));
    if (c.expectLoaded >= 0) {
      EXPECT_EQ(loaded, c.expectLoaded);
    } else {
      // At a rate of 0.5 about 20 of 40 loads succeed, with a standard deviation near 3.2, so
      // these limits lie more than four deviations away.
      EXPECT_GT(loaded, 5);
      EXPECT_LT(loaded, 35);
      EXPECT_EQ(answers(11), a);  // same seed, same answers
      EXPECT_NE(answers(12), a);
    }
  }
}

TEST_F(AdNetworkTest, InAWindowTheAdvertIsAPanelThatCountsDownAndSwallowsPresses) {
  auto [net, ad, events] = LoadedAdvert(true, 3);
  ad->Show();
  EXPECT_EQ(events.Take(), Strings{"opening"});
  EXPECT_TRUE(net.Showing());
  engine::SceneObject* panel = engine.GetScene().Find("Advertisement");
  ASSERT_NE(panel, nullptr);
  auto* title = engine.GetScene().Find("Advertisement/BG/txtTitle")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text, "Advertisement");
  auto* countdown =
      engine.GetScene().Find("Advertisement/BG/txtCountdown")->GetComponent<engine::Text>();
  EXPECT_EQ(countdown->text, "Reward in 3 s");
  // Every press lands on the panel and nothing takes it.
  auto& events2 = engine::GuiService::Of(engine).Events();
  auto hits = events2.RaycastAll({100, 100});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().graphic->GameObject().Name(), "BG");

  // A second show while this one runs is refused.
  ad->Show();
  // The refusal leaves the running advert alone: its countdown and its reward still arrive below.
  EXPECT_EQ(events.Take(), Strings{"failed to show: An advert is already showing"});

  // 70 frames are 1.17 s, which leaves 1.83 s of the 3 s, shown as 2.
  Frames(70);
  EXPECT_EQ(countdown->text, "Reward in 2 s");
  EXPECT_TRUE(events.Take().empty());
  Frames(111);  // 3.03 s in
  EXPECT_EQ(events.Take(), (Strings{"reward", "closed"}));
  EXPECT_FALSE(net.Showing());
  // Showing() is already false when the close event has come, but the panel is looked for a frame
  // later, when its removal has taken effect.
  Frames(1);
  EXPECT_EQ(engine.GetScene().Find("Advertisement"), nullptr);
}

TEST_F(AdNetworkTest, TheCloseButtonEndsTheAdvertAtOnceWithoutItsReward) {
  auto [net, ad, events] = LoadedAdvert(true, 5);
  ad->Show();
  Frames(60);
  engine::SceneObject* close = engine.GetScene().Find("Advertisement/BG/btnClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(
      engine.GetScene().Find("Advertisement/BG/btnClose/Text")->GetComponent<engine::Text>()->text,
      "Close");
  // The press goes to the button, not to the panel that swallows the rest of the screen.
  auto& gui = engine::GuiService::Of(engine).Events();
  engine::Vec2 at;
  ASSERT_TRUE(gui.ScreenCenterOf(*close, at));
  gui.InjectPointerDown(at, 0);
  EXPECT_EQ(gui.PressedObject(0), close);
  // Press and release at one point make the click. No frame runs before the check, so the close
  // event must come from inside the release.
  gui.InjectPointerUp(at, 0);
  EXPECT_EQ(events.Take(), (Strings{"opening", "closed"}));
  EXPECT_FALSE(net.Showing());
  // 400 frames are 6.7 s, well past the 5 s at which the reward would have been due.
  Frames(400);
  EXPECT_TRUE(events.Take().empty()) << "no reward comes later";
  EXPECT_EQ(engine.GetScene().Find("Advertisement"), nullptr);
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, OffAScreenAnAdvertIsOverAsSoonAsItOpens) {
  auto [net, ad, events] = LoadedAdvert(false);
  ad->Show();
  EXPECT_EQ(events.Take(), (Strings{"opening", "reward", "closed"}));
  EXPECT_EQ(engine.GetScene().Find("Advertisement"), nullptr);
}

TEST_F(AdNetworkTest, AnAdObjectDroppedWhileLoadingGetsNoAnswer) {
  auto& net = Install();
  {
    auto ad = net.CreateRewardedAd("u");
    ad->LoadAd({});
  }
  // The request outlives the object that made it: it is still counted here, and it must run out
  // later without reaching the dropped object.
  EXPECT_EQ(net.PendingLoads(), 1);
  Frames(60);
  EXPECT_EQ(net.PendingLoads(), 0);
}

TEST(AdSettings, BadValuesAreNamedAndTheRestStillApplies) {
  engine::LogCapture log;
  // The parsed value is the ads section itself, yet the errors place its keys under /ads, where
  // they stand in the whole settings file.
  auto s = engine::LoadLocalAdSettings(
      nlohmann::json::parse(R"({"network": "Sea", "fillRate": 1.5, "loadDelay": "soon",
                                "advertSeconds": 2, "failLoads": "yes"})"),
      "settings.json");
  EXPECT_EQ(s.networkName, "Sea");
  // A rate of 1.5 is outside 0 to 1 and ends up as 1.0, while a value of the wrong type leaves its
  // setting at the default, such as 0.5 for the delay.
  EXPECT_EQ(s.fillRate, 1.0);
  EXPECT_EQ(s.loadDelay, 0.5);
  EXPECT_EQ(s.advertSeconds, 2.0);
  EXPECT_FALSE(s.failLoads);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: /ads/fillRate"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: /ads/loadDelay"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: /ads/failLoads"));
  auto t = engine::LoadLocalAdSettings(nlohmann::json::parse("[1]"), "settings.json");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: /ads: expected an object"));
  EXPECT_EQ(t.networkName, engine::LocalAdSettings{}.networkName);
}
