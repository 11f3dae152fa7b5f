/*
 * Turns the settings resource into a GameSettings and fills the process-wide layer registry on the
 * way. A missing or unparsable file gives default settings, while a bad entry in the layers, ad
 * ids or tags is logged and skipped so the rest still loads.
 */
#include "app/game_settings.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/layers.h"

GameSettings LoadGameSettings() {
  // The resolved path is used in messages; the text itself is loaded by resource name.
  const std::string file = engine::Resources::Resolve("settings").value_or("settings.json");
  auto text = engine::Resources::LoadText("settings");
  if (!text) {
    engine::Layers::Reset();
    engine::Log::Error("Settings missing: " + file + "; only the Default layer exists");
    return GameSettings{};
  }
  return LoadGameSettingsFromText(*text, file);
}

GameSettings LoadGameSettingsFromText(std::string_view text, const std::string& file) {
  GameSettings s;
  // Clears layers defined by an earlier load, before any early return can leave them in place.
  engine::Layers::Reset();
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Error(file + ": not valid JSON; only the Default layer exists");
    return s;
  }
  if (j.contains("layers")) {
    if (!j["layers"].is_object()) {
      engine::Log::Error(file + ": /layers: expected an object of layer names and numbers");
    } else {
      for (auto& [name, index] : j["layers"].items()) {
        // A layer numbered 31 is accepted; 32 or "3" in quotes is logged and skipped, and the loop
        // goes on.
        if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() > 31) {
          engine::Log::Error(file + ": /layers/" + name + ": expected a layer number from 0 to 31");
          continue;
        }
        engine::Layers::Define(index.get<int>(), name);
      }
    }
  }
  s.physics = engine::LoadPhysicsSettings(j, file);
  if (j.contains("ads")) {
    s.ads = engine::LoadLocalAdSettings(j["ads"], file);
    if (j["ads"].is_object()) {
      // Each key is paired with a pointer into s, so writing through field sets the result. An
      // absent key keeps its default silently; a wrong type keeps it with an error.
      for (auto [key, field] :
           {std::pair{"rewardId", &s.rewardId}, std::pair{"bannerId", &s.bannerId},
            std::pair{"interId", &s.interId}}) {
        if (!j["ads"].contains(key)) continue;
        if (j["ads"][key].is_string())
          *field = j["ads"][key].get<std::string>();
        else
          engine::Log::Error(file + ": /ads/" + key + ": expected an ad unit name; keeping " +
                             *field);
      }
    }
  }
  if (j.contains("tags")) {
    if (!j["tags"].is_array()) {
      engine::Log::Error(file + ": /tags: expected a list of names");
    } else {
      for (size_t i = 0; i < j["tags"].size(); ++i) {
        // Dropped entries close up: ["a", 5, "b"] yields tags a and b, with the error naming
        // /tags/1.
        if (j["tags"][i].is_string())
          s.tags.push_back(j["tags"][i].get<std::string>());
        else
          engine::Log::Error(file + ": /tags/" + std::to_string(i) + ": expected a name");
      }
    }
  }
  return s;
}
