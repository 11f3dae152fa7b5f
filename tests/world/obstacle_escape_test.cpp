// The boat pushed against every island, rock, fence and wall of the first map, then steered
// away the way a mouse or a keyboard does it: a press and one drag held still, or one key
// held. Neither device sends anything more while it is held, and the boat must still leave.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/input/window_input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/window.h"
#include "platform/scene/scene_object.h"
#include "support/bus_recorder.h"
#include "support/game_harness.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

using namespace engine;

namespace {

struct Obstacle {
  const char* name;
  Vec3 start;   // open water a few units short of it
  Vec2 toward;  // the axis from the start into it; leaving is the opposite one
};

// Each obstacle approached along an axis, so that a single key can drive into it and away.
const Obstacle kObstacles[] = {
    {"Land1_1 (home)", {-2, 0, 20}, {0, -1}},
    {"land1_2 (exchange)", {-20, 0, 22}, {-1, 0}},
    {"land_2 (fish farm)", {18, 0, 16}, {1, 0}},
    {"land_3 (bot island)", {-18, 0, 95}, {-1, 0}},
    {"land_3_2 (black market)", {16, 0, 165}, {1, 0}},
    {"Rock_1", {-35, 0, 70}, {-1, 0}},
    {"Rock_2", {35, 0, 80}, {1, 0}},
    {"Rock_3", {30, 0, 210}, {1, 0}},
    {"Rock_4", {-32, 0, 228}, {-1, 0}},
    {"Fence_1", {10, 0, 52}, {0, 1}},
    {"Fence_2", {30, 0, 122}, {0, 1}},
    {"Fence_3", {30, 0, 192}, {0, 1}},
    {"Fence_4", {30, 0, 232}, {0, 1}},
    {"WallSouth", {20, 0, -20}, {0, -1}},
    {"WallNorth", {30, 0, 270}, {0, 1}},
    {"WallWest", {-50, 0, 30}, {-1, 0}},
    {"WallEast", {50, 0, 40}, {1, 0}},
};

void PrintTo(const Obstacle& o, std::ostream* os) {
  *os << o.name;
}

Key KeyFor(Vec2 d) {
  if (d.y > 0) return Key::W;
  if (d.y < 0) return Key::S;
  return d.x > 0 ? Key::D : Key::A;
}

float HeadingOf(Vec2 d) {
  return std::atan2(d.x, d.y) * 57.29578f;
}

class ObstacleEscape : public ::testing::TestWithParam<Obstacle> {
 protected:
  void SetUp() override {
    game.Start();
    input = std::make_unique<WindowInput>(game.Engine(), window);
    game.Frames(1);
  }
  void TearDown() override { input.reset(); }

  PlayerView& Boat() { return *PlayerMgr::Instance().player; }
  Vec3 Where() { return Boat().Transform().Position(); }

  void Place(Vec3 pos, float heading) {
    Boat().SetTargetPos(pos, true);
    PlayerMgr::Instance().targetEuler = {0, heading, 0};
    Boat().SetTargetRot({0, heading, 0}, true);
    Physics::SyncTransforms();
  }

  // Holds the key toward the obstacle until the boat stands against it; true if it did.
  bool DriveInto(const Obstacle& o) {
    Place(o.start, HeadingOf(o.toward));
    window.PushKey(InputEventType::KeyDown, KeyFor(o.toward));
    Vec3 last = Where();
    bool stopped = false;
    for (int i = 0; i < 20 && !stopped; ++i) {
      game.Seconds(0.5);
      Vec3 now = Where();
      stopped = Distance(now, last) < 0.05f;
      last = now;
    }
    window.PushKey(InputEventType::KeyUp, KeyFor(o.toward));
    game.Seconds(0.5);
    return stopped && Boat().CheckObstacle();
  }

  // Frames until the boat is a unit further from where it stood; -1 if not within 2 s.
  int FramesToLeave(Vec2 away) {
    Vec3 from = Where();
    for (int frame = 1; frame <= 120; ++frame) {
      game.Frames(1);
      Vec3 d = Where() - from;
      if (d.x * away.x + d.z * away.y >= 1.0f) return frame;
    }
    return -1;
  }

  GameHarness game;
  ScriptedWindow window{{540, 960}};
  std::unique_ptr<WindowInput> input;
};

TEST_P(ObstacleEscape, APressAndOneDragHeldStillOrAHeldKeyLeavesWithinASecond) {
  const Obstacle& o = GetParam();
  const Vec2 away = o.toward * -1.0f;

  ASSERT_TRUE(DriveInto(o)) << "the boat never stood against " << o.name << " at "
                            << ::testing::PrintToString(Where());
  {
    BusRecorder bus;
    // Window pixels count down from the top; a drag of 150 pixels is a full deflection.
    const Vec2 press{270, 700};
    window.PushPointer(InputEventType::PointerDown, press);
    game.Frames(1);
    window.PushPointer(InputEventType::PointerMove,
                       {press.x + away.x * 150, press.y - away.y * 150});
    int frames = FramesToLeave(away);
    ASSERT_EQ(bus.Of(SendType::CtrlDrag).size(), 1u) << "the press did not steer";
    EXPECT_GE(frames, 1) << "a drag held still left the boat at " << o.name;
    EXPECT_LE(frames, 60) << o.name;
    window.PushPointer(InputEventType::PointerUp, {press.x + away.x * 150, press.y - away.y * 150});
    game.Frames(1);
  }

  ASSERT_TRUE(DriveInto(o)) << o.name;
  {
    BusRecorder bus;
    window.PushKey(InputEventType::KeyDown, KeyFor(away));
    int frames = FramesToLeave(away);
    window.PushKey(InputEventType::KeyUp, KeyFor(away));
    ASSERT_EQ(bus.Of(SendType::CtrlDrag).size(), 1u);
    EXPECT_GE(frames, 1) << "a held key left the boat at " << o.name;
    EXPECT_LE(frames, 60) << o.name;
  }
}

std::string NameOf(const ::testing::TestParamInfo<Obstacle>& info) {
  std::string name = info.param.name;
  name = name.substr(0, name.find(' '));
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Map101, ObstacleEscape, ::testing::ValuesIn(kObstacles), NameOf);

}  // namespace
