#pragma once
// Resource access for game code: every loader builds the path under the content root that
// its kind of resource lives at, and reports a missing resource with the path it tried.
// Text resources come first (the reference tables); templates, sprites and audio follow.
#include <functional>
#include <optional>
#include <string>

#include "core/singleton.h"

// A text resource as loaded: its name (the last part of its path) and its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr const char* REF_DATA_PATH = "refdata/";

  // Loads "refdata/" + name and hands it to callback before returning; a missing resource is
  // logged and handed over as null.
  void Load_RefData(const std::string& name, const std::function<void(const TextAsset*)>& callback);

  // A text resource at a path under the content root, or nothing (no message).
  static std::optional<TextAsset> LoadText(const std::string& path);
};
