#pragma once
// Puts the sea map into the scene when play starts, attaches the islands to its island nodes
// and hands fence unlocks to the map's show.
#include "core/scene_singleton.h"
#include "core/send.h"

class MapView;
class HomeIsland;
class ExchangeIsland;
class FishFarmIsland;
class BotIsland;
class BlackMarketIsland;

class MapCtrl : public SceneSingleton<MapCtrl> {
 public:
  MapView* curMap = nullptr;
  HomeIsland* homeIsland = nullptr;
  ExchangeIsland* exchangeIsland = nullptr;
  FishFarmIsland* fishFarmIsland = nullptr;
  BotIsland* botIsland = nullptr;
  BlackMarketIsland* blackMarketIsland = nullptr;

  void Init();
  void FenceUnlock(const SendArgs& objects);
  void OnDestroy() override;

 private:
  void SpawnMap();
  bool listening_ = false;
};
