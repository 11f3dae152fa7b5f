/*
 * Loads pictures by resource path and keeps one shared texture for each path. The cache slot is
 * made before the file is read and stays null until decoding succeeds, so a later call returns the
 * earlier result, good or bad, without touching the disk.
 */
#include "platform/render/image_file.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const Texture>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const Texture>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const Texture> LoadTextureResource(const std::string& path) {
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  // A failure is remembered too: the interface asks for the same picture every frame.
  std::shared_ptr<const Texture>& slot = Cache()[path];
  std::optional<std::string> file = Resources::Resolve(path);
  if (!file) {
    Log::Error("Picture '" + path + "': no file under " + Resources::Root());
    return slot;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  RgbaImage image;
  std::string error;
  // A file that did not open is caught before decoding, which leaves error empty and gives "read
  // failed" in the log.
  if (!in || !DecodePng(bytes.str(), image, error)) {
    Log::Error("Picture " + *file + ": cannot be read (" + (error.empty() ? "read failed" : error) +
               ")");
    return slot;
  }
  // Pictures are sprite atlases, drawn at every size.
  auto texture = std::make_shared<Texture>(std::move(image), true);
  texture->mipmaps = true;
  slot = std::move(texture);
  return slot;
}

// Textures still held elsewhere live on; the next load of a path reads its file again, even one
// that failed before.
void ClearTextureCache() {
  Cache().clear();
}

}  // namespace engine
