#pragma once
// The game's progress at the end of a headless run, one "name value" line each, so scripts can
// compare runs and check what a played session changed.
#include <ostream>

void DumpState(std::ostream& out);
