#pragma once
// Small text helpers shared by the table code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table_text {
// Trims space, TAB, CR, LF, vertical tab and form feed at both ends.
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
// Every piece, empty ones included ("a\t\tb" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ToLower(std::string_view text);
// Replaces {0}, {1}, ... with the arguments.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

// Cell conversions: the whole text must be the number (surrounding white space allowed).
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "True" or "False", letter case ignored.
std::optional<bool> ParseBool(std::string_view text);
}  // namespace table_text
