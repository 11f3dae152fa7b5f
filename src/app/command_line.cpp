/*
 * Turns the arguments into one mode, runs it and returns the exit code. Parse errors, help and
 * version are answered first, then stop signals are installed for the modes that need them, the
 * content folder is settled, and the mode's function takes over. The headless run and the content
 * check are carried out here, the other modes by functions of their own. Results go to the output
 * stream and complaints to the error stream, so results can be piped.
 */
#include "app/command_line.h"

#include <unistd.h>

#include <iostream>

#include "app/art_stage.h"
#include "app/autopilot.h"
#include "app/balance_report.h"
#include "app/content_check.h"
#include "app/content_location.h"
#include "app/fixed_text.h"
#include "app/game_session.h"
#include "app/game_settings.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "app/progress_store.h"
#include "app/register_components.h"
#include "app/soak_run.h"
#include "app/state_dump.h"
#include "app/state_hash.h"
#include "app/window_bench.h"
#include "app/window_play.h"
#include "app/world_state_dump.h"
#include "platform/engine/stop_signals.h"
#include "platform/gui/input_script.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/resources/resources.h"

namespace {

// Exit codes: 1 for a failed boot without a store problem, the store problem's own code otherwise,
// 2 for an input script that cannot be installed, the signal's code after a stop, and
// kExitNotSaved when the quit leaves something to report about saving.
int RunHeadless(const Options& o, int frames, std::ostream& out, std::ostream& err) {
  // The JSON (or its hash) owns standard output, so it can be piped; the log moves out of its way.
  const bool dump = o.dumpState || o.stateHash;
  // Until the session is gone: its end may still have something to say.
  struct LogToStderr {
    // Remembers whether the log was moved, so the destructor undoes only what the constructor did.
    // Being declared before the session, this object is destroyed after it, on the early returns
    // too.
    bool on;
    explicit LogToStderr(bool on) : on(on) {
      if (on) engine::Log::SetConsoleToStderr(true);
    }
    ~LogToStderr() {
      if (on) engine::Log::SetConsoleToStderr(false);
    }
  } logToStderr(dump);
  SessionConfig config;
  config.contentDir = o.contentDir;
  config.dataDir = o.dataDir;
  config.memoryStore = o.memoryStore;
  config.seed = o.seed;
  config.writeLog = o.writeLog;
  config.adsFail = o.adsFail;
  config.gamepadHaptics = true;
  GameSession session(config);
  if (!session.Boot()) {
    // Only a store problem has a text to print here; any other failed boot just returns 1.
    if (session.StoreProblem() == engine::StoreProblem::None) return 1;
    err << "tidecatch: " << session.StoreError() << "\n";
    return ExitCodeFor(session.StoreProblem());
  }
  // An empty script path skips the installation. The script goes in after the boot and before the
  // first frame, so it can play from the start.
  if (std::string error; !o.inputScript.empty() &&
                         !engine::InstallInputScript(session.Engine(), o.inputScript, error)) {
    err << "tidecatch: " << error << "\n";
    return 2;
  }
  Autopilot* pilot = o.autopilot ? &Autopilot::Install(session.Engine()) : nullptr;
  session.RunFrames(frames);
  if (pilot)
    engine::Log::Info(
        "autopilot: " + std::to_string(pilot->Record().purchases.size()) + " purchases in " +
        FixedText(frames / static_cast<double>(kAutopilotFramesPerMinute)) + " minutes");
  // The sea as it is in the last frame; the progress once the quit has saved what it saves.
  nlohmann::ordered_json world;
  if (dump) world = DumpWorldState();
  if (int signal = engine::StopSignal())
    engine::Log::Info(std::string("Stopped by ") + engine::StopSignalName(signal) +
                      " at the end of frame " + std::to_string(engine::Time::FrameCount()));
  session.Quit();
  if (dump) {
    nlohmann::ordered_json state = DumpProgressState();
    // The JSON type keeps insertion order, so the world follows the progress keys. The world was
    // captured before the quit and is only joined here.
    state["world"] = std::move(world);
    // When both a dump and a hash are asked for, the hash is what gets printed.
    out << (o.stateHash ? StateHashText(state) : state.dump(2)) << "\n";
  }
  const std::string summary = session.SaveSummary();
  if (!summary.empty()) err << "tidecatch: " << summary << "\n";
  // A stop signal outranks a save problem in the exit code; the problem itself has been printed by
  // then.
  if (engine::StopSignal()) return engine::StopSignalExitCode();
  return summary.empty() ? 0 : kExitNotSaved;
}

// Needs no session, only the root, the components and the settings. Components are registered
// before the check because templates are checked against the known ones.
int RunCheckContent(const Options& o, std::ostream& out, std::ostream& err) {
  engine::Resources::SetRoot(o.contentDir);
  RegisterAllComponents();
  LoadGameSettings();
  // Silenced while checking, so that problems are printed from the returned list, each with its
  // file, and not from the log.
  engine::Log::SetConsoleEnabled(false);
  std::vector<ContentProblem> problems = CheckContent();
  engine::Log::SetConsoleEnabled(true);
  for (const ContentProblem& p : problems) err << p.file << ": " << p.what << "\n";
  if (!problems.empty()) {
    err << problems.size() << " content problem(s) in " << engine::Resources::Root() << "\n";
    return 1;
  }
  out << "content: ok (" << engine::Resources::Root() << ")\n";
  return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParseResult parsed = ParseOptions(args);
  // Usage after a mistake goes to the error stream with code 2; usage that was asked for goes to
  // the output stream with code 0.
  if (!parsed.error.empty()) {
    err << "tidecatch: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  Options& o = parsed.options;
  if (o.mode == Options::Mode::Help) {
    out << UsageText();
    return 0;
  }
  if (o.mode == Options::Mode::Version) {
    out << "tidecatch " << TIDECATCH_VERSION << "\n";
    return 0;
  }
  // Before any window opens, so that SDL leaves these signals to us.
  if (o.mode == Options::Mode::Headless || o.mode == Options::Mode::Play ||
      o.mode == Options::Mode::Screenshot || o.mode == Options::Mode::Soak ||
      o.mode == Options::Mode::Balance)
    engine::InstallStopSignals();
  // Refused before anything is opened, so a wrong folder never reaches the saved progress.
  ContentLocation content = LocateContent(o.contentDir);
  if (!content.error.empty()) {
    err << "tidecatch: " << content.error << "\n";
    return 2;
  }
  // Replaces the folder as given with the one located, so every mode below sees the same resolved
  // folder through the options.
  o.contentDir = content.dir;
  switch (o.mode) {
    case Options::Mode::Help:
    case Options::Mode::Version:
      break;  // answered above
    case Options::Mode::CheckContent:
      return RunCheckContent(o, out, err);
    case Options::Mode::Prefs: {
      PrefsContext context;
      context.dataDir = o.dataDir;
      context.writeLog = o.writeLog;
      context.yes = o.yes;
      context.contentDir = o.contentDir;
      // The command gets standard input to read from only when both input and output are
      // terminals. With either one piped, the field keeps its default.
      if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) context.terminal = &std::cin;
      return RunPrefsCommand(o.prefsArgs, context, out, err);
    }
    case Options::Mode::Balance:
      return RunBalanceReport(o, out, err);
    case Options::Mode::Soak:
      return RunSoak(o, out, err);
    case Options::Mode::Headless:
      return RunHeadless(o, o.frames, out, err);
    case Options::Mode::Play:
      // An art template diverts both playing and screenshots to the art stage, which receives the
      // whole options and can tell the two modes apart.
      if (!o.artTemplate.empty()) return RunArtStage(o, out, err);
      return RunWindow(o, err);
    case Options::Mode::Screenshot:
      if (!o.artTemplate.empty()) return RunArtStage(o, out, err);
      return RunScreenshot(o, out, err);
    case Options::Mode::BenchWindow:
      return RunWindowBench(o, out, err);
  }
  // Reached only through the break for help and version, which have already returned above.
  return 0;
}
