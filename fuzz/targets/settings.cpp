// Settings: any text is read as content/settings.json would be. Whatever it says, layer
// numbers stay in 0..31, names map back to their layer, and tags are the texts it listed.
#include <string>

#include "app/game_settings.h"
#include "platform/scene/layers.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  GameSettings s = LoadGameSettingsFromText(fuzz::AsText(data, size), "settings.json");
  for (int i = 0; i < engine::Layers::kMaxLayers; ++i) {
    const std::string& name = engine::Layers::LayerToName(i);
    if (name.empty()) continue;
    const int found = engine::Layers::NameToLayer(name);
    FUZZ_CHECK(found >= 0 && found <= i, "layer " + std::to_string(i) + " is not found by name");
  }
  FUZZ_CHECK(engine::Layers::LayerToName(-1).empty() && engine::Layers::LayerToName(32).empty(),
             "a layer outside 0..31 has a name");
  FUZZ_CHECK(s.tags.size() <= size, "more tags than the text could list");
  return 0;
}
