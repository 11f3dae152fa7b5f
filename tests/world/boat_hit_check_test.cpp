/*
 * Tests the boat's forward fish sensor, both its list and callback after an update, and the
 * fan-shaped mesh that a key press brings up under it.
 */
#include "platform/input/input.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "sea_fixture.h"
#include "world/boat_hit_check_proxy.h"

TEST_F(SeaTest, TheBoatsFishSensorListsEachFishAheadOnceAndCallsBack) {
  BoatHitCheckProxy* sensor = Boat().GetComponent<BoatHitCheckProxy>();
  ASSERT_NE(sensor, nullptr);
  int calls = 0;
  sensor->hitAction = [&] { ++calls; };
  // Facing north at the start: nothing ahead within 8 units.
  PlaceBoat({-2, 0, 20}, 0);
  sensor->Update();
  EXPECT_TRUE(sensor->inRangeFishList.empty());
  EXPECT_EQ(calls, 0);
  FishProxy* fish = Area(101).fishList[0];
  PlaceFish(fish, {-2, 0, 25});
  // No frame runs between the move and the update, so the fish's new place is pushed to physics by
  // hand.
  engine::Physics::SyncTransforms();
  sensor->Update();
  // The fish lies 5 units ahead (z 20 to 25), within the reach of 8; comparing whole lists also
  // rules out a duplicate entry.
  EXPECT_EQ(sensor->inRangeFishList, std::vector<FishProxy*>{fish});
  EXPECT_EQ(calls, 1);
}

TEST_F(SeaTest, TheDeveloperKeyShowsTheSensorsSector) {
  BoatHitCheckProxy* sensor = Boat().GetComponent<BoatHitCheckProxy>();
  EXPECT_EQ(BoatHitCheckProxy::SectorObject(), nullptr);
  engine::Input::Of(h.Engine()).SetKey(engine::Key::A, true);
  h.Frames(1);
  engine::SceneObject* sector = BoatHitCheckProxy::SectorObject();
  ASSERT_NE(sector, nullptr);
  EXPECT_EQ(sector->Transform().Parent(), &sensor->Transform());
  auto mesh = sector->GetComponent<engine::MeshRenderer>()->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // Indices 1 to 101 are the rim, which leaves index 0 over; 101 rim points bound 100 triangles.
  EXPECT_EQ(mesh->positions.size(), 102u);
  EXPECT_EQ(mesh->indices.size(), 3u * 100);
  // The rim's ends lie 30 degrees to each side of the forward axis, 8 units out.
  for (size_t end : {size_t{1}, size_t{101}}) {
    EXPECT_NEAR(std::abs(mesh->positions[end].x), 8 * std::sin(30 * engine::kDeg2Rad), 1e-3);
    EXPECT_NEAR(mesh->positions[end].z, 8 * std::cos(30 * engine::kDeg2Rad), 1e-3);
  }
  // The absolute value above hides the side, so a negative product proves the ends lie on opposite
  // sides.
  EXPECT_LT(mesh->positions[1].x * mesh->positions[101].x, 0);
  EXPECT_NEAR(mesh->positions[51].x, 0, 1e-3);
}
