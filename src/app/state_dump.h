#pragma once
// The state of a run as JSON, for scripted play to compare run to run: wallet, grade, the boat's
// place and heading, the cargo, the trailer, the live fish of each area and the fences.
#include <string>

std::string DumpState();
