/*
 * Starts the game through the harness and looks at what is in place afterwards: the launch object
 * and its components, the loaded tables, first-run values and the open window. The log serves as
 * the record of order, since the steps of the start are over when Start returns. Other tests work
 * on the parts alone, with a bare engine or a state manager given recording actions. Progress is
 * carried between two games only by the directory they share.
 */
#include <gtest/gtest.h>

#include "app/launch.h"
#include "core/co_delegator.h"
#include "core/game_state_mgr.h"
#include "core/local_save.h"
#include "core/object_pool.h"
#include "core/sound_mgr.h"
#include "model/currency_mgr.h"
#include "model/grade_mgr.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"
#include "ui/window_mgr.h"

TEST(StartUp, BootsToMainWithTheLaunchLinesAndItsHelpersOnTheLaunchObject) {
  GameHarness h;
  h.Start();
  EXPECT_TRUE(h.log.Contains(" Launch Awake Begin......"));
  EXPECT_TRUE(h.log.Contains(" TernFrameWork Version:0.1.3"));
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(GameStateMgr::Instance().PreState(), GameState::Loading);
  engine::SceneObject* launch = h.Find("Launch");
  ASSERT_NE(launch, nullptr);
  EXPECT_NE(launch->GetComponent<CoDelegator>(), nullptr);
  EXPECT_NE(launch->GetComponent<SoundMgr>(), nullptr);
  EXPECT_TRUE(launch->keepOnSceneChange);
  // Instance must find the component on the launch object and not make an object for itself, as it
  // does when none exists.
  EXPECT_EQ(&CoDelegator::Instance().GameObject(), launch);
  EXPECT_NE(h.Find("Pool"), nullptr);
}

TEST(StartUp, EveryTableLoadsInOrderBeforeTheManagersStart) {
  GameHarness h;
  h.Start();
  const char* tables[] = {"units",    "map",     "fence",     "fish",
                          "boatdata", "botdata", "extradata", "fishfarmdata"};
  // Moves on only when the table expected next is found, so a table logged too early is passed
  // over and the final count falls short.
  size_t next = 0;
  for (const engine::LogLine& l : h.log.Lines()) {
    if (next < std::size(tables) &&
        l.text.starts_with(std::string("LoadTable:<") + tables[next] + "> end !!! cnt:")) {
      EXPECT_NE(l.text.substr(l.text.size() - 2), "t:0") << l.text;
      ++next;
    }
  }
  EXPECT_EQ(next, std::size(tables));
  EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, ""));
}

TEST(StartUp, AFirstRunStartsFromTheDefaults) {
  GameHarness h;
  h.Start();
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);
  EXPECT_EQ(GradeMgr::Instance().m_maxExp, 100);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
}

TEST(StartUp, ProgressWrittenInOneRunIsReadAtTheNext) {
  // Outlives both games, while the inner scope ends the first one before the second opens the same
  // directory.
  TempDir dir;
  {
    GameHarness h({1, dir.path(), ""});
    h.Start();
    CurrencyMgr::Instance().AddCoin(12345678901234567.0);
    GradeMgr::Instance().SetCurExp(250);
  }
  GameHarness h({1, dir.path(), ""});
  h.Start();
  // Gold is saved with 15 significant digits: 12345678901234567 becomes 1.23456789012346E+16, so
  // the last two digits come back as zeros.
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 12345678901234600.0);
  // Grade 1 needs 100, so the 250 turn into grade 2 with 150 left over.
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 2);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 150);
}

TEST(StartUp, SecondSceneSingletonRemovesItselfAndItsObject) {
  GameHarness h;
  h.Start();
  engine::SceneObject* extra = h.Scene().CreateObject("Extra");
  // A handle is kept because adding the component destroys the object; Resolve then gives null,
  // where the pointer would dangle.
  engine::ObjectHandle handle = extra->Handle();
  extra->AddComponent<SoundMgr>();
  EXPECT_EQ(h.Scene().Resolve(handle), nullptr);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "has instance destory SoundMgr"));
}

TEST(StartUp, SceneSingletonAskedForBeforeOneExistsMakesItsOwnObject) {
  // A bare engine has no launch object, so nothing in the scene carries a CoDelegator yet.
  engine::Engine e;
  CoDelegator& c = CoDelegator::Instance();
  EXPECT_EQ(c.GameObject().Name(), "CoDelegator");
  EXPECT_EQ(&CoDelegator::Instance(), &c);
  // Done while the engine is still alive, so that no singleton keeps pointing into its scene when
  // a later test runs.
  SingletonRegistry::ResetAll();
}

TEST(GameStates, SwitchingToTheSameStateLogsAndStillSwitches) {
  engine::LogCapture log;
  std::vector<std::string> opened;
  int closes = 0;
  GameStateMgr m;
  // The first two actions close a window group and open a window by name; here they only record
  // the calls.
  m.SetActions({[&](int) { ++closes; }, [&](const std::string& w) { opened.push_back(w); }, {}});
  m.SwitchState(GameState::Loading);
  m.SwitchState(GameState::Loading);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Same State, Please Check Code"));
  EXPECT_EQ(opened, (std::vector<std::string>{"LoadingWindow", "LoadingWindow"}));
  // Two switches with five groups each.
  EXPECT_EQ(closes, 10);  // every group, each switch
  m.SwitchState(static_cast<GameState>(7));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Undefined:7"));
  // An undefined state is logged as an error but still closes the five groups, 10 + 5.
  EXPECT_EQ(closes, 15);
}

TEST(GameStates, StartUpOpensTheLoadingWindowThenSwapsItForTheMainWindow) {
  GameHarness h;
  h.Start();
  WindowMgr& windows = WindowMgr::Instance();
  EXPECT_TRUE(windows.IsOpen("MainWindow"));
  EXPECT_FALSE(windows.IsOpen("LoadingWindow"));
  // The loading window was made from its template and opened before the tables loaded.
  EXPECT_NE(windows.allList.at("LoadingWindow"), 0u);
  EXPECT_FALSE(h.log.Contains("无法获得窗口"));

  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  h.Frames(30);
  EXPECT_TRUE(windows.IsOpen("GameOverWindow"));
  EXPECT_FALSE(windows.IsOpen("MainWindow"));
}
