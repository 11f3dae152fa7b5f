#pragma once
// Factories of the drawing backends. Declared here without a single SDL or GL header so game
// and app code can pick a backend while only the backend itself sees the libraries.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace engine {

// Opens an SDL window with an OpenGL 3.3 core context (WebGL 2 in the browser). With neither a
// display nor a chosen video driver it uses SDL's offscreen driver, so the same code draws in
// tests. Null (and a log line) when no window or context can be had.
std::unique_ptr<IWindow> CreateSdlWindow(const WindowConfig& config);

// True when a desktop display (or a video driver chosen through SDL_VIDEODRIVER) is there to show
// a window on; false means CreateSdlWindow would draw offscreen.
bool DisplayAvailable();

// What the window's context is, for messages: "OpenGL 3.3" on the desktop, "WebGL 2" in the
// browser.
const char* GraphicsApiName();

// How the GL renderer smooths the edges of what it draws.
enum class Antialiasing {
  // Multisampling where a GPU does the work; none on a software rasteriser, which pays for
  // every sample on the CPU and could not hold the frame rate with them.
  Automatic,
  Multisample,
  Off,
};

struct RendererConfig {
  Antialiasing antialiasing = Antialiasing::Automatic;
  // Samples a pixel when multisampling (clamped to what the device offers).
  int samples = 4;
};

// "auto", "msaa" or "off"; nothing for any other word.
std::optional<Antialiasing> ParseAntialiasing(std::string_view word);
// True when the driver's device name (GL_RENDERER) is one of the software rasterisers.
bool IsSoftwareRasterizer(std::string_view device);

// A renderer on the window's context; null when the window has none or GL fails to set up.
std::unique_ptr<IRenderer> CreateGlRenderer(IWindow& window, const RendererConfig& config = {});

}  // namespace engine
