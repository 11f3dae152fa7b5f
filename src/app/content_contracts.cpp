/*
 * Lists as plain data the names that the code looks up in the content, for the content check to
 * compare with the files. Two kinds of list exist: fixed ones, built on first use and returned by
 * reference, and one made from the fish and fence rows, which is complete only once the tables are
 * loaded. The check knows no more than is written here, so a new lookup in the code needs its path
 * or name added, or its absence goes unnoticed.
 */
#include "app/content_contracts.h"

#include "tables/ref_fence.h"
#include "tables/ref_fish.h"
#include "tables/ref_map.h"

namespace {

// Both boat models share this list, so a path added here is demanded of each of them. The fixed
// contracts copy it on their first call, which must not happen while another source file's globals
// are still being initialised, as this vector could then be empty.
const std::vector<std::string> kBoatChildren = {"Boat_idle",          "RayPoint",  "FishPool",
                                                "FieldOfView",        "BoatRange", "HomeTip",
                                                "HomeTip/txtDistance"};

// Demanded of every fish in the fish table. Steps in between, such as BG and HP, need no entry of
// their own: the lookup goes down one name at a time, so "FishCanvas/BG/HP/imgFill" also fails
// when BG or HP is gone.
const std::vector<std::string> kFishCanvas = {"FishCanvas",
                                              "FishCanvas/BG/HP/imgFill",
                                              "FishCanvas/BG/HP/txtProgress",
                                              "FishCanvas/BG/Price/txtPrice",
                                              "FishCanvas/BG/FishCoin",
                                              "FishCanvas/BG/FishCoin/txtPrice"};

}  // namespace

