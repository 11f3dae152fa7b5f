#include "core/local_asset_mgr.h"

#include <optional>

#include "platform/log/log.h"
#include "platform/resources/resources.h"

std::optional<TextAsset> LocalAssetMgr::LoadText(const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  size_t slash = path.find_last_of('/');
  return TextAsset{slash == std::string::npos ? path : path.substr(slash + 1), std::move(*text)};
}

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const TextAsset*)>& callback) {
  std::string path = std::string(REF_DATA_PATH) + name;
  std::optional<TextAsset> asset = LoadText(path);
  if (!asset) engine::Log::Error("Failed Load_RefData from " + path);
  if (callback) callback(asset ? &*asset : nullptr);
}
