/*
 * Takes an island's range from its "Circle" child and measures how far the player is from that
 * circle's centre, or from the island itself if it has no circle.
 */
#include "world/base_island.h"

#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

void BaseIsland::Init() {
  circle = Transform().Find("Circle");
  // The x scale counts as the diameter: a scale of 30 gives a radius of 15.
  if (circle) radius = 0.5f * circle->LocalScale().x;
  InitMsg();
}

engine::Vec3 BaseIsland::CirclePosition() const {
  return circle ? circle->Position() : Transform().Position();
}

float BaseIsland::GetDistance() const {
  PlayerView* player = PlayerMgr::Instance().player;
  // With no player the distance equals the radius, and PlayerInRange, which tests for less, is
  // false.
  if (!player) return radius;
  return engine::Distance(CirclePosition(), player->Transform().Position());
}