// Each entry gives a template, the paths below its root node and a phrase that ends the problem's
// text, as in: missing child "Root/btnNo" (the rating prompt). The root node's own name is not
// part of a path. Spelling and case must match the template exactly, including "txtCoinsish" and
// the mix of "Land1_1" and "land1_2"; tidying a name here alone makes the check fail on good
// content. An entry with an empty list still requires the template itself.
const std::vector<ChildContract>& ChildContracts() {
  // Every path the windows look up; a window finds nothing at a missing one and says nothing.
  static const std::vector<ChildContract> contracts = {
      {"ui/Win_MainWindow",
       {"Root/etCtrl",
        "Root/Joystick",
        "Root/Joystick/BG",
        "Root/Joystick/center",
        "Root/TopMenu",
        "Root/TopMenu/bgLv/fill",
        "Root/TopMenu/bgLv/imgLv/txtLv",
        "Root/TopMenu/bgLv/txtLvExp",
        "Root/TopMenu/bgLv/ef_LevelUp",
        "Root/TopMenu/bgCoin/imgCoin",
        "Root/TopMenu/bgCoin/txtCoins",
        "Root/TopMenu/bgCoin/btnAdd",
        "Root/TopMenu/bgCoinFish/imgCoinFish",
        "Root/TopMenu/bgCoinFish/txtCoinsish",
        "Root/TopMenu/bgCoinFish/btnAdd",
        "Root/TopMenu/bgDiamond/imgDiamond",
        "Root/TopMenu/bgDiamond/txtCoins",
        "Root/TopMenu/bgDiamond/btnAdd",
        "Root/TopMenu/btnSetting",
        "Root/HP/BG/imgFill",
        "Root/HP/BG/txtFill",
        "Root/BoatCargo/BG/imgFill",
        "Root/BoatCargo/BG/txtFill",
        "Root/BoatCargo/txtCoin",
        "Root/Gift/btnGift",
        "Root/Gift/btnGift/bgFill/fill",
        "Root/Gift/btnGift/bgFill/imgCoin",
        "Root/Gift/btnGift/bgFill/txtCoin",
        "Root/btnUpgrade",
        "Root/btnUpgrade/imgTip",
        "Root/txtFullTip",
        "imgLockCtrl"},
       "the main screen"},
      {"ui/Win_UpgradeWindow",
       {"Root/Panel/btnClose", "Scroll/layout/bgList", "Scroll/layout/bgList/iconBg/icon",
        "Scroll/layout/bgList/txtTitle", "Scroll/layout/bgList/txtDesc",
        "Scroll/layout/bgList/txtLevel", "Scroll/layout/bgList/btnUpgrade",
        "Scroll/layout/bgList/btnUpgrade/Text"},
       "the boat upgrade list"},
      {"ui/Win_ExtraUpgradeWindow",
       {"Root/Panel/btnClose", "Root/boats/boat_2", "Root/boats/fillBg/txtUpgrades",
        "Root/boats/fillBg/fill", "Root/boats/btnUpgrade", "Root/Scroll/layout/bgList",
        "Root/Scroll/layout/bgList/iconBg/icon", "Root/Scroll/layout/bgList/txtTitle",
        "Root/Scroll/layout/bgList/txtDesc", "Root/Scroll/layout/bgList/txtLevel",
        "Root/Scroll/layout/bgList/btnUpgrade", "Root/Scroll/layout/bgList/btnUpgrade/Text"},
       "the black market"},
      {"ui/Win_BotsShopWindow",
       {"Root/Panel/btnClose", "Root/Scroll/layout/bgList", "Root/Scroll/layout/bgList/iconBg/icon",
        "Root/Scroll/layout/bgList/txtTitle", "Root/Scroll/layout/bgList/txtDesc",
        "Root/Scroll/layout/bgList/txtLevel", "Root/Scroll/layout/bgList/btnUpgrade",
        "Root/Scroll/layout/bgList/btnUpgrade/Text"},
       "the bot shop"},
      {"ui/Win_FishFarmWindow",
       {"Root/Panel/btnClose", "Root/bgCollect/fillBg/fill", "Root/bgCollect/fillBg/txtCollect",
        "Root/bgCollect/btnCollect", "Root/Scroll/layout/bgList",
        "Root/Scroll/layout/bgList/iconBg/icon", "Root/Scroll/layout/bgList/txtTitle",
        "Root/Scroll/layout/bgList/txtDesc", "Root/Scroll/layout/bgList/txtLevel",
        "Root/Scroll/layout/bgList/btnUpgrade", "Root/Scroll/layout/bgList/btnUpgrade/Text"},
       "the fish farm window"},
      {"ui/Win_ExchangerWindow",
       {"Root/Panel/btnClose", "Root/Scroll/layout/bgList_1",
        "Root/Scroll/layout/bgList_1/iconCoinFish", "Root/Scroll/layout/bgList_1/iconCoin",
        "Root/Scroll/layout/bgList_1/iconCoinFish/txtCoinFish",
        "Root/Scroll/layout/bgList_1/iconCoin/txtCoin", "Root/Scroll/layout/bgList_1/btnExchange"},
       "the exchange offers"},
      {"ui/Win_GiftWindow",
       {"Root/Panel/btnClose", "Root/imgIcon", "Root/imgCoin", "Root/imgCoin/txtCoin",
        "Root/btnCollect"},
       "the gift window"},
      {"ui/Win_SettingWindow",
       {"Root/Panel/btnClose", "Root/Panel/btnSound", "Root/Panel/btnVibrate",
        "Root/Panel/btnSound/Image", "Root/Panel/btnVibrate/Image"},
       "the settings window"},
      {"ui/Win_RateWindow", {"Root/btnYes", "Root/btnNo"}, "the rating prompt"},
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
  // The list lives until the program ends, so callers may keep the reference.
  return contracts;
}

// Built anew on each call, so it follows the rows loaded at that moment. Called before the tables
// are loaded, it yields just the fence contract without paths, which asks no more than that the
// map template exists.
std::vector<ChildContract> TableChildContracts() {
  std::vector<ChildContract> out;
  // The row's name is the template's file name, so renaming a fish in the table means renaming its
  // template too. Two rows with the same name make two contracts, and a fault in their shared
  // template is then reported once for each area.
  for (const auto& entry : RefFish::cacheMap)
    out.push_back({"Prefab/Fish/" + entry.row->Name, kFishCanvas,
                   "the fish of area " + std::to_string(entry.row->AreaID)});
  // All fences go into one contract because they are children of the same map template, which is
  // then loaded once and not once per fence.
  ChildContract fences{"Prefab/Map/Map_1", {}, "the fences of map 101"};
  for (const auto& entry : RefFence::cacheMap) {
    // The paths are looked for in Map_1, so fences of other maps would be reported as missing
    // there.
    if (entry.row->MapID != 101) continue;
    // Each row asks for three nodes: Fence_1 gives "Fence/Fence_1", "Fence/Fence_1/Fobed" and
    // "Fence/Fence_1/Square". A fence missing altogether therefore shows up as three problems.
    fences.childPaths.push_back("Fence/" + entry.row->Name);
    fences.childPaths.push_back("Fence/" + entry.row->Name + "/Fobed");
    fences.childPaths.push_back("Fence/" + entry.row->Name + "/Square");
  }
  out.push_back(std::move(fences));
  return out;
}

// The test in an entry runs when the check calls it, not when the list is built, so the list
// itself may be made before the tables are loaded. The table's name also forms the file named in
// the problem: "map" becomes refdata/map.tsv.
const std::vector<TableContract>& TableContracts() {
  static const std::vector<TableContract> contracts = {
      {"map", "no row for the first map, 101", [] { return RefMap::GetRef(101) != nullptr; }},
  };
  return contracts;
}

// Names are given without folder or extension: "Sale" is looked up as "Sound/Sale". The second
// text only explains the problem to the reader. A sound file that is not listed here is no
// problem; it is still rendered by the check, but nothing demands that it exists.
const std::vector<SoundContract>& SoundContracts() {
  static const std::vector<SoundContract> contracts = {
      {"paopao", "a catch"},          {"EnterBox", "an upgrade, a collection, a gift credited"},
      {"ADBtn", "a gift offered"},    {"Sale", "a fish sold at home"},
      {"GradeUp", "a grade reached"}, {"FenceOpen", "a fence opening"},
      {"Tap", "a button tapped"},     {"Music", "the music of a window"},
  };
  return contracts;
}
