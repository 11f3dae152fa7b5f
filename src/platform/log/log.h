#pragma once
// The engine's log. Lines go to stdout (or stderr) through spdlog; tests attach a capture to read
// them back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Silences the console output (tests keep stderr readable); captures still see every line.
void SetConsoleEnabled(bool enabled);
// Sends the console lines to standard error instead of standard output, so that a command whose
// result is printed on standard output can be piped.
void SetConsoleToStderr(bool toStderr);
// Mirrors every line into a file as well (appended); empty path stops it.
void SetFile(const std::string& path);
}  // namespace Log

// Records every line written while it is alive. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  // How many lines contain the text.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine
