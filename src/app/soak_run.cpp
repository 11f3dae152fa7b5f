/*
 * Plays one complete game session per seed, one after another, and turns each into a block of
 * figures. RunSoak chooses the seeds and the limits, RunOne boots a session with an autopilot and
 * a monitor and drives it, and Report prints what came back. The figures travel in a SeedResult,
 * which holds copies, because the session is gone by the time they are printed. The console log is
 * switched off for a run and on again after it.
 */
#include "app/soak_run.h"

#include <chrono>
#include <cmath>

#include "app/autopilot.h"
#include "app/fixed_text.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/soak_monitor.h"
#include "core/send.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/gold_ledger.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "platform/engine/stop_signals.h"
#include "platform/log/log.h"
#include "world/bot_ctrl.h"

namespace {

std::string Mib(int64_t bytes) {
  return FixedText(bytes / 1048576.0);
}

// A catcher and a deliverer from the first frame, as if bought: a short run then has bots at
// work alongside the boat, which the autopilot would buy only after several minutes.
void GiveStartingBots() {
  BotInfo* bots = BotMgr::Instance().GetBotInfo(MapMgr::Instance().CurMapID());
  if (!bots) return;
  // Only a kind still at level 0 is raised, so a bot the map already has keeps its level. Both
  // levels are set before RefreshAI, which then meets the two changes together.
  for (BotDataType kind : {BotDataType::Catchers, BotDataType::Delivers})
    if (BotData* d = bots->GetData(kind); d && d->Lv() == 0) d->SetLv(1);
  bots->RefreshAI();
  Send::SendMsg(SendType::BotUpgrade);
}

// Everything Report needs, held by value so that it outlives the session and is untouched by the
// next seed's run.
struct SeedResult {
  uint64_t seed = 0;
  bool ok = true;
  std::string failure;
  int frames = 0;
  double wallSeconds = 0;
  int highWater = 0, peak = 0, scenePeak = 0;
  int64_t rssBase = 0, rssLast = 0, rssPeak = 0;
  GoldLedger ledger;
  double gold = 0;
  int boatCatches = 0, botCatches = 0, sales = 0, botSales = 0, purchases = 0, grade = 0;
  int bots = 0;
  AutopilotRecord pilot;
};

// Returns normally for a broken invariant too: `ok` turns false and `failure` carries the text,
// while the other figures are filled in as usual.
SeedResult RunOne(const Options& o, uint64_t seed, const SoakLimits& limits, std::ostream& err) {
  SeedResult r;
  r.seed = seed;
  const int frames = AutopilotFrames(o.minutes);
  auto start = std::chrono::steady_clock::now();
  engine::Log::SetConsoleEnabled(false);
  if (!o.logFile.empty()) engine::Log::SetFile(o.logFile);
  {
    // The session lives in this block so that it is destroyed before the log settings are put back
    // and the wall time is taken.
    SessionConfig config;
    config.contentDir = o.contentDir;
    // Progress is kept in memory, so a run works apart from the player's saved game.
    config.memoryStore = true;
    config.seed = seed;
    GameSession session(config);
    session.Boot();
    Autopilot& pilot = Autopilot::Install(session.Engine());
    SoakMonitor& monitor = SoakMonitor::Install(session.Engine(), seed, limits);
    int done = 0;
    if (o.withBots) {
      session.RunFrames(1);  // the game starts up in its first frame
      GiveStartingBots();
      // The start-up frame counts toward the total, so starting bots do not lengthen the run.
      done = 1;
    }
    // An hour at a time, so a long run shows it is alive.
    while (done < frames && !monitor.Failure() && !engine::StopSignal()) {
      // 324000 frames without starting bots go as 216000 and then 108000. This loop looks at the
      // failure and the stop signal only between such chunks.
      int chunk = std::min(frames - done, 60 * kAutopilotFramesPerMinute);
      session.RunFrames(chunk);
      done += chunk;
      if (frames > chunk && !monitor.Failure())
        err << "soak: seed " << seed << ": " << FixedText(done / 216000.0) << " h, "
            << monitor.Last().sceneObjects << " objects, " << Mib(monitor.Checker().RssLast())
            << " MiB resident\n";
    }
    // The monitor's count is used rather than `done`, which grows by a whole chunk even when the
    // engine stops partway through it.
    r.frames = monitor.Frames();
    if (monitor.Failure()) {
      r.ok = false;
      const SoakViolation& v = *monitor.Failure();
      r.failure = "invariant \"" + v.invariant + "\" broken at frame " +
                  std::to_string(monitor.FailedAtFrame()) + " (seed " + std::to_string(seed) +
                  "): " + v.values;
    }
    // The checker, the monitor and the pilot are reached by reference, so their figures are copied
    // out before the session quits.
    const SoakChecker& c = monitor.Checker();
    r.highWater = c.WarmupHighWater();
    r.peak = c.PeakObjects();
    r.scenePeak = c.PeakSceneObjects();
    r.rssBase = c.RssBase();
    r.rssLast = c.RssLast();
    r.rssPeak = c.RssPeak();
    // The whole ledger is copied, which lets Report ask for counts and sums by reason after the
    // wallet has moved on.
    r.ledger = CurrencyMgr::Instance().Ledger();
    r.gold = CurrencyMgr::Instance().Gold();
    r.boatCatches = monitor.PlayerCatches();
    r.botCatches = r.ledger.CountBy(GoldReason::BotCatch);
    r.sales = r.ledger.CountBy(GoldReason::Sale);
    r.botSales = r.ledger.CountBy(GoldReason::BotDelivery);
    r.purchases = static_cast<int>(pilot.Record().purchases.size());
    r.pilot = pilot.Record();
    r.grade = GradeMgr::Instance().CurGrade();
    if (BotCtrl::HasInstance()) r.bots = static_cast<int>(BotCtrl::Instance().aiList.size());
    session.Quit();
  }
  engine::Log::SetFile("");
  engine::Log::SetConsoleEnabled(true);
  // Measured after the block has closed, so booting, quitting and tearing down count as well as
  // the frames.
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

void Report(const SeedResult& r, const SoakLimits& limits, std::ostream& out) {
  // 216000 frames make an hour at 60 a second. A run of 432000 frames in 120 s is thus 2 simulated
  // hours, printed as 60x real time.
  const double hours = r.frames / 216000.0;
  out << "soak: seed " << r.seed << ": " << (r.ok ? "ok" : "FAILED") << ", " << r.frames
      << " frames (" << FixedText(hours, 2) << " simulated hours) in "
      << FixedText(r.wallSeconds, 0) << " s ("
      << FixedText(r.wallSeconds > 0 ? hours * 3600 / r.wallSeconds : 0, 0) << "x real time)\n";
  if (!r.ok) out << "  " << r.failure << "\n";
  // The allowed figure is worked out again from the limits the monitor was given, so both must
  // come from the same SoakLimits.
  out << "  objects in use: warm-up high-water " << r.highWater << ", peak " << r.peak
      << " (allowed " << r.highWater + limits.objectMargin << "); scene objects with the pool's "
      << "idle ones: peak " << r.scenePeak << "\n";
  out << "  resident memory: " << Mib(r.rssBase) << " MiB after the warm-up, " << Mib(r.rssLast)
      << " MiB at the end, peak " << Mib(r.rssPeak) << " MiB (allowed growth "
      << Mib(limits.rssGrowthBytes) << " MiB)\n";
  // The balance is the wallet's own figure, not the sum of the others, so a disagreement with the
  // ledger would show in this line.
  out << "  gold: start " << FixedText(r.ledger.StartBalance(), 0) << " + earned "
      << FixedText(r.ledger.Earned(), 0) << " - spent " << FixedText(r.ledger.Spent(), 0)
      << " = balance " << FixedText(r.gold, 0) << "\n   ";
  // Relies on the reasons being numbered from 0 without gaps and on Count coming last. Reasons
  // with no entries are left out of the line.
  for (int i = 0; i < static_cast<int>(GoldReason::Count); ++i) {
    auto why = static_cast<GoldReason>(i);
    if (r.ledger.CountBy(why) == 0) continue;
    out << " " << GoldReasonName(why) << " " << r.ledger.CountBy(why) << "x";
    if (r.ledger.EarnedBy(why) > 0) out << " +" << FixedText(r.ledger.EarnedBy(why), 0);
    if (r.ledger.SpentBy(why) > 0) out << " -" << FixedText(r.ledger.SpentBy(why), 0);
    out << ";";
  }
  out << "\n  play: " << r.boatCatches << " fish caught by the boat, " << r.botCatches
      << " by bots; " << r.sales << " sold at home, " << r.botSales << " by deliverers; "
      << r.purchases << " purchases, grade " << r.grade << ", " << r.bots << " bots\n";
  const AutopilotRecord& a = r.pilot;
  out << "  as a player meets it: " << a.stalls << " stretches over 2 s steered without way "
      << "(longest " << FixedText(a.longestStallSeconds, 1) << " s); " << a.tipsShown
      << " tips shown, " << a.tipsWithoutTap << " without a tap; " << a.tapsOnTips
      << " taps on a tip; " << FixedText(a.windowSeconds / 60.0, 1) << " minutes in "
      << a.windowVisits << " windows\n";
  // Here catches and sales are totals that include the bots' share: catches=120 with
  // bot_catches=45 means the boat caught 75.
  out << "soak-result seed=" << r.seed << " status=" << (r.ok ? "ok" : "failed")
      << " frames=" << r.frames << " hours=" << FixedText(hours, 2)
      << " wall_s=" << FixedText(r.wallSeconds, 0) << " objects_highwater=" << r.highWater
      << " objects_peak=" << r.peak << " scene_objects_peak=" << r.scenePeak
      << " rss_base_mib=" << Mib(r.rssBase) << " rss_last_mib=" << Mib(r.rssLast)
      << " rss_peak_mib=" << Mib(r.rssPeak) << " earned=" << FixedText(r.ledger.Earned(), 0)
      << " spent=" << FixedText(r.ledger.Spent(), 0) << " gold=" << FixedText(r.gold, 0)
      << " catches=" << r.boatCatches + r.botCatches << " sales=" << r.sales + r.botSales
      << " bot_catches=" << r.botCatches << " bot_sales=" << r.botSales
      << " purchases=" << r.purchases << " grade=" << r.grade << " bots=" << r.bots
      << " stalls=" << a.stalls << " tips=" << a.tipsShown << " tips_untapped=" << a.tipsWithoutTap
      << " taps_on_tips=" << a.tapsOnTips << " window_min=" << FixedText(a.windowSeconds / 60.0, 1)
      << "\n";
}

}  // namespace

int RunSoak(const Options& o, std::ostream& out, std::ostream& err) {
  SoakLimits limits;
  // Only the warm-up follows the options; the other limits keep their defaults.
  limits.warmupFrames = AutopilotFrames(o.warmupMinutes);
  std::vector<uint64_t> seeds;
  // A given seed means a single run and overrides the number of seeds; otherwise the seeds are 1,
  // 2, 3 and so on up to that number.
  if (o.seed)
    seeds.push_back(*o.seed);
  else
    for (int s = 1; s <= o.seeds; ++s) seeds.push_back(static_cast<uint64_t>(s));
  bool allOk = true;
  for (uint64_t seed : seeds) {
    SeedResult r = RunOne(o, seed, limits, err);
    if (!r.ok) err << "soak: " << r.failure << "\n";
    Report(r, limits, out);
    // One failed seed makes the exit code 1 but does not keep the remaining seeds from running.
    allOk = allOk && r.ok;
    // Checked after the report, so an interrupted run still prints its figures. The signal's exit
    // code takes precedence over that of a broken invariant.
    if (int signal = engine::StopSignal()) {
      err << "soak: stopped by " << engine::StopSignalName(signal) << " after " << r.frames
          << " frames of seed " << seed << "\n";
      return engine::StopSignalExitCode();
    }
  }
  return allOk ? 0 : 1;
}
