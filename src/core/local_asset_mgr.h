#pragma once
// Resource access for game code: every loader builds the path under the content root that
// its kind of resource lives at, and reports a missing resource with the path it tried.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "platform/audio/audio.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/templates/object_template.h"

// A text resource as loaded: its name (the last part of its path) and its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  using Template = std::shared_ptr<const engine::ObjectTemplate>;
  static constexpr const char* REF_DATA_PATH = "refdata/";

  // Loads "refdata/" + name and hands it to callback before returning; a missing resource is
  // logged and handed over as null.
  void Load_RefData(const std::string& name, const std::function<void(const TextAsset*)>& callback);
  // "ui/Win_" + name
  Template Load_UI(const std::string& name);
  // "ui/Prefab/" + name
  Template Load_UIPrefab(const std::string& name);
  // "Prefab/" + name
  Template Load_Prefab(const std::string& name);
  // "Atlas/{0}/{1}" with the atlas (pack) and the sprite name
  engine::SpritePtr Load_UISprite(const std::string& pack, const std::string& name);
  // An object template at any path under the content root
  Template Load_Asset(const std::string& path);
  // "Sound/" + name
  std::shared_ptr<engine::AudioClip> Load_Music(const std::string& name);

  // A text resource at a path under the content root, or nothing (no message).
  static std::optional<TextAsset> LoadText(const std::string& path);

 private:
  static Template LoadTemplate(const std::string& path, const std::string& failText);
};
