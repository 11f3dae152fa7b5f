#pragma once
// The player's play on the current map: places the boat, turns joystick messages into a
// steering direction and a target heading, moves the boat every physics step, and keeps the
// chain of trailer segments that carries the caught fish.
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "platform/math/vec.h"

namespace engine {
class Node;
}
class BoatInfo;
class PlayerView;
class TrailerView;

class PlayerMgr : public Singleton<PlayerMgr> {
 public:
  PlayerView* player = nullptr;
  float speed = 300;
  engine::Vec2 curDir;
  engine::Vec3 targetVelocity;
  engine::Vec3 targetEuler;
  BoatInfo* boatInfo = nullptr;

  void Init();
  void Clear();
  void InitMsg();
  void ClearMsg();
  void StartBattle(bool init);
  void OnUpdate();
  // Once a frame: while the stick is held the heading keeps turning toward it, whether or not
  // the device sent a drag this frame (a mouse or a key held still sends none).
  void OnFrame();
  void SetTrailer();
  std::vector<engine::Node*> ClearTrailer();
  void SetFishToTrailer(int capacity, engine::Node* fish);
  engine::Node* HomeRecycleFish(double& price);
  void SavePos();

  // Segments for a cargo total: one per 10 units, at most five full ones plus a part one.
  static int TrailerCountFor(int capacity);
  const std::vector<TrailerView*>& Trailers() const { return trailerList; }
  int ShownTrailerCount() const;
  // Caught fish still flying from the water to the boat: the newest cargo entries, whose objects
  // join the trailer when they land.
  int FishFlyingToBoat() const;

 private:
  void CtrlDown(const SendArgs& values);
  void CtrlDrag(const SendArgs& values);
  void CtrlUp(const SendArgs& values);
  void BoatUpgrade(const SendArgs& values);
  void BoatModelLvUp(const SendArgs& values);
  // One smoothing step of the target heading toward the stick, at most once a frame.
  void TurnTowardStick();
  TrailerView* GetTrailer(int index);
  void RefreshData();

  float baseSpeed = 300;
  float rotVelocity = 0;
  uint64_t turnedFrame_ = UINT64_MAX;
  std::vector<TrailerView*> trailerList;
  bool listening_ = false;
};
