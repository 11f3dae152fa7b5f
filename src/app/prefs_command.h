#pragma once
// "tidecatch prefs": looks at and edits the saved progress in a data folder.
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

std::string PrefsUsage();
