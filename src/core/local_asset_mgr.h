#pragma once
// Resource paths of the game's content and the loaders that report what is missing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "platform/audio/audio.h"
#include "platform/templates/object_template.h"

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  using Template = std::shared_ptr<const engine::ObjectTemplate>;

  // "refdata/" + name; the callback runs before this returns, with nothing when missing.
  void Load_RefData(const std::string& name,
                    const std::function<void(const std::optional<std::string>&)>& callback);
  // "ui/Win_" + name
  Template Load_UI(const std::string& name);
  // "ui/Prefab/" + name
  Template Load_UIPrefab(const std::string& name);
  // "Prefab/" + name
  Template Load_Prefab(const std::string& name);
  // "Sound/" + name
  std::shared_ptr<engine::AudioClip> Load_Music(const std::string& name);

 private:
  static Template LoadTemplate(const std::string& path, const std::string& failText);
};
