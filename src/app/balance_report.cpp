/*
 * Plays one session per seed, one after another, and turns what the autopilot recorded into a
 * plot, a purchase list and a summary. The runs collect in one vector, which the SVG, CSV and
 * Markdown writers then only read. No report file is opened until the last seed is done, so a stop
 * signal leaves nothing but the folder. The summary goes both to its file and to the output
 * stream, while progress lines and failures go to the error stream.
 */
#include "app/balance_report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "app/autopilot.h"
#include "app/fixed_text.h"
#include "app/game_session.h"
#include "app/options.h"
#include "platform/engine/stop_signals.h"
#include "platform/log/log.h"

namespace {

// Holds a copy of the record, because the session that produced it is gone when the files are
// written. The wall time covers building, booting, playing, quitting and destroying the session.
struct SeedRun {
  uint64_t seed = 0;
  AutopilotRecord record;
  double wallSeconds = 0;
};

// Picked by a run's position modulo 8, so the ninth run shares the first one's colour.
const char* kColours[] = {"#F25C54", "#2B7BB9", "#2BD069", "#FFC83D",
                          "#B28DFF", "#1F3A5F", "#4FD1C5", "#8C8C9A"};

// One panel of the plot: a line per seed of value(sample) against minutes.
template <class Value>
void Panel(std::ostream& svg, const std::vector<SeedRun>& runs, double minutes, double top,
           const std::string& title, bool logScale, Value value) {
  const double x0 = 70, width = 620, height = 160;
  // Starting at 1 keeps both scales from dividing by zero when the runs have no samples or only
  // zeros.
  double maxV = 1;
  for (const SeedRun& r : runs)
    for (const AutopilotSample& s : r.record.samples) maxV = std::max(maxV, value(s));
  // SVG y grows downward, so the height is taken off the panel's bottom edge. On the log scale
  // with a maximum of 999, a value of 9 gives log10(10) / log10(1000) = 1/3 and lands about 53 of
  // the 160 units above the bottom. Adding 1 puts zero exactly on the bottom edge.
  auto sy = [&](double v) {
    double f = logScale ? std::log10(1 + std::max(0.0, v)) / std::log10(1 + maxV) : v / maxV;
    return top + height - f * height;
  };
  auto sx = [&](double m) { return x0 + m / minutes * width; };
  svg << "<text x='" << x0 << "' y='" << top - 8 << "' font-size='13'>" << title << "</text>\n";
  svg << "<rect x='" << x0 << "' y='" << top << "' width='" << width << "' height='" << height
      << "' fill='none' stroke='#9AA5B1'/>\n";
  svg << "<text x='" << x0 - 6 << "' y='" << top + 10 << "' font-size='10' text-anchor='end'>"
      << FixedText(maxV, maxV < 100 ? 0 : 0) << "</text>\n";
  svg << "<text x='" << x0 - 6 << "' y='" << top + height << "' font-size='10' "
      << "text-anchor='end'>0</text>\n";
  // Seven labels at sixths of the run: for 90 minutes they read 0, 15, 30 and so on to 90.
  for (int i = 0; i <= 6; ++i) {
    double m = minutes * i / 6;
    svg << "<text x='" << sx(m) << "' y='" << top + height + 12
        << "' font-size='10' text-anchor='middle'>" << FixedText(m, 0) << "</text>\n";
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    svg << "<polyline fill='none' stroke-width='1.5' stroke='" << kColours[i % 8] << "' points='";
    for (const AutopilotSample& s : runs[i].record.samples)
      svg << FixedText(sx(s.minute), 1) << "," << FixedText(sy(value(s)), 1) << " ";
    svg << "'/>\n";
  }
}

// Panel tops are 220 apart: 160 of plot and 60 for the time labels below and the next title. The
// last plot ends at 640, its labels sit at 652 and the legend at 690, inside the canvas of 700.
// Another panel needs a taller canvas and a lower legend.
void WriteSvg(const std::string& path, const std::vector<SeedRun>& runs, double minutes) {
  std::ofstream svg(path);
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='700' "
      << "font-family='sans-serif' fill='#1F3A5F'>\n<rect width='720' height='700' "
      << "fill='white'/>\n";
  Panel(svg, runs, minutes, 40, "Gold (log scale) over minutes of play", true,
        [](const AutopilotSample& s) { return s.gold; });
  Panel(svg, runs, minutes, 260, "Grade", false,
        [](const AutopilotSample& s) { return static_cast<double>(s.grade); });
  Panel(svg, runs, minutes, 480, "Boat upgrade levels (sum)", false,
        [](const AutopilotSample& s) { return static_cast<double>(s.boatLevels); });
  // Uses the same index for the colour as the panels do, so both must go over the runs in the same
  // order.
  for (size_t i = 0; i < runs.size(); ++i)
    svg << "<text x='" << 70 + 90 * i << "' y='690' font-size='11' fill='" << kColours[i % 8]
        << "'>seed " << runs[i].seed << "</text>\n";
  svg << "</svg>\n";
}

}  // namespace

