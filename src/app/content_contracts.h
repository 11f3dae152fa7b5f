#pragma once
// The names code quotes and content must provide: templates with their child paths, and table
// rows the game cannot run without. Each part of the game adds its own contracts here.
#include <functional>
#include <string>
#include <vector>

struct ChildContract {
  std::string resource;                 // "Prefab/Boat/Boat_1"
  std::vector<std::string> childPaths;  // "RayPoint", "HomeTip/txtDistance"
  std::string why;                      // who needs it
};

struct TableContract {
  std::string table;  // "map"
  std::string what;   // the problem text when absent
  std::function<bool()> present;
};

const std::vector<ChildContract>& ChildContracts();
// Contracts that follow from table rows (one fish template per fish row, one fence node per
// fence row of the first map); valid once the tables are loaded.
std::vector<ChildContract> TableChildContracts();
const std::vector<TableContract>& TableContracts();

struct SoundContract {
  std::string name;  // under "Sound/": "paopao"
  std::string why;
};
// Every sound the code plays by name.
const std::vector<SoundContract>& SoundContracts();
