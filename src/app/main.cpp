// Entry point. For now only the prefs tool; the game itself is started from here later.
#include <iostream>
#include <string>
#include <vector>

#include "app/prefs_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string dataDir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      dataDir = args[i + 1];
      args.erase(args.begin() + i, args.begin() + i + 2);
      break;
    }
  }
  if (!args.empty() && args[0] == "prefs") {
    args.erase(args.begin());
    return RunPrefsCommand(args, dataDir, std::cout, std::cerr);
  }
  std::cerr << "Usage: tidecatch prefs COMMAND [--data-dir DIR]\n";
  return 2;
}
