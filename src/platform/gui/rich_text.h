#pragma once
// Rich text: "<color=#RRGGBB>...</color>" (or #RRGGBBAA) runs, nested, plus <b>, <i> and
// <size=N> tags that are taken out of the text. A tag that does not parse stays as text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

struct TextSpan {
  std::string text;
  Color color;
};

// Adjacent pieces of one colour are merged; empty pieces are dropped.
std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor);
std::string StripRichText(std::string_view text);

// Decodes UTF-8; a broken sequence yields U+FFFD and moves on by one byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
