#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "core/local_asset_mgr.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/resources/resources.h"

namespace {

// The width and height in a PNG file's header.
bool PngSize(const std::string& file, uint32_t& w, uint32_t& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b) || b[1] != 'P' || b[2] != 'N') return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}

struct ContentRoot {
  std::string previous = engine::Resources::Root();
  ContentRoot() {
    engine::Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
    engine::SpriteAtlas::ClearCache();
  }
  ~ContentRoot() {
    engine::SpriteAtlas::ClearCache();
    engine::Resources::SetRoot(previous);
  }
};

}  // namespace

TEST(UiAtlas, TheSpritesTheGameNamesLoadWithTheirSizesAndPlacesInThePicture) {
  ContentRoot root;
  engine::SpritePtr coin = LocalAssetMgr::Instance().Load_UISprite("UI", "iconCoin@2x");
  ASSERT_NE(coin, nullptr);
  // Drawn large: the top bar and the fish panels show it smaller, from the atlas's mipmaps.
  EXPECT_EQ(coin->size, engine::Vec2(128, 128));
  engine::SpritePtr button = LocalAssetMgr::Instance().Load_UISprite("UI", "btnUpgrade@2x 1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size, engine::Vec2(200, 80));

  auto atlas = engine::SpriteAtlas::Load("UI");
  ASSERT_NE(atlas, nullptr);
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(PngSize(TIDECATCH_SOURCE_DIR "/content/Atlas/UI/" + atlas->image, w, h));
  EXPECT_EQ(engine::Vec2(static_cast<float>(w), static_cast<float>(h)), atlas->size);
  // Every sprite lies inside the picture and none comes within 8 pixels of another's place, so
  // the atlas's smaller copies do not bleed one sprite into the next.
  const float gu = 7.5f / atlas->size.x, gv = 7.5f / atlas->size.y;
  for (const auto& [name, s] : atlas->sprites) {
    EXPECT_TRUE(s->u0 >= 0 && s->u1 <= 1 && s->v0 >= 0 && s->v1 <= 1 && s->u0 < s->u1 &&
                s->v0 < s->v1)
        << name;
    for (const auto& [other, o] : atlas->sprites)
      if (other != name) {
        EXPECT_FALSE(s->u0 < o->u1 + gu && o->u0 < s->u1 + gu && s->v0 < o->v1 + gv &&
                     o->v0 < s->v1 + gv)
            << name << " lies too close to " << other;
      }
  }
}
