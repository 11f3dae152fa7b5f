#include "core/local_asset_mgr.h"

#include "platform/log/log.h"
#include "platform/resources/resources.h"

void LocalAssetMgr::Load_RefData(
    const std::string& name, const std::function<void(const std::optional<std::string>&)>& callback) {
  std::string path = "refdata/" + name;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) engine::Log::Error("Failed Load_RefData from " + path);
  if (callback) callback(text);
}

LocalAssetMgr::Template LocalAssetMgr::LoadTemplate(const std::string& path,
                                                    const std::string& failText) {
  engine::TemplateResult r = engine::TemplateLibrary::Load(path);
  if (!r.value) {
    // A template that exists but is damaged says why before the loader's own line.
    if (engine::Resources::Resolve(path)) engine::Log::Error(r.error);
    engine::Log::Error(failText + path);
  }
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
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}
