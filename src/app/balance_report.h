#pragma once
// The balance report: the autopilot plays one run per seed and the designers get a plot of gold,
// grade and boat levels over play time, the time to each grade, fence and service, and every
// purchase, in the folder given.
#include <ostream>

struct Options;

int RunBalanceReport(const Options& o, std::ostream& out, std::ostream& err);
