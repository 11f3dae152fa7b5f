/*
 * Tests the navigation components as a game would use them: objects are made from JSON templates,
 * frames are run through the engine, and results are read from the nodes, the components and the
 * crowd behind them. A spawned surface builds the mesh at once from the sources beneath it, while
 * node moves and agent field changes are given frames to take effect. The last tests cover a
 * missing service and templates with bad fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/nav_test_world.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_components.h"
#include "platform/navigation/navigation_system.h"
#include "platform/templates/object_template.h"

namespace {

using namespace engine;

// A map as content would describe it: sea, a square island, and a reef turned to lie east-west
// north of the island.
constexpr const char* kMapTemplate = R"({
  "name": "Map_Test",
  "components": [{"type": "NavMeshSurface"}],
  "children": [
    {"name": "Sea", "components": [{"type": "NavMeshSource", "kind": "Walkable",
                                     "size": [100, 0, 100]}]},
    {"name": "Island", "position": [0, 0, 0],
     "components": [{"type": "NavMeshSource", "kind": "Obstacle", "size": [20, 10, 20]}]},
    {"name": "Reef", "position": [0, 0, 30], "rotation": [0, 90, 0],
     "components": [{"type": "NavMeshSource", "kind": "Obstacle", "size": [4, 10, 40]}]},
    {"name": "Rock", "position": [-30, 0, -30], "scale": [2, 1, 2],
     "components": [{"type": "NavMeshSource", "kind": "Obstacle", "shape": "Cylinder",
                     "size": [3, 10, 3]}]}
  ]
})";

constexpr const char* kBotTemplate = R"({
  "name": "Bot_Test",
  "components": [{"type": "NavMeshAgent", "speed": 6, "acceleration": 10, "angularSpeed": 360,
                  "stoppingDistance": 0}]
})";

float FlatDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class NavSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before a template is parsed, so that the component type names are known. It runs
    // again for each test in the process, so repeated registration has to work.
    RegisterNavigationComponents();
    system_ = &NavigationSystem::Install(engine_, CreateRecastNavigation());
  }

  // Returns null when parsing fails, after recording the error. It uses EXPECT because fatal
  // assertions cannot be used in a function that returns a value; callers assert on the result
  // where they need it.
  SceneObject* Spawn(const char* text, const char* label) {
    auto t = TemplateLibrary::Parse(text, label);
    EXPECT_TRUE(t.value) << t.error;
    return t.value ? TemplateLibrary::Instantiate(*t.value, nullptr) : nullptr;
  }

  // Runs frames until done() or the time is up; each() after every frame.
  template <class Done, class Each>
  void Frames(float seconds, Done done, Each each) {
    // The end condition is asked before each frame, so nothing runs if it already holds, and
    // each() sees the state after the frame. Half a second comes to about 30 frames.
    for (float t = 0; t < seconds && !done(); t += 1.0f / 60.0f) {
      engine_.RunFrame(1.0 / 60.0);
      each();
    }
  }
  void Frames(float seconds) {
    Frames(
        seconds, [] { return false; }, [] {});
  }

  Engine engine_;
  NavigationSystem* system_ = nullptr;
};

TEST_F(NavSceneTest, MapTemplateBuildsTheMeshWithItsObstacles) {
  ASSERT_TRUE(Spawn(kMapTemplate, "map.json"));
  ASSERT_TRUE(system_->Mesh().HasMesh());
  auto on = [](Vec3 p) { return NavigationSystem::NearestPoint(p, 0.1f, "Map").has_value(); };
  EXPECT_TRUE(on({30, 0, -10}));
  EXPECT_FALSE(on({0, 0, 0}));  // island
  // The reef is turned to heading 90: 40 long along x, 4 wide along z.
  EXPECT_FALSE(on({15, 0, 30}));
  // An unturned reef would cover x -2 to 2 and z 10 to 50, with this point inside it. Turned, it
  // ends at z = 32 and leaves the point clear.
  EXPECT_TRUE(on({0, 0, 36}));
  // The rock's diameter of 3 is scaled to 6.
  EXPECT_FALSE(on({-30, 0, -27.5f}));
  // A radius of 3 about z = -30 puts the rock's edge at -27, so -27.5 is inside it and -25 is 2
  // units clear. Unscaled, the edge would be at -28.5 and -27.5 would be open water.
  EXPECT_TRUE(on({-30, 0, -25}));
}

TEST_F(NavSceneTest, InactiveSourcesAreLeftOut) {
  SceneObject* map = Spawn(kMapTemplate, "map.json");
  ASSERT_TRUE(map);
  map->Transform().Find("Island")->Object().SetActive(false);
  // The mesh made at spawn has the island cut out, so it is built again to pick up the change.
  ASSERT_TRUE(map->GetComponent<NavMeshSurface>()->BuildNavMesh().ok);
  EXPECT_TRUE(NavigationSystem::NearestPoint({0, 0, 0}, 0.1f, "Map").has_value());
}

TEST_F(NavSceneTest, AgentCrossesTheMapOnItsNodeAndFacesItsWay) {
  ASSERT_TRUE(Spawn(kMapTemplate, "map.json"));
  SceneObject* bot = Spawn(kBotTemplate, "bot.json");
  ASSERT_TRUE(bot);
  // The bot spawns at the origin, inside the island, so it has to be moved to open water before it
  // can be sent across.
  bot->Transform().SetPosition({-30, 0, 0});
  auto* agent = bot->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent);
  engine_.RunFrame(1.0 / 60.0);  // the system notices the placement
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
  float lastRemaining = agent->RemainingDistance();
  int facingChecks = 0;
  Frames(
      40, [&] { return agent->HasArrived(); },
      [&] {
        Vec3 p = bot->Transform().Position();
        ASSERT_FALSE(navtest::InsideIsland(p));
        EXPECT_LT(FlatDistance(p, system_->Mesh().Position(agent->AgentId())), 1e-4f);
        Vec3 v = agent->Velocity();
        if (std::hypot(v.x, v.z) > 3) {
          // With a fast turn rate the node looks where it goes.
          Vec3 f = bot->Transform().Forward();
          // A dot product of 0.9 allows about 26 degrees between facing and motion, which leaves
          // room for the turn rate to lag behind at the corners.
          EXPECT_GT(Dot(f, v.Normalized()), 0.9f);
          ++facingChecks;
        }
        EXPECT_LE(agent->RemainingDistance(), lastRemaining + 1e-3f);
        lastRemaining = agent->RemainingDistance();
      });
  EXPECT_TRUE(agent->HasArrived());
  EXPECT_LT(FlatDistance(bot->Transform().Position(), {30, 0, 0}), 0.15f);
  // Shows that the check inside the speed condition really ran; otherwise the test could pass
  // without comparing a single direction.
  EXPECT_GT(facingChecks, 100);
}

TEST_F(NavSceneTest, IsStoppedFieldHaltsAndResumes) {
  ASSERT_TRUE(Spawn(kMapTemplate, "map.json"));
  SceneObject* bot = Spawn(kBotTemplate, "bot.json");
  bot->Transform().SetPosition({-40, 0, -10});
  auto* agent = bot->GetComponent<NavMeshAgent>();
  engine_.RunFrame(1.0 / 60.0);
  ASSERT_TRUE(agent->SetDestination({40, 0, -10}));
  Frames(1);
  // A plain field write, with no call to the agent: the halt takes effect as frames run. Braking
  // from 6 at 10 per second squared needs 0.6 s, so the 1.5 s below are enough.
  agent->isStopped = true;
  Frames(1.5f);
  Vec3 held = bot->Transform().Position();
  Frames(1);
  EXPECT_LT(FlatDistance(bot->Transform().Position(), held), 0.01f);
  agent->isStopped = false;
  Frames(1);
  EXPECT_GT(FlatDistance(bot->Transform().Position(), held), 2);
}

TEST_F(NavSceneTest, MovingTheNodeWarpsTheAgent) {
  ASSERT_TRUE(Spawn(kMapTemplate, "map.json"));
  SceneObject* bot = Spawn(kBotTemplate, "bot.json");
  auto* agent = bot->GetComponent<NavMeshAgent>();
  bot->Transform().SetPosition({20, 0, -20});
  engine_.RunFrame(1.0 / 60.0);
  // The node must stay where it was put instead of being pulled back to the agent's old place at
  // the origin.
  EXPECT_LT(FlatDistance(bot->Transform().Position(), {20, 0, -20}), 0.01f);
  ASSERT_TRUE(agent->SetDestination({20, 0, -40}));
  Frames(0.5f);
  EXPECT_LT(bot->Transform().Position().z, -20.5f);
}

TEST_F(NavSceneTest, DisablingRemovesTheAgentAndEnablingPlacesItAgain) {
  ASSERT_TRUE(Spawn(kMapTemplate, "map.json"));
  SceneObject* bot = Spawn(kBotTemplate, "bot.json");
  EXPECT_EQ(system_->Mesh().AgentCount(), 1);
  bot->SetActive(false);
  EXPECT_EQ(system_->Mesh().AgentCount(), 0);
  EXPECT_EQ(system_->RegisteredAgents(), 0);
  // Moved while it has no agent, so enabling must read the node's current place. No frame runs
  // between these steps, which shows that the agent is added and removed at once.
  bot->Transform().SetPosition({35, 0, 35});
  bot->SetActive(true);
  EXPECT_EQ(system_->Mesh().AgentCount(), 1);
  auto* agent = bot->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(FlatDistance(system_->Mesh().Position(agent->AgentId()), {35, 0, 35}), 0.01f);
  engine_.GetScene().Destroy(bot);
  EXPECT_EQ(system_->Mesh().AgentCount(), 0);
}

TEST_F(NavSceneTest, FieldChangesReachTheCrowd) {
  ASSERT_TRUE(Spawn(kMapTemplate, "map.json"));
  SceneObject* bot = Spawn(kBotTemplate, "bot.json");
  bot->Transform().SetPosition({-40, 0, -10});
  auto* agent = bot->GetComponent<NavMeshAgent>();
  engine_.RunFrame(1.0 / 60.0);
  ASSERT_TRUE(agent->SetDestination({40, 0, -10}));
  Frames(2);
  EXPECT_NEAR(agent->Velocity().Length(), 6, 0.2f);
  agent->speed = 2;
  Frames(1.5f);
  // Slowing from 6 to 2 at 10 per second squared takes 0.4 s, so the new speed has settled by now.
  EXPECT_NEAR(agent->Velocity().Length(), 2, 0.2f);
  EXPECT_FLOAT_EQ(system_->Mesh().AgentParams(agent->AgentId()).speed, 2);
}

TEST_F(NavSceneTest, SurfaceWithNothingToBuildLogsTheObject) {
  LogCapture log;
  ASSERT_TRUE(
      Spawn(R"({"name": "Empty_Map", "components": [{"type": "NavMeshSurface"}]})", "empty.json"));
  EXPECT_FALSE(system_->Mesh().HasMesh());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshSurface on 'Empty_Map' could not build"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no walkable triangles"));
}

TEST(NavSceneNoService, ComponentsWithoutNavigationWarnAndStayInert) {
  RegisterNavigationComponents();
  // No NavigationSystem is installed on this engine, unlike in the fixture.
  Engine engine;
  LogCapture log;
  SceneObject* o = engine.GetScene().CreateObject("Lonely");
  auto* agent = o->AddComponent<NavMeshAgent>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on 'Lonely': no navigation service"));
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_EQ(agent->RemainingDistance(), 0);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(NavigationSystem::NearestPoint({0, 0, 0}, 5, "Map").has_value());
  auto* surface = o->AddComponent<NavMeshSurface>();
  EXPECT_FALSE(surface->BuildNavMesh().ok);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshSurface on 'Lonely': no navigation service"));
  // A frame must also run through with these inert components in the scene.
  engine.RunFrame(1.0 / 60.0);
}

TEST(NavSceneTemplates, BadFieldsAreLoadErrors) {
  RegisterNavigationComponents();
  struct Case {
    const char* component;
    const char* expect;
  };
  // Each case has one bad field. A negative number and a string get the same message, which covers
  // both the type and the range.
  for (const Case& c : {
           Case{R"({"type": "NavMeshSource", "kind": "Lava"})",
                "expected \"Walkable\" or \"Obstacle\""},
           Case{R"({"type": "NavMeshSource", "shape": 3})", "expected \"Box\" or \"Cylinder\""},
           Case{R"({"type": "NavMeshSource", "size": [1, 2]})", "expected [x, y, z]"},
           Case{R"({"type": "NavMeshAgent", "speed": -1})", "expected a number not below 0"},
           Case{R"({"type": "NavMeshAgent", "isStopped": 1})", "expected true or false"},
           Case{R"({"type": "NavMeshSurface", "cellSize": "fine"})",
                "expected a number not below 0"},
       }) {
    std::string text = std::string(R"({"name": "X", "components": [)") + c.component + "]}";
    auto r = TemplateLibrary::Parse(text, "bad.json");
    EXPECT_FALSE(r.value) << c.component;
    // The label passed to Parse has to appear in the error, so that the message leads back to the
    // template at fault.
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
}

}  // namespace
