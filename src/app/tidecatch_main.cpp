/*
 * Drops the program name and hands the other arguments on with the standard streams.
 */
#include "app/tidecatch_main.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

int TidecatchMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunCommandLine(args, std::cout, std::cerr);
}
