#pragma once
// The game in a window: the play loop on the wall clock, and the screenshot tool on the same
// window and renderer with a fixed frame time.
#include <ostream>

#include "app/options.h"

// Plays until the window is closed (or for the frames asked). 1 with a message when no window
// or renderer can be had.
int RunWindow(const Options& options, std::ostream& err);
// Renders the frames asked and writes the last one as a PNG.
int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err);
