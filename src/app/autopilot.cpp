#include "app/autopilot.h"
#include "app/fixed_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "platform/engine/engine.h"
#include "platform/gui/event_system.h"
#include "platform/gui/gui_service.h"
#include "platform/gui/ui_path.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/scene_object.h"
#include "tables/data_types.h"
#include "tables/ref_fish.h"
#include "ui/main_window.h"
#include "ui/msg_tip_window.h"
#include "ui/window_mgr.h"
#include "world/camera_mgr.h"
#include "world/fish_area_proxy.h"
#include "world/fish_ctrl.h"
#include "world/fish_proxy.h"
#include "world/home_island.h"
#include "world/map_ctrl.h"
#include "world/map_view.h"
#include "world/player_mgr.h"
#include "world/player_view.h"
#include "world/service_islands.h"

namespace {

// The same single pointer an input script presses with.
constexpr int kPointer = 0;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames between two taps of a sequence, long enough for a window to open.
constexpr int kTapGap = 20;
constexpr float kInf = std::numeric_limits<float>::max();

float Flat(engine::Vec3 a, engine::Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

BoatInfo* Boat() {
  return BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
}
BotInfo* Bots() {
  return BotMgr::Instance().GetBotInfo(MapMgr::Instance().CurMapID());
}
ExtraInfo* Extras() {
  return ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
}
FishFarmInfo* Farm() {
  return FishFarmMgr::Instance().GetFishFarmInfo(MapMgr::Instance().CurMapID());
}

// The index and cost of the cheapest useful step of a list that is not at its top; -1 when
// there is none.
template <class Dic, class Useful>
std::pair<int, double> Cheapest(const Dic& dic, Useful useful) {
  int best = -1, i = 0;
  double cost = std::numeric_limits<double>::max();
  for (const auto& entry : dic) {
    if (!entry.value->IsMax() && useful(entry.key) &&
        entry.value->GetCost(entry.value->Lv()) < cost) {
      cost = entry.value->GetCost(entry.value->Lv());
      best = i;
    }
    ++i;
  }
  return {best, cost};
}
template <class Dic>
std::pair<int, double> Cheapest(const Dic& dic) {
  return Cheapest(dic, [](auto) { return true; });
}

// A bot's speed or cargo is worth nothing before there is a bot to have it.
std::pair<int, double> CheapestBot(const BotInfo& bots) {
  auto has = [&](BotDataType t) {
    const BotData* d = bots.GetData(t);
    return d && d->Lv() > 0;
  };
  return Cheapest(bots.dataDic, [&](BotDataType t) {
    if (t == BotDataType::FishingSpeed) return has(BotDataType::Catchers);
    if (t == BotDataType::DeliversCargo) return has(BotDataType::Delivers);
    return true;
  });
}

// A fence that is still closed keeps everything north of it out of reach: the sea runs north in
// bands, each closed by its fence.
float ReachLimitZ() {
  float limit = kInf;
  if (!MapCtrl::HasInstance() || !MapCtrl::Instance().curMap) return limit;
  for (FenceView* f : MapCtrl::Instance().curMap->fenceList)
    if (f->fenceInfo && f->fenceInfo->isLock) limit = std::min(limit, f->Transform().Position().z);
  return limit;
}

bool Shown(const std::string& path) {
  engine::SceneObject* o =
      engine::GuiService::Of(engine::Engine::Current()).Events().FindByPath(path);
  return o && o->ActiveInHierarchy();
}

// Whether a player can see the element to tap it: a world-space button may lie off the edge of
// the screen while the boat is already in its island's range.
bool OnScreen(const std::string& path) {
  engine::GuiService& gui = engine::GuiService::Of(engine::Engine::Current());
  engine::SceneObject* o = gui.Events().FindByPath(path);
  engine::Vec2 at;
  if (!o || !o->ActiveInHierarchy() || !gui.Events().ScreenCenterOf(*o, at)) return false;
  engine::Vec2 size = gui.ScreenSize();
  return at.x > 0 && at.y > 0 && at.x < size.x && at.y < size.y;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine)
    : engine_(engine), tipsAtStart_(MsgTipWindow::ShownCount()), tipsSeen_(tipsAtStart_) {}

Autopilot& Autopilot::Install(engine::Engine& engine) {
  engine.Provide<Autopilot>(std::make_unique<Autopilot>(engine));
  Autopilot* a = engine.Get<Autopilot>();
  engine.AddSystem(a);
  return *a;
}

double Autopilot::Minute() const {
  return frame_ * kFrameSeconds / 60.0;
}

void Autopilot::Say(const std::string& why) {
  engine::Log::Info("autopilot: " + FixedText(Minute() * 60.0) + " s: " + why);
}

void Autopilot::NoteTips(bool byTap) {
  const uint64_t now = MsgTipWindow::ShownCount();
  if (now == tipsSeen_) return;
  const int fresh = static_cast<int>(now - tipsSeen_);
  tipsSeen_ = now;
  record_.tipsShown += fresh;
  if (byTap) return;
  record_.tipsWithoutTap += fresh;
  Say("a tip showed without a tap: " + MsgTipWindow::LastText());
}

bool Autopilot::TipCovers(const std::string& path) const {
  engine::EventSystem& events = engine::GuiService::Of(engine_).Events();
  engine::SceneObject* o = events.FindByPath(path);
  engine::Vec2 at;
  if (!o || !events.ScreenCenterOf(*o, at)) return false;
  auto hits = events.RaycastAll(at);
  return !hits.empty() && IsTip(hits.front().graphic->GameObject());
}

bool Autopilot::IsTip(engine::SceneObject& o) {
  return engine::ObjectPath(o).find("Win_MsgTipWindow") != std::string::npos;
}

void Autopilot::Tap(const std::string& path) {
  engine::EventSystem& events = engine::GuiService::Of(engine_).Events();
  engine::SceneObject* o = events.FindByPath(path);
  engine::Vec2 at;
  if (!o || !events.ScreenCenterOf(*o, at)) {
    Say("nothing on screen at " + path);
    return;
  }
  NoteTips(false);
  events.InjectPointerDown(at, kPointer);
  engine::SceneObject* took = events.PressedObject(kPointer);
  events.InjectPointerUp(at, kPointer);
  NoteTips(true);
  std::string what = took ? engine::ObjectPath(*took) : std::string("nothing");
  if (!took) {
    // What lay there instead, for the log: a press nothing takes is a tap wasted.
    auto hits = events.RaycastAll(at);
    what += " (" +
            (hits.empty() ? std::string("no target")
                          : engine::ObjectPath(hits.front().graphic->GameObject())) +
            " at " + FixedText(at.x, 0) + ", " + FixedText(at.y, 0) + ")";
  }
  Say("tap " + path + " -> " + what);
  if (took && IsTip(*took)) {
    ++record_.tapsOnTips;
    Say("the tap landed on a tip");
  }
}

void Autopilot::Queue(std::vector<std::string> taps, int gap) {
  int at = frame_;
  for (std::string& t : taps) {
    steps_.push_back({at, std::move(t)});
    at += gap;
  }
}

void Autopilot::Release() {
  if (!pressed_) return;
  // Lifted where the finger is, so a press that began on an island's button clicks nothing.
  engine::GuiService::Of(engine_).Events().InjectPointerUp(dragged_ ? dragTo_ : pressAt_, kPointer);
  pressed_ = false;
  dragged_ = false;
}

void Autopilot::WatchProgress(engine::Vec3 pos) {
  steeredThisFrame_ = true;
  if (wayFrame_ < 0 || Flat(pos, wayFrom_) >= 0.5f) {
    wayFrom_ = pos;
    wayFrame_ = frame_;
    stallCounted_ = false;
    return;
  }
  const double seconds = (frame_ - wayFrame_) * kFrameSeconds;
  if (seconds <= 2.0) return;
  record_.longestStallSeconds = std::max(record_.longestStallSeconds, seconds);
  if (stallCounted_) return;
  stallCounted_ = true;
  ++record_.stalls;
  Say("steered for 2 s without making way at (" + FixedText(pos.x) + ", " + FixedText(pos.z) + ")");
}

void Autopilot::SteerTo(engine::Vec3 target) {
  PlayerMgr& pm = PlayerMgr::Instance();
  if (!pm.player) return;
  engine::Vec3 pos = pm.player->Transform().Position();
  engine::Vec3 aim = target;
  // Round islands and rocks along the navigation mesh's corners.
  if (engine::NavigationSystem* nav = engine::NavigationSystem::Current())
    if (auto path = nav->Mesh().FindPath(pos, target))
      for (const engine::Vec3& corner : *path)
        if (Flat(corner, pos) > 1.5f) {
          aim = corner;
          break;
        }
  float dx = aim.x - pos.x, dz = aim.z - pos.z;
  float len = std::sqrt(dx * dx + dz * dz);
  if (len < 1e-3f) return Release();
  dx /= len;
  dz /= len;
  if (dodgeFrames_ > 0) {
    // Stuck against something: slide sideways for a moment.
    --dodgeFrames_;
    std::swap(dx, dz);
    dx *= -dodgeSign_;
    dz *= dodgeSign_;
  }
  engine::EventSystem& events = engine::GuiService::Of(engine_).Events();
  if (!pressed_) {
    engine::Vec2 screen = engine::GuiService::Of(engine_).ScreenSize();
    pressAt_ = {screen.x * 0.5f, screen.y * (pressLow_ ? 0.22f : 0.45f)};
    events.InjectPointerDown(pressAt_, kPointer);
    pressed_ = true;
    dragged_ = false;
    // Only a press on the sea steers: one on an island's button (it floats over the island,
    // near the boat) would be held for nothing and click the button when lifted.
    engine::SceneObject* took = events.PressedObject(kPointer);
    MainWindow* main = MainWindow::Instance();
    if (!took || took->Name() != "etCtrl" || !main || main->clickWorldUI) {
      const std::string met = (took ? engine::ObjectPath(*took) : std::string("nothing")) +
                              (main && main->clickWorldUI ? " over an island's button" : "");
      // Once for each new obstacle: a screen that keeps taking the press would fill the log.
      if (met != lastMissedPress_) Say("the press met " + met + ", pressing elsewhere");
      lastMissedPress_ = met;
      dragTo_ = {pressAt_.x, pressAt_.y + (pressLow_ ? 150.0f : -150.0f)};
      events.InjectPointerMove(dragTo_, kPointer);
      dragged_ = true;
      Release();
      pressLow_ = !pressLow_;
      return;
    }
    lastMissedPress_.clear();
  }
  // A finger held still sends nothing: a move only when the wanted direction changes.
  const float reach = 150;
  const engine::Vec2 to{std::round(pressAt_.x + dx * reach), std::round(pressAt_.y + dz * reach)};
  if (to.x != dragTo_.x || to.y != dragTo_.y || !dragged_) {
    events.InjectPointerMove(to, kPointer);
    dragTo_ = to;
    dragged_ = true;
  }
  WatchProgress(pos);

  if (Flat(pos, lastPos_) < 0.02f) {
    if (++stillFrames_ > 45 && dodgeFrames_ == 0) {
      dodgeFrames_ = 50;
      dodgeSign_ = -dodgeSign_;
      stillFrames_ = 0;
      Say("stuck, turning aside");
    }
  } else {
    stillFrames_ = 0;
  }
  lastPos_ = pos;
}

void Autopilot::OnInput() {
  ++frame_;
  Observe();
  steeredThisFrame_ = false;
  if (PlayerMgr::Instance().player && Boat()) Decide();
  // A stretch of steering ends when the finger lifts.
  if (!steeredThisFrame_) wayFrame_ = -1;
}

void Autopilot::Observe() {
  auto note = [&](const std::string& kind, int lv) {
    auto [it, fresh] = levels_.try_emplace(kind, lv);
    if (!fresh && lv > it->second) {
      record_.purchases.push_back(
          {Minute(), kind + " " + std::to_string(lv), CurrencyMgr::Instance().Gold()});
      Say("bought " + kind + " level " + std::to_string(lv));
    }
    it->second = lv;
  };
  int boatLevels = 0;
  if (BoatInfo* b = Boat())
    for (const auto& e : b->dataDic) {
      note("boat " + std::string(EnumToName(e.key)), e.value->Lv());
      boatLevels += e.value->Lv();
    }
  if (BotInfo* b = Bots())
    for (const auto& e : b->dataDic) note("bot " + std::string(EnumToName(e.key)), e.value->Lv());
  if (FishFarmInfo* f = Farm())
    for (const auto& e : f->dataDic) note("farm " + std::string(EnumToName(e.key)), e.value->Lv());
  if (ExtraInfo* x = Extras()) {
    for (const auto& e : x->dataDic) note("extra " + std::string(EnumToName(e.key)), e.value->Lv());
    note("boat model", x->BoatModelLv());
  }
  int grade = GradeMgr::Instance().CurGrade();
  if (grade > lastGrade_) {
    if (lastGrade_ > 0) {
      record_.events.push_back({Minute(), "grade " + std::to_string(grade)});
      Say("reached grade " + std::to_string(grade));
    }
    lastGrade_ = grade;
  }
  if (MapCtrl::HasInstance() && MapCtrl::Instance().curMap)
    for (FenceView* f : MapCtrl::Instance().curMap->fenceList) {
      if (!f->fenceInfo) continue;
      const std::string& name = f->GameObject().Name();
      bool open = !f->fenceInfo->isLock;
      auto [it, fresh] = fencesOpen_.try_emplace(name, open);
      if (!fresh && open && !it->second) {
        record_.events.push_back({Minute(), "fence " + name});
        Say(name + " opened");
      }
      it->second = open;
    }
  for (const char* w :
       {"FishFarmWindow", "BotsShopWindow", "ExtraUpgradeWindow", "ExchangerWindow"})
    if (WindowMgr::Instance().IsOpen(w) && !servicesMet_[w]) {
      servicesMet_[w] = true;
      record_.events.push_back({Minute(), std::string("service ") + w});
    }
  // How long nothing at all was affordable.
  double gold = CurrencyMgr::Instance().Gold();
  double cheapest = std::numeric_limits<double>::max();
  if (BoatInfo* b = Boat()) cheapest = std::min(cheapest, Cheapest(b->dataDic).second);
  if (BotInfo* b = Bots()) cheapest = std::min(cheapest, CheapestBot(*b).second);
  if (FishFarmInfo* f = Farm()) cheapest = std::min(cheapest, Cheapest(f->dataDic).second);
  bool affordable = cheapest <= gold;
  if (!affordable && !waiting_) {
    waiting_ = true;
    waitStart_ = Minute();
  }
  if (waiting_) {
    record_.longestWaitMinutes = std::max(record_.longestWaitMinutes, Minute() - waitStart_);
    if (affordable) waiting_ = false;
  }
  if (frame_ % 600 == 1) record_.samples.push_back({Minute(), gold, grade, boatLevels});
  NoteTips(false);
  bool inWindow = false;
  for (const std::string& w : WindowMgr::Instance().openList)
    inWindow = inWindow || (w != "MainWindow" && w != "MsgTipWindow");
  if (inWindow) {
    record_.windowSeconds += kFrameSeconds;
    if (!inWindow_) ++record_.windowVisits;
  }
  inWindow_ = inWindow;
}

bool Autopilot::PlanShopping() {
  WindowMgr& wm = WindowMgr::Instance();
  double gold = CurrencyMgr::Instance().Gold();
  auto closeOf = [](const std::string& w) { return "Win_" + w + "/Root/Panel/btnClose"; };
  auto row = [](const std::string& prefix, int i) {
    return prefix + "bgList_" + std::to_string(i) + "/btnUpgrade";
  };
  // The window on top is the one a finger reaches: the rating prompt opens over the upgrade
  // window when a fence opens while the autopilot shops.
  std::string top;
  for (auto it = wm.openList.rbegin(); it != wm.openList.rend() && top.empty(); ++it)
    if (*it != "MainWindow" && *it != "MsgTipWindow") top = *it;
  if (top.empty()) return false;
  if (top == "GiftWindow") {
    Say("collecting the gift");
    Queue({"Win_GiftWindow/Root/btnCollect"});
    giftCooldown_ = 60 * 20;
    return true;
  }
  if (top == "UpgradeWindow") {
    auto [i, cost] = Cheapest(Boat()->dataDic);
    if (i >= 0 && cost <= gold) {
      Say("buying boat upgrade row " + std::to_string(i) + " for " + std::to_string(cost));
      Queue({row("Win_UpgradeWindow/Scroll/layout/", i)});
    } else {
      Queue({closeOf("UpgradeWindow")});
    }
    return true;
  }
  if (top == "FishFarmWindow") {
    FishFarmInfo* farm = Farm();
    auto [i, cost] = Cheapest(farm->dataDic);
    if (farm->CurCoin() >= 1) {
      Say("collecting " + std::to_string(static_cast<long>(farm->CurCoin())) + " at the farm");
      Queue({"Win_FishFarmWindow/Root/bgCollect/btnCollect"});
    } else if (i >= 0 && cost <= gold) {
      Say("buying farm row " + std::to_string(i));
      Queue({row("Win_FishFarmWindow/Root/Scroll/layout/", i)});
    } else {
      Queue({closeOf("FishFarmWindow")});
    }
    return true;
  }
  if (top == "BotsShopWindow") {
    auto [i, cost] = CheapestBot(*Bots());
    if (i >= 0 && cost <= gold) {
      Say("buying bot row " + std::to_string(i));
      Queue({row("Win_BotsShopWindow/Root/Scroll/layout/", i)});
    } else {
      Queue({closeOf("BotsShopWindow")});
    }
    return true;
  }
  if (top == "ExtraUpgradeWindow") {
    ExtraInfo* x = Extras();
    auto [i, cost] = Cheapest(x->dataDic);
    if (i >= 0 && cost <= CurrencyMgr::Instance().FishCoin()) {
      Say("buying extra row " + std::to_string(i));
      Queue({row("Win_ExtraUpgradeWindow/Root/Scroll/layout/", i)});
    } else if (x->ModelRaiseReady()) {
      Say("raising the boat model");
      Queue({"Win_ExtraUpgradeWindow/Root/boats/btnUpgrade"});
    } else {
      Queue({closeOf("ExtraUpgradeWindow")});
    }
    return true;
  }
  if (top == "ExchangerWindow") {
    Queue({closeOf("ExchangerWindow")});
    return true;
  }
  if (top == "RateWindow") {
    Queue({"Win_RateWindow/Root/btnNo"});
    return true;
  }
  return false;
}

void Autopilot::Decide() {
  if (giftCooldown_ > 0) --giftCooldown_;
  // While the camera shows a fence opening nothing moves and the controls are locked: a player
  // watches.
  if (CameraMgr::Instance().InUnlockFence()) {
    Release();
    return;
  }
  if (!steps_.empty()) {
    // A tip over the button to tap: wait for it to go, as a player would, rather than tap it.
    if (steps_.front().atFrame <= frame_ && !steps_.front().tap.empty() &&
        TipCovers(steps_.front().tap)) {
      steps_.front().atFrame = frame_ + 10;
      return;
    }
    if (steps_.front().atFrame <= frame_) {
      std::string tap = std::move(steps_.front().tap);
      steps_.pop_front();
      // An empty step only waits: what the last tap opened or changed has time to show.
      if (!tap.empty()) {
        Tap(tap);
        if (steps_.empty()) steps_.push_back({frame_ + kTapGap, ""});
      }
    }
    return;
  }
  if (PlanShopping()) {
    Release();
    return;
  }
  PlayerMgr& pm = PlayerMgr::Instance();
  BoatInfo* boat = Boat();
  engine::Vec3 pos = pm.player->Transform().Position();
  double gold = CurrencyMgr::Instance().Gold();
  MapCtrl* map = MapCtrl::HasInstance() ? &MapCtrl::Instance() : nullptr;
  float reachZ = ReachLimitZ();

  if (giftCooldown_ == 0 && Shown("Root/Gift/btnGift")) {
    Release();
    Say("a gift is offered");
    Queue({"Root/Gift/btnGift"});
    giftCooldown_ = 60 * 20;
    return;
  }

  // The cheapest next step of each kind the player can take. A bot or farm level in sight (a
  // few boat steps away) is saved for rather than spent on the boat.
  auto [boatRow, boatCost] = Cheapest(boat->dataDic);
  auto reachable = [&](ServiceIsland* island) {
    return island && island->CirclePosition().z <= reachZ;
  };
  double botCost = Bots() && map && reachable(map->botIsland) ? CheapestBot(*Bots()).second : kInf;
  double farmCost = Farm() ? Cheapest(Farm()->dataDic).second : kInf;
  double saving = std::min(botCost, farmCost);
  if (saving > 5 * boatCost) saving = 0;
  if (boatRow >= 0 && boatCost <= gold && goal_ != Goal::Island &&
      (saving <= boatCost || gold - boatCost >= saving)) {
    Release();
    Say("the cheapest step is a boat upgrade (" + std::to_string(boatCost) + " of " +
        std::to_string(gold) + " gold)");
    Queue({"Root/btnUpgrade"});
    return;
  }

  bool full = boat->CurCapacity >= boat->CapacityLimit();
  bool empty = boat->CurCapacity == 0;
  HomeIsland* home = map ? map->homeIsland : nullptr;
  if (home && !empty && (full || goal_ == Goal::Home)) {
    if (goal_ != Goal::Home) Say("cargo full, going home");
    goal_ = Goal::Home;
    if (home->PlayerInRange() && Flat(pos, home->CirclePosition()) < home->radius * 0.7f)
      Release();  // unloading
    else
      SteerTo(home->CirclePosition());
    return;
  }
  if (goal_ == Goal::Home && empty) {
    Say("sold out at home");
    goal_ = Goal::None;
  }

  // A service island worth the trip, with the cargo sold.
  // Fish caught on the way do not call a trip off; a full hold does (it goes home first).
  if (map && (empty || goal_ == Goal::Island) && !full) {
    struct Stop {
      ServiceIsland* island;
      const char* button;
      bool worth;
    };
    FishFarmInfo* farm = Farm();
    ExtraInfo* x = Extras();
    bool extra = x && (Cheapest(x->dataDic).second <= CurrencyMgr::Instance().FishCoin() ||
                       x->ModelRaiseReady());
    // A service never used yet is worth a look once its island is in reach, as a new player
    // goes to see what an island offers; from grade 2 on, when the first catches have taught
    // the basics.
    bool curious = GradeMgr::Instance().CurGrade() >= 2;
    auto unseen = [&](const char* window) { return curious && !servicesMet_[window]; };
    std::vector<Stop> stops = {
        {map->botIsland, "land_3_tip/Canvas/Tip/btnExchange",
         botCost <= gold || unseen("BotsShopWindow")},
        {map->blackMarketIsland, "land_3_2tip/Canvas/Tip/btnExchange",
         extra || unseen("ExtraUpgradeWindow")},
        {map->fishFarmIsland, "coinCollect/Canvas/btnExchange",
         farm && (farmCost <= gold || farm->GetProgress() >= 0.5 || unseen("FishFarmWindow"))},
        {map->exchangeIsland, "land_1_2_tip/Canvas/btnExchange",
         !servicesMet_["ExchangerWindow"] && GradeMgr::Instance().CurGrade() >= 2 &&
             !exchangeTried_},
    };
    for (const Stop& s : stops) {
      if (!s.worth || !reachable(s.island) || islandCooldown_[s.button] > frame_) continue;
      if (goal_ != Goal::Island || goalName_ != s.button) {
        Say(std::string("going to the island of ") + s.button);
        goal_ = Goal::Island;
        goalName_ = s.button;
      }
      bool inRange = s.island->PlayerInRange() && Shown(s.button);
      inRangeFrames_ = inRange ? inRangeFrames_ + 1 : 0;
      // Sail on towards the island until its button is on the screen; one that stays off it is
      // tapped after a few seconds all the same.
      if (inRange && (OnScreen(s.button) || inRangeFrames_ > 180)) {
        inRangeFrames_ = 0;
        Release();
        if (s.island == map->exchangeIsland) exchangeTried_ = true;
        // Not straight back to the same island once its window is closed.
        islandCooldown_[s.button] = frame_ + 60 * 45;
        Queue({s.button});
        // The tour goes on to the next island worth a stop even if a fish was caught on the
        // way; with none left it turns to fishing.
        goalName_.clear();
      } else {
        SteerTo(s.island->CirclePosition());
      }
      return;
    }
  }

  // Fishing: the area with the best gold per hit point among those in reach.
  if (!FishCtrl::HasInstance()) return;
  FishAreaProxy* best = nullptr;
  double bestScore = -1;
  for (FishAreaProxy* area : FishCtrl::Instance().areaList) {
    engine::Vec3 c = area->Transform().Position();
    if (c.z > reachZ || area->LiveFishCount() == 0) continue;
    const RefFish* fish = RefFish::GetRef(area->fishAreaID);
    if (!fish || fish->HP <= 0) continue;
    // The boat leaves a fish alone that would overflow the hold, so a hold a little short of
    // full catches nothing there.
    if (boat->CurCapacity + fish->Capacity > boat->CapacityLimit()) continue;
    // Worth per hit point, a little less for the way there.
    double score = fish->Price / static_cast<double>(fish->HP) / (1.0 + Flat(c, pos) / 200.0);
    if (score > bestScore) {
      bestScore = score;
      best = area;
    }
  }
  if (!best) {
    if (!empty && goal_ != Goal::Home) {
      Say("no room for another fish, going home");
      goal_ = Goal::Home;
    }
    Release();
    return;
  }
  if (goal_ != Goal::Fish || fishTarget_ != best->fishAreaID) {
    Say("fishing at area " + std::to_string(best->fishAreaID));
    goal_ = Goal::Fish;
    fishTarget_ = best->fishAreaID;
  }
  // The nearest live fish of the area; hold still over it while the cone drains it.
  FishProxy* near = nullptr;
  float nearDist = kInf;
  for (FishProxy* f : best->fishList) {
    if (!f->info || !f->GameObject().ActiveInHierarchy()) continue;
    float d = Flat(f->Transform().Position(), pos);
    if (d < nearDist) {
      nearDist = d;
      near = f;
    }
  }
  if (!near) return SteerTo(best->Transform().Position());
  if (!pm.player->curCatchList.empty() && nearDist < 4.0f)
    Release();
  else
    SteerTo(near->Transform().Position());
}
