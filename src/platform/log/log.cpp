/*
 * Sends each log line to the console, an optional file and all live captures. Every line goes
 * through Log::Write, which holds one mutex over the shared LogState; the functions that change
 * outputs or attach captures take the same mutex. That mutex is not recursive, so code holding it
 * must not log.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  // Replaced as a whole when the output stream changes; file is null while no file is mirrored.
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  // Not owned: each capture adds itself when constructed and removes itself when destroyed.
  std::vector<LogCapture*> captures;
};

std::shared_ptr<spdlog::logger> MakeConsole(spdlog::sink_ptr sink) {
  auto console = std::make_shared<spdlog::logger>("tidecatch", std::move(sink));
  console->set_pattern("%^[%l]%$ %v");
  console->set_level(spdlog::level::info);
  return console;
}

// The store's writer thread logs beside the game thread: one line at a time, whole.
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

LogState& State() {
  // Built on first use, so logging works even from another file's static initialisation.
  static LogState state = [] {
    LogState s;
    s.console = MakeConsole(std::make_shared<spdlog::sinks::stdout_sink_mt>());
    return s;
  }();
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  // Reached only by a value outside the enum.
  return spdlog::level::info;
}

}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  std::lock_guard<std::mutex> lock(Guard());
  LogState& s = State();
  // The text is passed as an argument, not as the format, so braces in a message are printed as
  // they stand.
  if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", text);
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    // Flushed after each line, so the file is current even if the process dies soon after.
    s.file->flush();
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}
void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
void SetConsoleEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(Guard());
  State().consoleEnabled = enabled;
}
void SetConsoleToStderr(bool toStderr) {
  std::lock_guard<std::mutex> lock(Guard());
  LogState& s = State();
  s.console->flush();
  if (toStderr)
    s.console = MakeConsole(std::make_shared<spdlog::sinks::stderr_sink_mt>());
  else
    s.console = MakeConsole(std::make_shared<spdlog::sinks::stdout_sink_mt>());
}
void SetFile(const std::string& path) {
  // Carries the message out of the locked block: Error takes the same mutex and would deadlock
  // inside it.
  std::string failure;
  {
    std::lock_guard<std::mutex> lock(Guard());
    LogState& s = State();
    // The old file is let go before the new one is opened, so a failed open leaves no file output.
    s.file.reset();
    if (path.empty()) return;
    try {
      // The single-threaded sink is enough because Write logs to it under the mutex.
      s.file = std::make_shared<spdlog::logger>(
          "tidecatch-file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
      s.file->set_pattern("[%l] %v");
    } catch (const spdlog::spdlog_ex& e) {
      failure = std::string("Cannot open log file ") + path + ": " + e.what();
    }
  }
  if (!failure.empty()) Error(failure);
}
}  // namespace Log

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(Guard());
  State().captures.push_back(this);
}
LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(Guard());
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}
int LogCapture::Count(std::string_view text) const {
  // Counts lines, not occurrences: a line holding the text twice adds one.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

}  // namespace engine
