#pragma once
// The art stage: one object template alone on a calm sea, under the game's sun and seen from
// the game camera's angle (closer with --zoom), with nothing else of the game around it. For
// looking at models, their animations and effects, and for the contact sheet of the art.
#include <ostream>

#include "app/options.h"

// With --screenshot: renders the frames asked and writes the last one; otherwise a window that
// plays until it is closed (or for the frames asked). 2 when the template does not load.
int RunArtStage(const Options& options, std::ostream& out, std::ostream& err);