int RunBalanceReport(const Options& o, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(o.outDir, ec);
  // An existing folder is no error, and files from an earlier report in it are overwritten.
  if (ec || !std::filesystem::is_directory(o.outDir)) {
    err << "tidecatch: cannot make the report folder '" << o.outDir << "'\n";
    return 2;
  }
  const int frames = static_cast<int>(AutopilotFrames(o.minutes));
  std::vector<SeedRun> runs;
  // Seeds count up from 1, so a report with more seeds repeats the seeds of a shorter one and adds
  // to them.
  for (int s = 1; s <= o.seeds; ++s) {
    SeedRun run;
    run.seed = static_cast<uint64_t>(s);
    auto start = std::chrono::steady_clock::now();
    {
      // The inner scope destroys each session before the next is built, so two never exist side by
      // side.
      engine::Log::SetConsoleEnabled(false);
      SessionConfig config;
      config.contentDir = o.contentDir;
      config.memoryStore = true;
      config.seed = run.seed;
      GameSession session(config);
      session.Boot();
      Autopilot& pilot = Autopilot::Install(session.Engine());
      session.RunFrames(frames);
      // Record() returns a reference into the pilot, so the copy is taken while the session still
      // stands.
      run.record = pilot.Record();
      session.Quit();
      engine::Log::SetConsoleEnabled(true);
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    err << "balance: seed " << s << ": " << run.record.purchases.size() << " purchases, "
        << FixedText(run.wallSeconds) << " s of machine time for " << FixedText(o.minutes, 0)
        << " minutes of play\n";
    runs.push_back(std::move(run));
    // Asked after each seed, so a signal during the last one also discards the runs already
    // finished.
    if (int signal = engine::StopSignal()) {
      // The report of a run cut short would read as the game's balance; none is written.
      err << "balance: stopped by " << engine::StopSignalName(signal) << "; no report written\n";
      return engine::StopSignalExitCode();
    }
  }

  const std::string dir = o.outDir;
  WriteSvg(dir + "/balance.svg", runs, o.minutes);
  std::ofstream csv(dir + "/purchases.csv");
  csv << "seed,minute,purchase,gold_before\n";
  // The purchase text goes in unquoted, so it must hold no comma, quote or line break.
  for (const SeedRun& r : runs)
    for (const AutopilotPurchase& p : r.record.purchases)
      csv << r.seed << "," << FixedText(p.minute, 2) << "," << p.what << ","
          << FixedText(p.goldBefore, 0) << "\n";

  // Milestones as columns, seeds as rows; "-" for one a run never reached.
  std::vector<std::string> names;
  // Columns keep the order of first appearance. If seed 1 met "grade 2" and "fence Fence_1" and
  // seed 2 also met a service, the service's column comes last.
  for (const SeedRun& r : runs)
    for (const AutopilotEvent& e : r.record.events)
      if (std::find(names.begin(), names.end(), e.what) == names.end()) names.push_back(e.what);
  std::ostringstream md;
  md << "# Balance report\n\n"
     << o.seeds << " autopilot runs of " << FixedText(o.minutes, 0)
     << " minutes of play; the plot is `balance.svg`, every purchase is in `purchases.csv`.\n\n"
     << "Minutes of play to each milestone:\n\n| seed |";
  for (const std::string& n : names) md << " " << n << " |";
  md << " longest wait for an affordable step | purchases | speed (x real time) |\n|---|";
  // The rule under the header needs one cell per column: one for the seed, one per milestone and
  // three for the closing figures. A new column must be added to header, rule and rows alike.
  for (size_t i = 0; i < names.size(); ++i) md << "---|";
  md << "---|---|---|\n";
  // The second table gathers in its own stream, so one pass over the runs fills both tables and
  // this one is appended afterwards.
  std::ostringstream watch;
  watch << "\nWhat a player would have met (the goal is none of the first three):\n\n"
        << "| seed | steered > 2 s without way | tips without a tap | taps on a tip | "
        << "longest stall (s) | tips shown | minutes in windows | windows opened |\n"
        << "|---|---|---|---|---|---|---|---|\n";
  for (const SeedRun& r : runs) {
    md << "| " << r.seed << " |";
    for (const std::string& n : names) {
      // The first matching event wins, so a milestone logged twice shows its earlier minute.
      auto it = std::find_if(r.record.events.begin(), r.record.events.end(),
                             [&](const AutopilotEvent& e) { return e.what == n; });
      md << " " << (it == r.record.events.end() ? std::string("-") : FixedText(it->minute, 1))
         << " |";
    }
    // Speed is play time over machine time: 60 minutes played in 30 s give 3600 / 30 = 120. A zero
    // wall time prints 0 instead of dividing.
    md << " " << FixedText(r.record.longestWaitMinutes, 1) << " | " << r.record.purchases.size()
       << " | " << FixedText(r.wallSeconds > 0 ? o.minutes * 60 / r.wallSeconds : 0, 0) << " |\n";
    const AutopilotRecord& a = r.record;
    watch << "| " << r.seed << " | " << a.stalls << " | " << a.tipsWithoutTap << " | "
          << a.tapsOnTips << " | " << FixedText(a.longestStallSeconds, 1) << " | " << a.tipsShown
          << " | " << FixedText(a.windowSeconds / 60.0, 1) << " | " << a.windowVisits << " |\n";
  }
  md << watch.str();
  std::ofstream(dir + "/summary.md") << md.str();
  out << md.str();
  return 0;
}
