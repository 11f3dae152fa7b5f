/*
 * Loads the content under the current root and gathers what is wrong instead of stopping at the
 * first problem. Template, material and model files come first, then the child paths the code
 * quotes, then the tables, and last the checks that read table rows, so the order of the passes
 * matters. Every pass appends to the same list, and an empty list means that nothing was found.
 */
#include "app/content_check.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/content_contracts.h"
#include "app/content_sprites.h"
#include "platform/audio/synth.h"
#include "platform/log/log.h"
#include "platform/render/material_file.h"
#include "platform/render/model_file.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"
#include "tables/ref_data_mgr.h"
#include "tables/ref_fish.h"

namespace fs = std::filesystem;

namespace {

// Every JSON file under a content folder is a template (or, under "Materials", a material and
// under "Models" a model).
void CheckTemplatesUnder(const std::string& folder, std::vector<ContentProblem>& out) {
  // An absent folder is not a problem in itself; templates the code needs from it are missed later
  // by the child path checks.
  fs::path root = fs::path(engine::Resources::Root()) / folder;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Builds the name the loaders take: the path below the root, with forward slashes and no
    // extension, such as "Prefab/Boat/Boat_1" for Prefab/Boat/Boat_1.json.
    fs::path rel = fs::relative(entry.path(), engine::Resources::Root(), ec);
    std::string resource = (rel.parent_path() / rel.stem()).generic_string();
    // Materials and models have their own formats and loaders, so both branches must leave the
    // loop before the template load, which would take them for templates.
    if (folder == "Materials") {
      engine::MaterialResult m = engine::LoadMaterialResource(resource);
      if (!m.value) out.push_back({entry.path().string(), m.error});
      continue;
    }
    if (folder == "Models") {
      engine::ModelResult m = engine::LoadModelResource(resource);
      if (!m.mesh) out.push_back({entry.path().string(), m.error});
      continue;
    }
    engine::TemplateResult r = engine::TemplateLibrary::Load(resource);
    if (!r.value) out.push_back({entry.path().string(), r.error});
  }
}

// Follows a slash-separated path down the "children" arrays, matching names exactly. For
// "Root/btnYes" the first step ends at 4 and the next starts at 5; after it the start is 12, past
// the size of 11, and the walk ends. Empty steps are skipped, so an empty path gives the node
// itself. Among siblings of the same name only the first is searched. The result points into the
// given JSON and lives no longer than it.
const engine::Json* FindChild(const engine::Json& node, const std::string& path) {
  const engine::Json* cur = &node;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string step = path.substr(start, end - start);
    start = end + 1;
    if (step.empty()) continue;
    const engine::Json* next = nullptr;
    if (cur->contains("children"))
      for (const engine::Json& c : (*cur)["children"])
        if (c.value("name", std::string()) == step) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    cur = next;
  }
  return cur;
}

void CheckChildren(const std::vector<ChildContract>& contracts, std::vector<ContentProblem>& out) {
  for (const ChildContract& c : contracts) {
    auto file = engine::Resources::Resolve(c.resource).value_or(c.resource);
    engine::TemplateResult r = engine::TemplateLibrary::Load(c.resource);
    if (!r.value) {
      // The template pass walks the files on disk and cannot notice one that is absent, so that
      // case is reported here.
      if (!engine::Resources::Resolve(c.resource))
        out.push_back({file, "missing template " + c.resource + " (" + c.why + ")"});
      continue;  // a broken template is reported with the templates
    }
    // A contract without paths asks only that its template is there.
    for (const std::string& path : c.childPaths)
      if (!FindChild(r.value->root, path))
        out.push_back({file, "missing child \"" + path + "\" (" + c.why + ")"});
  }
}

// Every fishing area names a row of the fish table.
void CheckAreaKeys(std::vector<ContentProblem>& out) {
  const std::string resource = "Prefab/Area/Area_1";
  engine::TemplateResult r = engine::TemplateLibrary::Load(resource);
  // Silent when the template cannot be loaded, since the earlier passes have reported that.
  if (!r.value || !r.value->root.contains("children")) return;
  auto file = engine::Resources::Resolve(resource).value_or(resource);
  for (const engine::Json& child : r.value->root["children"]) {
    if (!child.contains("components")) continue;
    for (const engine::Json& c : child["components"]) {
      if (c.value("type", std::string()) != "FishAreaProxy") continue;
      // An area without the field is checked as if it named 101.
      int id = c.value("fishAreaID", 101);
      if (!RefFish::cacheMap.Find(id))
        out.push_back({file, "area \"" + child.value("name", std::string()) + "\": fishAreaID " +
                                 std::to_string(id) + " is not a key of the fish table"});
    }
  }
}

// Every recipe under Sound renders, and every sound the code plays is there.
void CheckSounds(std::vector<ContentProblem>& out) {
  fs::path root = fs::path(engine::Resources::Root()) / "Sound";
  std::error_code ec;
  if (fs::is_directory(root, ec))
    for (const auto& entry : fs::directory_iterator(root, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The rendered sound is thrown away; only the error counts. This folder is read flat,
      // without subfolders, unlike the template folders.
      engine::SynthResult made = engine::SynthesizeWav(text, 8000);
      if (!made.error.empty()) out.push_back({entry.path().string(), made.error});
    }
  // The other direction: names the code plays that have no file. The path reported is where the
  // recipe would belong.
  for (const SoundContract& c : SoundContracts())
    if (!engine::Resources::Resolve("Sound/" + c.name))
      out.push_back({(root / (c.name + ".json")).string(), "missing sound (" + c.why + ")"});
}

}  // namespace

std::vector<ContentProblem> CheckContent() {
  std::vector<ContentProblem> problems;
  engine::LogCapture quiet;
  CheckTemplatesUnder("Prefab", problems);
  CheckTemplatesUnder("ui", problems);
  CheckTemplatesUnder("Materials", problems);
  CheckTemplatesUnder("Models", problems);

  CheckChildren(ChildContracts(), problems);

  // Cleared first, so that rows loaded earlier in the process cannot hide a table that no longer
  // loads.
  RefDataMgr::ClearAll();
  RefDataMgr::Instance().InitBasic();
  // The table load returns nothing to test here, so its errors are picked out of the captured log.
  // The capture must therefore exist before the tables are loaded.
  for (const engine::LogLine& l : quiet.Lines())
    if (l.level == engine::LogLevel::Error)
      problems.push_back({engine::Resources::Root() + "/refdata", l.text});
  // Must follow the table load, because these contracts are built from the rows; with empty tables
  // there would be almost nothing to check.
  CheckChildren(TableChildContracts(), problems);
  CheckAreaKeys(problems);
  CheckSprites(problems);
  CheckSounds(problems);
  for (const TableContract& t : TableContracts())
    if (!t.present())
      problems.push_back({engine::Resources::Root() + "/refdata/" + t.table + ".tsv", t.what});
  return problems;
}
