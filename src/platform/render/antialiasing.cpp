/*
 * Turns an antialiasing option word into its setting and recognises software rasterisers by their
 * device name.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/render/backends.h"

namespace engine {

std::optional<Antialiasing> ParseAntialiasing(std::string_view word) {
  // Words match exactly, case included: "MSAA" yields nothing.
  if (word == "auto") return Antialiasing::Automatic;
  if (word == "msaa") return Antialiasing::Multisample;
  if (word == "off") return Antialiasing::Off;
  return std::nullopt;
}

bool IsSoftwareRasterizer(std::string_view device) {
  std::string lower(device);
  // The names below are lower case, so the copy is too. The unsigned char parameter matters
  // because std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, Windows' fallback adapter.
  constexpr std::array<std::string_view, 6> kNames = {"llvmpipe",    "softpipe",
                                                      "swrast",      "software rasterizer",
                                                      "swiftshader", "basic render driver"};
  // A name may sit anywhere in the device string: "Google SwiftShader" matches "swiftshader".
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace engine
