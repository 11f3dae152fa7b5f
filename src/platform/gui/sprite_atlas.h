#pragma once
// Sprite atlases: content/Atlas/<atlas>/atlas.json lists the atlas's sprites with their pixel
// sizes and, where a picture exists, their place in it:
//
//   { "size": [512, 512], "image": "atlas.png",
//     "sprites": { "iconCoin@2x": { "size": [64, 64], "rect": [0, 0, 64, 64] } } }
//
// Headless runs only need the sizes; a sprite without "rect" covers the whole texture.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace engine {

struct Sprite {
  std::string atlas;
  std::string name;
  Vec2 size;                             // native size in pixels
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, v up
};

using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteAtlas {
 public:
  std::string name;
  std::string image;  // picture file beside atlas.json, if any
  Vec2 size;
  std::map<std::string, SpritePtr> sprites;

  SpritePtr Find(std::string_view spriteName) const;

  // Loads (once) "Atlas/<name>/atlas"; null with a logged error naming the file when missing or
  // damaged.
  static std::shared_ptr<const SpriteAtlas> Load(std::string_view atlasName);
  // Reads an atlas from text; error is set and null returned when it is damaged.
  static std::shared_ptr<SpriteAtlas> Parse(std::string_view text, std::string_view atlasName,
                                            std::string_view fileLabel, std::string& error);
  // "Atlas/<atlas>/<sprite>" to the sprite, or null (no log: callers report in their words).
  static SpritePtr LoadSprite(std::string_view path);
  static void ClearCache();
};

}  // namespace engine
