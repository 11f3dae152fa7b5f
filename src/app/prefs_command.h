#pragma once
// "tidecatch prefs": looks at and edits the saved progress in a data folder.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// args are the words after "prefs" (--data-dir already taken out); an empty dataDir means the
// default data folder. Returns the exit code: 0 done, 1 the key is unknown or absent or the store
// cannot be used, 2 wrong use or a value that does not fit its key (nothing is written then).
// A writeLog path gets every write noted (see WriteLogStore); one that cannot be opened is an
// error and nothing is done.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err, const std::string& writeLog = "");

struct PrefsContext {
  std::string dataDir;   // empty: the default data folder
  std::string writeLog;  // empty: no log of writes
  // delete-all: confirmed on the command line; without it the command asks on terminal, and
  // refuses when there is none.
  bool yes = false;
  std::istream* terminal = nullptr;  // the terminal the question is answered on, if any
  // Where the map table is read from for "set" and "keys" (empty: the built-in content).
  std::string contentDir;
};
int RunPrefsCommand(const std::vector<std::string>& args, const PrefsContext& context,
                    std::ostream& out, std::ostream& err);

std::string PrefsUsage();
