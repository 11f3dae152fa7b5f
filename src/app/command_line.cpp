#include "app/command_line.h"

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  (void)args;
  (void)err;
  out << "tidecatch\n";
  return 0;
}
