/*
 * Feeds colour-tagged strings and raw UTF-8 bytes to the text parser and compares the resulting
 * spans, stripped text and code points with expected values. Spans are checked in reading order,
 * each with the colour in force where its text stands, starting from the caller's base colour.
 */
#include <gtest/gtest.h>

#include "platform/gui/rich_text.h"

using namespace engine;

TEST(GuiRichText, ColourRunsAreParsedIntoSpans) {
  const Color base{0.1f, 0.2f, 0.3f, 1};
  const Color red{1, 0, 0, 1}, green{43 / 255.0f, 208 / 255.0f, 105 / 255.0f, 1};
  struct Case {
    const char* text;
    std::vector<TextSpan> expected;
  };
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"Cost <color=#FF0000>100</color> gold", {{"Cost ", base}, {"100", red}, {" gold", base}}},
      {"<color=#2BD069>+5%</color>", {{"+5%", green}}},
      {"a<color=#FF0000>b<color=#2BD069>c</color>d</color>e",
       {{"a", base}, {"b", red}, {"c", green}, {"d", red}, {"e", base}}},
      {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
      {"<color=\"#FF0000\">q</color>", {{"q", red}}},
      // Not a colour: the tag stays as text.
      {"<color=red>x</color>", {{"<color=red>x", base}}},
      {"a < b", {{"a < b", base}}},
      {"<b>bold</b> <size=30>big</size>", {{"bold big", base}}},
      // A close without an open does not pop the base colour.
      {"x</color>y", {{"xy", base}}},
      {"open <color=#FF0000>never closed", {{"open ", base}, {"never closed", red}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> got = ParseRichText(c.text, base);
    // A fatal check, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.expected[i].text) << c.text;
      EXPECT_EQ(got[i].color, c.expected[i].color) << c.text << " span " << i;
    }
  }
  EXPECT_EQ(StripRichText("Lv <color=#FF0000>5</color> require"), "Lv 5 require");
}

TEST(GuiRichText, Utf8DecodingSurvivesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9"), std::u32string(U"A\u00E9"));
  EXPECT_EQ(DecodeUtf8("\xE6\x97\xA0"), std::u32string(U"\u65E0"));
  // A lead byte with nothing after it still yields one replacement character.
  EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string(U"\uFFFD"));
  EXPECT_EQ(DecodeUtf8("\xFFz"), std::u32string(U"\uFFFDz"));
  // Only the broken lead byte is replaced; the two bytes after it are not swallowed and decode as
  // A and B.
  EXPECT_EQ(DecodeUtf8("\xE6\x41\x42"), std::u32string(U"\uFFFDAB"));
}
