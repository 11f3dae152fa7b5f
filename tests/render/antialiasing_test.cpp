/*
 * Checks two small text look-ups: the antialiasing words accepted on the command line, and whether
 * a graphics device name means rendering on the CPU.
 */
#include <gtest/gtest.h>

#include "platform/render/backends.h"

using namespace engine;

TEST(Antialiasing, WordsOfTheCommandLine) {
  EXPECT_EQ(ParseAntialiasing("auto"), Antialiasing::Automatic);
  EXPECT_EQ(ParseAntialiasing("msaa"), Antialiasing::Multisample);
  EXPECT_EQ(ParseAntialiasing("off"), Antialiasing::Off);
  // The match is exact: other case or a trailing space gives an empty optional, not a default.
  for (const char* bad : {"", "Auto", "4x", "on", "msaa "})
    EXPECT_FALSE(ParseAntialiasing(bad).has_value()) << "'" << bad << "'";
}

// Device names as drivers report them (GL_RENDERER).
TEST(Antialiasing, SoftwareRasterisersAreKnownByTheirDeviceNames) {
  struct Case {
    const char* device;
    bool software;
  };
  // The Radeon name contains LLVM too, so that word alone must not count as software; an empty
  // name counts as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Apple M1", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.device), c.software) << c.device;
}
