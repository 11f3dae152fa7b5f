/*
 * Checks sprite references by gathering them from three places: image components in the JSON
 * templates, a fixed list of names used by code, and the icon column of four tables. These
 * references all go through one lookup, which appends a problem when the atlas or the sprite in it
 * cannot be found. Atlas descriptions are parsed separately first, so a damaged one is reported
 * with its parse error. Nothing stops at the first problem; the caller's list just grows.
 */
#include "app/content_sprites.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gui/sprite_atlas.h"
#include "platform/resources/resources.h"
#include "platform/templates/field_parse.h"
#include "tables/ref_boat_data.h"
#include "tables/ref_bot_data.h"
#include "tables/ref_extra_data.h"
#include "tables/ref_fish_farm_data.h"

namespace fs = std::filesystem;

namespace {

// Sprites the code sets by name, all in the atlas "UI": the currency icons, the upgrade button
// states and the settings toggles.
const char* const kCodeSprites[] = {"iconCoin@2x",      "CoinFish@2x",  "coinDiamond@2x",
                                    "btnUpgrade@2x 1",  "btnUnable@2x", "UI_btn_sound_on",
                                    "UI_btn_sound_off", "virateOn",     "virateOff"};

// The file reported is the one that names the sprite, such as a template or table, so a missing
// atlas gives one problem per reference to it.
void Need(const std::string& atlas, const std::string& sprite, const std::string& file,
          const std::string& who, std::vector<ContentProblem>& out) {
  auto a = engine::SpriteAtlas::Load(atlas);
  if (!a) {
    out.push_back(
        {file, "no atlas \"" + atlas + "\" for the sprite \"" + sprite + "\" (" + who + ")"});
  } else if (!a->Find(sprite)) {
    out.push_back(
        {file, "no sprite \"" + sprite + "\" in the atlas \"" + atlas + "\" (" + who + ")"});
  }
}

// Walks the template tree depth first. Images with a missing or empty sprite are skipped, while
// one without an atlas is looked up under an empty atlas name.
void ImagesIn(const engine::Json& node, const std::string& file, std::vector<ContentProblem>& out) {
  if (node.contains("components"))
    for (const engine::Json& c : node["components"])
      if (c.is_object() && c.value("type", std::string()) == "Image" && c.contains("sprite") &&
          c["sprite"].is_string() && !c["sprite"].get<std::string>().empty())
        Need(c.value("atlas", std::string()), c["sprite"].get<std::string>(), file,
             "image \"" + node.value("name", std::string()) + "\"", out);
  if (node.contains("children") && node["children"].is_array())
    for (const engine::Json& child : node["children"]) ImagesIn(child, file, out);
}

template <class Table>
void TableIcons(const Table& table, const std::string& name, std::vector<ContentProblem>& out) {
  // This path is only text for the report; the rows come from the table already in memory.
  std::string file = engine::Resources::Root() + "/refdata/" + name + ".tsv";
  for (const auto& e : table)
    if (!e.row->IconStr.empty())
      Need("UI", e.row->IconStr, file, "IconStr of row " + std::to_string(e.key), out);
}

}  // namespace

void CheckSprites(std::vector<ContentProblem>& out) {
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  fs::path root(engine::Resources::Root());
  // Every atlas description parses (a damaged one is reported with its own words).
  for (const auto& dir : fs::directory_iterator(root / "Atlas", ec))
    if (dir.is_directory() && fs::exists(dir.path() / "atlas.json", ec)) {
      std::ifstream in(dir.path() / "atlas.json");
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string error;
      std::string label = (dir.path() / "atlas.json").string();
      // The folder name serves as the atlas name, so Atlas/UI/atlas.json is parsed as "UI".
      if (!engine::SpriteAtlas::Parse(text, dir.path().filename().string(), label, error))
        out.push_back({label, error});
    }
  for (const char* folder : {"ui", "Prefab"})
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // The false turns off parse exceptions; broken JSON comes back as a discarded value.
      engine::Json j = engine::Json::parse(in, nullptr, false);
      if (!j.is_discarded()) ImagesIn(j, entry.path().string(), out);  // damage reported elsewhere
    }
  for (const char* sprite : kCodeSprites)
    Need("UI", sprite, (root / "Atlas/UI/atlas.json").string(), "named by the code", out);
  TableIcons(RefBoatData::cacheMap, "boatdata", out);
  TableIcons(RefBotData::cacheMap, "botdata", out);
  TableIcons(RefExtraData::cacheMap, "extradata", out);
  TableIcons(RefFishFarmData::cacheMap, "fishfarmdata", out);
}
