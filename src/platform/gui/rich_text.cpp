/*
 * Splits marked-up text into runs of one colour and decodes UTF-8 into code points. ParseRichText
 * walks the bytes, asks ReadTag at each '<' and keeps open colours on a stack whose top colours
 * the text being gathered. StripRichText runs the same parser and joins the runs, so both agree on
 * what counts as a tag.
 */
#include "platform/gui/rich_text.h"

#include <vector>

#include "platform/templates/field_parse.h"

namespace engine {
namespace {

enum class TagKind { None, ColorOpen, ColorClose, Plain };

// Reads a tag at text[i] ('<'); returns its kind and length, None when it is not a tag we know.
TagKind ReadTag(std::string_view text, size_t i, size_t& length, Color& color) {
  // A stray '<' reaches as far as the next '>', matches no known tag and stays as text. The caller
  // then consumes only that one character, so a real tag after it is still recognised.
  size_t close = text.find('>', i);
  if (close == std::string_view::npos) return TagKind::None;
  std::string_view body = text.substr(i + 1, close - i - 1);
  length = close - i + 1;
  if (body.starts_with("color=")) {
    std::string_view value = body.substr(6);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return ParseHexColor(value, color) ? TagKind::ColorOpen : TagKind::None;
  }
  if (body == "/color") return TagKind::ColorClose;
  if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size")
    return TagKind::Plain;
  if (body.starts_with("size=") && body.size() > 5) {
    for (char c : body.substr(5))
      if ((c < '0' || c > '9') && c != '.') return TagKind::None;
    return TagKind::Plain;
  }
  return TagKind::None;
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor) {
  std::vector<TextSpan> out;
  std::vector<Color> stack{baseColor};
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    // Joins equal neighbours, so closing a colour and reopening the same one with no text between
    // still gives one span.
    if (!out.empty() && out.back().color == stack.back())
      out.back().text += piece;
    else
      out.push_back({piece, stack.back()});
    piece.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t length = 0;
      Color c;
      TagKind kind = ReadTag(text, i, length, c);
      if (kind == TagKind::ColorOpen) {
        flush();
        stack.push_back(c);
        i += length;
        continue;
      }
      if (kind == TagKind::ColorClose) {
        flush();
        // The base colour at the bottom is never popped, so stack.back() stays valid; a surplus
        // closing tag is dropped without effect.
        if (stack.size() > 1) stack.pop_back();
        i += length;
        continue;
      }
      if (kind == TagKind::Plain) {
        i += length;
        continue;
      }
    }
    piece += text[i++];
  }
  flush();
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextSpan& s : ParseRichText(text, Color{})) out += s.text;
  return out;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow, and -1 marks a byte that
    // cannot start a sequence. The bytes C3 A9 give 1, so cp starts as 3 and becomes 3 * 64 + 41 =
    // 233.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine
