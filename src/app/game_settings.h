#pragma once
// content/settings.json: the layers and tags the content uses, and service settings.
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/services/local_ad_network.h"

struct GameSettings {
  std::vector<std::string> tags;
  // Layers again (for the physics world), pairs that do not collide, gravity.
  engine::PhysicsSettings physics;
  // The local ad network and the game's ad unit identifiers.
  engine::LocalAdSettings ads;
  std::string rewardId = "local-rewarded";
  std::string bannerId = "local-banner";
  std::string interId = "local-interstitial";
};

// Reads the settings and defines the engine's layers. Problems are logged with the file and the
// JSON path; what is wrong is skipped and the rest still applies.
GameSettings LoadGameSettings();
// The same from settings text already read; fileLabel names it in the messages.
GameSettings LoadGameSettingsFromText(std::string_view text, const std::string& fileLabel);
