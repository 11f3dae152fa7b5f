/*
 * Cuts, compares and converts the text of table cells without throwing on bad input: a failed
 * conversion is an empty optional, which the caller must test. The number parsers share one strict
 * path that trims, drops a plus sign and demands that the whole text be used. Trim and Split
 * return views into the caller's text, so that text must outlive them.
 */
#include "tables/text_util.h"

#include <charconv>
#include <cmath>

#include "tables/data_types.h"

namespace table_text {
namespace {
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
// from_chars refuses a leading '+', which the table editors may well write.
std::string_view DropPlus(std::string_view text) {
  // A second sign keeps the plus in place, so "+-5" is refused instead of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  return text;
}
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = DropPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: ec catches overflow, such as 2147483648 for int32_t, and the end
  // pointer catches trailing text, as in "12abc".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::string_view Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

// Gives at least one piece: empty text yields one empty piece, and a separator at the end adds an
// empty last one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        auto n = ParseInt32(pattern.substr(i + 1, close - i - 1));
        // A placeholder that is no number or has no argument is copied as it stands: with two
        // arguments "{1}" is replaced but "{2}" stays. Inserted text is not scanned again, so
        // braces inside an argument are harmless.
        if (n && *n >= 0 && static_cast<size_t>(*n) < args.size()) {
          out += args[static_cast<size_t>(*n)];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  return ParseWhole<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
  return ParseWhole<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  auto value = ParseWhole<float>(text);
  // "inf" and "nan" are no numbers a table means.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (enum_detail::EqualsIgnoreCase(text, "true")) return true;
  if (enum_detail::EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace table_text
