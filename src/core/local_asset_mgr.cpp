/*
 * Builds content paths from short names and loads what is there. The template loaders share
 * LoadTemplate and differ only in path prefix and log text. Failures are logged with the path
 * tried and come back as null, except that LoadText says nothing and leaves the report to its
 * caller.
 */
#include "core/local_asset_mgr.h"

#include <optional>

#include "platform/log/log.h"
#include "platform/resources/resources.h"

std::optional<TextAsset> LocalAssetMgr::LoadText(const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  size_t slash = path.find_last_of('/');
  // The name is what follows the last slash: "refdata/units" gives "units", and a path without a
  // slash is its own name.
  return TextAsset{slash == std::string::npos ? path : path.substr(slash + 1), std::move(*text)};
}

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const TextAsset*)>& callback) {
  std::string path = std::string(REF_DATA_PATH) + name;
  std::optional<TextAsset> asset = LoadText(path);
  if (!asset) engine::Log::Error("Failed Load_RefData from " + path);
  // The pointer leads to the local asset, which is gone once this method returns, so a callback
  // must copy whatever it wants to keep.
  if (callback) callback(asset ? &*asset : nullptr);
}

LocalAssetMgr::Template LocalAssetMgr::LoadTemplate(const std::string& path,
                                                    const std::string& failText) {
  engine::TemplateResult r = engine::TemplateLibrary::Load(path);
  // Resolve tells a damaged template from a missing one: a missing one gets only the second log
  // line.
  if (!r.value) {
    // A template that exists but is damaged says why before the loader's own line.
    if (engine::Resources::Resolve(path)) engine::Log::Error(r.error);
    engine::Log::Error(failText + path);
  }
  // Still null after a failure, so callers of the template loaders must check it.
  return r.value;
}

LocalAssetMgr::Template LocalAssetMgr::Load_UI(const std::string& name) {
  return LoadTemplate("ui/Win_" + name, "Failed UIPrb_Local from ");
}

LocalAssetMgr::Template LocalAssetMgr::Load_UIPrefab(const std::string& name) {
  return LoadTemplate("ui/Prefab/" + name, "Failed Load_UIPrefab from ");
}

LocalAssetMgr::Template LocalAssetMgr::Load_Prefab(const std::string& name) {
  return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
  std::string path = "Sound/" + name;
  auto clip = engine::AudioClips::Load(path);
  // The log line does not stop the caller, who gets the null clip and has to handle it.
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}

engine::SpritePtr LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name) {
  std::string path = "Atlas/" + pack + "/" + name;
  engine::SpritePtr sprite = engine::SpriteAtlas::LoadSprite(path);
  if (!sprite) engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
  return sprite;
}

LocalAssetMgr::Template LocalAssetMgr::Load_Asset(const std::string& path) {
  return LoadTemplate(path, "Failed Load_Asset from ");
}
