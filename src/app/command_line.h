#pragma once
#include <ostream>
#include <string>
#include <vector>

// Parses the arguments (without the program name) and runs what they ask; returns the exit code.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
