/*
 * Builds sprite atlases from JSON text and keeps them in a process-wide cache by name. LoadSprite
 * splits a path into atlas and sprite names, Load returns the cached atlas or has Parse build one
 * from the resource file, and Find picks the sprite. Failures come back as null: Parse fills in an
 * error text and Load logs it, while a path of the wrong form or an unknown sprite name yields
 * null without a log entry here.
 */
#include "platform/gui/sprite_atlas.h"

#include <unordered_map>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/templates/field_parse.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> cache;
  return cache;
}

bool ReadPair(const Json& j, Vec2& out) {
  // Zero passes here, which is why Parse tests the atlas size again before dividing by it.
  return FieldParser<Vec2>::Parse(j, out).empty() && out.x >= 0 && out.y >= 0;
}

}  // namespace

SpritePtr SpriteAtlas::Find(std::string_view spriteName) const {
  auto it = sprites.find(std::string(spriteName));
  return it == sprites.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string_view atlasName,
                                                std::string_view fileLabel, std::string& error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    error = std::string(fileLabel) + ": " + where + ": " + what;
    return nullptr;
  };
  // With exceptions turned off, a syntax error gives a discarded value, which the next line tests.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("/", "not valid JSON");
  if (!j.is_object()) return fail("/", "expected an object");
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name = std::string(atlasName);
  if (j.contains("size") && !ReadPair(j["size"], atlas->size))
    return fail("/size", "expected [width, height]");
  if (j.contains("image")) {
    if (!j["image"].is_string()) return fail("/image", "expected a file name");
    atlas->image = j["image"].get<std::string>();
  }
  if (!j.contains("sprites") || !j["sprites"].is_object())
    return fail("/sprites", "expected an object of sprites");
  for (auto& [name, s] : j["sprites"].items()) {
    std::string where = "/sprites/" + name;
    if (!s.is_object()) return fail(where, "expected an object");
    Sprite sprite;
    sprite.atlas = atlas->name;
    sprite.name = name;
    if (!s.contains("size") || !ReadPair(s["size"], sprite.size))
      return fail(where + "/size", "expected [width, height] in pixels");
    if (s.contains("rect")) {
      const Json& r = s["rect"];
      if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() ||
          !r[2].is_number() || !r[3].is_number())
        return fail(where + "/rect", "expected [x, y, width, height]");
      if (atlas->size.x <= 0 || atlas->size.y <= 0)
        return fail(where + "/rect", "a rect needs the atlas's size");
      float x = r[0].get<float>(), y = r[1].get<float>();
      float w = r[2].get<float>(), h = r[3].get<float>();
      // Rects are written with y down from the top of the picture, as image editors show it.
      sprite.u0 = x / atlas->size.x;
      sprite.u1 = (x + w) / atlas->size.x;
      // Turning y over swaps top and bottom: in an atlas 256 high, a rect with y 0 and height 64
      // gets v1 = 1 and v0 = 0.75.
      sprite.v1 = 1 - y / atlas->size.y;
      sprite.v0 = 1 - (y + h) / atlas->size.y;
    }
    atlas->sprites[name] = std::make_shared<const Sprite>(std::move(sprite));
  }
  return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(std::string_view atlasName) {
  std::string key(atlasName);
  // A cached null counts as a hit, so an atlas that failed is neither read nor logged again until
  // ClearCache.
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  std::string path = "Atlas/" + key + "/atlas";
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Error("Sprite atlas '" + key + "': no file at " + path);
    Cache()[key] = nullptr;
    return nullptr;
  }
  std::string error;
  auto atlas = Parse(*text, key, Resources::Resolve(path).value_or(path), error);
  if (!atlas) Log::Error("Sprite atlas '" + key + "': " + error);
  Cache()[key] = atlas;
  return atlas;
}

SpritePtr SpriteAtlas::LoadSprite(std::string_view path) {
  if (!path.starts_with("Atlas/")) return nullptr;
  std::string_view rest = path.substr(6);
  size_t slash = rest.find('/');
  // Both names must be non-empty, and only the first slash splits: Atlas/ui/icons/close asks atlas
  // ui for the sprite icons/close.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size()) return nullptr;
  auto atlas = Load(rest.substr(0, slash));
  return atlas ? atlas->Find(rest.substr(slash + 1)) : nullptr;
}

void SpriteAtlas::ClearCache() {
  // Atlases already handed out stay alive through their shared pointers; the next Load of a name
  // reads its file again.
  Cache().clear();
}

}  // namespace engine
