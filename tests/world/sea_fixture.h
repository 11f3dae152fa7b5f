#pragma once
// The whole game booted headless, with handles on the sea's parts the world tests look at.
#include <gtest/gtest.h>

#include "model/boat_mgr.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "support/game_harness.h"
#include "tables/ref_fish.h"
#include "world/fish_area_proxy.h"
#include "world/fish_ctrl.h"
#include "world/fish_proxy.h"
#include "world/map_ctrl.h"
#include "world/player_mgr.h"
#include "world/player_view.h"
#include "world/trailer_view.h"

class SeaTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Start(); }

  PlayerMgr& Player() { return PlayerMgr::Instance(); }
  PlayerView& Boat() { return *PlayerMgr::Instance().player; }
  BoatInfo& Cargo() { return *PlayerMgr::Instance().boatInfo; }
  FishAreaProxy& Area(int id) {
    for (FishAreaProxy* a : FishCtrl::Instance().areaList)
      if (a->fishAreaID == id) return *a;
    ADD_FAILURE() << "no area " << id;
    return *FishCtrl::Instance().areaList.front();
  }
  // Puts the boat somewhere at once, facing a heading.
  void PlaceBoat(engine::Vec3 pos, float heading = 0) {
    Boat().SetTargetPos(pos, true);
    Player().targetEuler = {0, heading, 0};
    Boat().SetTargetRot({0, heading, 0}, true);
    engine::Physics::SyncTransforms();
  }
  void PlaceFish(FishProxy* fish, engine::Vec3 pos) {
    fish->Transform().SetPosition(pos);
    if (fish->m_rig) {
      fish->m_rig->SetPosition(pos);
      fish->m_rig->SetVelocity({});
    }
  }
  // Fills the cargo with fish of an area and puts their objects on the trailer.
  void LoadCargo(int areaID, int count) {
    const RefFish* row = RefFish::GetRef(areaID);
    for (int i = 0; i < count; ++i) Cargo().AddFish(areaID);
    Player().ClearTrailer();
    (void)row;
  }

  GameHarness h;
};
