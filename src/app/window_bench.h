#pragma once
// tidecatch --bench-window: the busy sea drawn through the real window path, frame after frame
// as fast as the driver goes, with what each frame cost and where the time went.
#include <ostream>

#include "app/options.h"

int RunWindowBench(const Options& options, std::ostream& out, std::ostream& err);
