/*
 * Draws random numbers, parses colours and does small vector geometry, keeping no state of its own
 * between calls. Colour text goes through ParseHtmlColor, which returns no value for text it
 * cannot read; HexToColor turns that into a log line and a fallback colour. Angles are in degrees
 * at the interface and in radians inside the trigonometry.
 */
#include "core/tool_mgr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/float_to_int.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/node.h"

int ToolMgr::Range(int min, int max) {
  return engine::Random::Range(min, max);
}

int ToolMgr::RangeWithMax(int min, int max) {
  // max + 1 does not exist for the largest int; there the top value is simply never drawn.
  if (max == std::numeric_limits<int>::max()) return engine::Random::Range(min, max);
  // Range leaves out its upper end, so (1, 3) is passed on as [1, 4) and can give 1, 2 or 3.
  return engine::Random::Range(min, max + 1);
}

bool ToolMgr::RangeTrueOrFalse() {
  return engine::Random::Value() >= 0.5f;
}

int ToolMgr::Lerp(int a, int b, float t) {
  // The ends are returned as they are, because a trip through float would round large ints.
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  // The difference is taken in 64 bits since b - a can overflow an int. For a = 10, b = 5, t = 0.5
  // the span is -5, the sum 7.5 and the result 7.
  const float span = static_cast<float>(static_cast<int64_t>(b) - a);
  return TruncToInt32(static_cast<float>(a) + span * t);
}

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

engine::Color FromBytes(int r, int g, int b, int a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    std::string_view digits = text.substr(1);
    std::array<int, 8> d{};
    // Checking the length first keeps the loop below within the eight slots of d; a lone "#" also
    // ends here.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
      return std::nullopt;
    for (size_t i = 0; i < digits.size(); ++i) {
      auto v = HexDigit(digits[i]);
      if (!v) return std::nullopt;
      d[i] = *v;
    }
    if (digits.size() <= 4) {
      // The short forms repeat each digit: #F80 is #FF8800.
      const int a = digits.size() == 4 ? d[3] * 17 : 255;
      // Times 17 is 16 * d + d, so the digit 8 becomes 0x88, which is 136.
      return FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, a);
    }
    const int a = digits.size() == 8 ? d[6] * 16 + d[7] : 255;
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128. Without an alpha pair the colour is
    // opaque.
    return FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
  }
  std::string lower(text);
  // Names match in any letter case. std::tolower is undefined for negative values, hence the
  // unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& c : kNamedColors) {
    if (c.name == lower)
      return FromBytes((c.rgb >> 16) & 0xFF, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF, 255);
  }
  return std::nullopt;
}

}  // namespace

engine::Color ToolMgr::HexToColor(const std::string& hex) {
  if (auto c = ParseHtmlColor(hex)) return *c;
  engine::Log::Error("Hex " + hex + " To Color Failed!");
  return {0, 0, 0, 0};
}

engine::Vec2 ToolMgr::GetCirclePoint(float m_Radius) {
  // With a uniform distance, half of the points fall within half the radius, which is only a
  // quarter of the area.
  const float d = engine::Random::Range(0.0f, m_Radius);
  const float a = engine::Random::Range(0.0f, 1.0f) * 2.0f * engine::kPi;
  return {d * std::cos(a), d * std::sin(a)};
}

engine::Vec2 ToolMgr::ScreenToUI(engine::Vec2 screenPos, const engine::Node& space) {
  const engine::Vec3 local = space.InverseTransformPoint({screenPos.x, screenPos.y, 0.0f});
  return {local.x, local.y};
}

float ToolMgr::SignedAngleBetween(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n) {
  float angle = engine::Angle(a, b);
  // The side of n on which the cross product lies gives the sign. A quarter turn against n becomes
  // -90 and then 270.
  if (engine::Dot(n, engine::Cross(a, b)) < 0.0f) angle = -angle;
  if (angle <= 0.0f) angle += 360.0f;
  return angle;
}

engine::Vec3 ToolMgr::GetRotPos(engine::Vec3 pos1, engine::Vec3 centerPos, float angle,
                                bool yAxis) {
  const float a = angle * engine::kPi / 180.0f;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const engine::Vec3 d = pos1 - centerPos;
  // The turn carries x towards z: an offset of (1, 0, 0) turned by 90 degrees ends at about (0, 0,
  // 1). In the other plane it ends at about (0, 1, 0).
  if (yAxis) return {centerPos.x + d.x * c - d.z * s, centerPos.y, centerPos.z + d.x * s + d.z * c};
  return {centerPos.x + d.x * c - d.y * s, centerPos.y + d.x * s + d.y * c, centerPos.z};
}
