#include "app/content_contracts.h"

#include "tables/ref_fence.h"
#include "tables/ref_fish.h"
#include "tables/ref_map.h"

namespace {

const std::vector<std::string> kBoatChildren = {"Boat_idle",          "RayPoint",  "FishPool",
                                                "FieldOfView",        "BoatRange", "HomeTip",
                                                "HomeTip/txtDistance"};

const std::vector<std::string> kFishCanvas = {"FishCanvas",
                                              "FishCanvas/BG/HP/imgFill",
                                              "FishCanvas/BG/HP/txtProgress",
                                              "FishCanvas/BG/Price/txtPrice",
                                              "FishCanvas/BG/FishCoin",
                                              "FishCanvas/BG/FishCoin/txtPrice"};

}  // namespace

const std::vector<ChildContract>& ChildContracts() {
  static const std::vector<ChildContract> contracts = {
      {"Prefab/Boat/Boat_1", kBoatChildren, "the player's boat, model 1"},
      {"Prefab/Boat/Boat_2", kBoatChildren, "the player's boat, model 2"},
      {"Prefab/Trailer/Trailer_1", {"FishPool"}, "a trailer segment"},
      {"Prefab/Trailer/Trailer_small", {}, "a deliverer's flying box"},
      {"Prefab/FX/ef_FishingUp", {}, "the catch splash"},
      {"Prefab/FX/Fx_Exp", {"txtEarn"}, "the experience text of a catch"},
      {"Prefab/FX/Fx_Coin", {"txtEarn"}, "the gold text of a bot"},
      {"Prefab/FX/FxFly", {"imgIcon"}, "a flying coin icon"},
      {"Prefab/Area/Area_1", {}, "the fishing areas"},
      {"Prefab/AI/Bot_1", {"FishPool", "Boat_idle"}, "a catcher bot"},
      {"Prefab/AI/Bot_2", {}, "a deliverer bot"},
      {"Prefab/Map/Map_1",
       {"sea",
        "Fence",
        "Islands/Land1_1",
        "Islands/Land1_1/Circle",
        "Islands/Land1_1/pool-inflatable",
        "Islands/land1_2",
        "Islands/land1_2/Circle",
        "Islands/land1_2/land_1_2_tip",
        "Islands/land1_2/land_1_2_tip/Canvas/btnExchange",
        "Islands/land_2",
        "Islands/land_2/Circle",
        "Islands/land_2/coinCollect/Canvas/btnExchange",
        "Islands/land_2/coinCollect/Canvas/fillBg/fill",
        "Islands/land_3",
        "Islands/land_3/Circle",
        "Islands/land_3/land_3_tip",
        "Islands/land_3/land_3_tip/Canvas/Tip/btnExchange",
        "Islands/land_3_2",
        "Islands/land_3_2/Circle",
        "Islands/land_3_2/land_3_2tip",
        "Islands/land_3_2/land_3_2tip/Canvas/Tip/btnExchange"},
       "the sea map"},
  };
  return contracts;
}

std::vector<ChildContract> TableChildContracts() {
  std::vector<ChildContract> out;
  for (const auto& entry : RefFish::cacheMap)
    out.push_back({"Prefab/Fish/" + entry.row->Name, kFishCanvas,
                   "the fish of area " + std::to_string(entry.row->AreaID)});
  ChildContract fences{"Prefab/Map/Map_1", {}, "the fences of map 101"};
  for (const auto& entry : RefFence::cacheMap) {
    if (entry.row->MapID != 101) continue;
    fences.childPaths.push_back("Fence/" + entry.row->Name);
    fences.childPaths.push_back("Fence/" + entry.row->Name + "/Fobed");
    fences.childPaths.push_back("Fence/" + entry.row->Name + "/Square");
  }
  out.push_back(std::move(fences));
  return out;
}

const std::vector<TableContract>& TableContracts() {
  static const std::vector<TableContract> contracts = {
      {"map", "no row for the first map, 101", [] { return RefMap::GetRef(101) != nullptr; }},
  };
  return contracts;
}
