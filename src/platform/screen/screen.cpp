/*
 * Holds one size for the whole process. SetSize checks both numbers before storing either, so 0 x
 * 960 changes nothing.
 */
#include "platform/screen/screen.h"

#include <string>

#include "platform/log/log.h"

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() {
  return g_width;
}

int Screen::Height() {
  return g_height;
}

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Screen: refused size " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  g_width = width;
  g_height = height;
}

}  // namespace engine
