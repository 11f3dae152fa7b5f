// Every live fish the camera shows must be seen on the screen, the ones that swim a unit below
// the sea's surface as well as those at it: the picture with the fish and the picture without
// them differ where each one is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "hidden_screen.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_system.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_object.h"
#include "support/game_harness.h"
#include "world/fish_area_proxy.h"
#include "world/fish_ctrl.h"
#include "world/fish_proxy.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

using namespace engine;

namespace {

// The largest difference of one colour channel between the two pictures around a point.
float DifferenceAround(const RgbaImage& a, const RgbaImage& b, int cx, int cy, int r) {
  float most = 0;
  for (int y = std::max(0, cy - r); y <= std::min(a.height - 1, cy + r); ++y)
    for (int x = std::max(0, cx - r); x <= std::min(a.width - 1, cx + r); ++x) {
      Color p = a.At(x, y), q = b.At(x, y);
      most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return most;
}

TEST(FishVisibility, EveryLiveFishInViewShowsOnTheScreenWhateverItsDepth) {
  GameHarness game;
  game.Start();
  render_test::HiddenScreen screen(540, 960);
  ASSERT_TRUE(screen.Ready());
  auto& window = screen.window;
  auto& renderer = screen.renderer;
  RenderSystem render(*renderer, window.get());
  render.drawInterface = false;

  PlayerView& boat = *PlayerMgr::Instance().player;
  int checked = 0, deep = 0;
  for (FishAreaProxy* area : FishCtrl::Instance().areaList) {
    // The camera over the area, the boat out of the picture so it neither hides nor catches one.
    boat.GameObject().SetActive(true);
    boat.SetTargetPos(area->Transform().Position(), true);
    Physics::SyncTransforms();
    game.Seconds(2);
    boat.GameObject().SetActive(false);
    game.Frames(2);

    std::vector<FishProxy*> live;
    for (FishProxy* f : area->fishList)
      if (f->info && f->GameObject().ActiveInHierarchy() && f->inShow) live.push_back(f);
    ASSERT_FALSE(live.empty()) << "area " << area->fishAreaID;

    RgbaImage with, without;
    render.Draw(game.Scene(), 0);
    ASSERT_TRUE(renderer->ReadPixels(with));
    for (FishProxy* f : live) f->Transform().GetChild(0)->Object().SetActive(false);
    render.Draw(game.Scene(), 0);
    ASSERT_TRUE(renderer->ReadPixels(without));
    for (FishProxy* f : live) f->Transform().GetChild(0)->Object().SetActive(true);

    for (FishProxy* f : live) {
      Vec3 p = f->Transform().Position();
      Vec3 s = Camera::Main()->WorldToScreenPoint(p);
      int x = static_cast<int>(s.x), y = with.height - 1 - static_cast<int>(s.y);
      if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
      ++checked;
      deep += p.y < -0.5f ? 1 : 0;
      EXPECT_GT(DifferenceAround(with, without, x, y, 8), 0.15f)
          << "a fish of area " << area->fishAreaID << " at depth " << p.y << " is not seen";
    }
  }
  boat.GameObject().SetActive(true);
  // Both depths were met: about half the fish spawn a unit down.
  EXPECT_GT(checked, 20);
  EXPECT_GT(deep, 5);
}

}  // namespace
