#include "app/state_dump.h"

#include <charconv>
#include <string>

#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "model/tutorial_mgr.h"

namespace {

// Exact and short: the same value always prints the same way.
std::string Number(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

template <class Dic>
void Levels(std::ostream& out, const char* group, const Dic& dic) {
  for (const auto& entry : dic)
    out << group << "." << EnumToName(entry.key) << " " << entry.value->Lv() << "\n";
}

}  // namespace

void DumpState(std::ostream& out) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  GradeMgr& grade = GradeMgr::Instance();
  int32_t map = MapMgr::Instance().CurMapID();
  out << "gold " << Number(wallet.Gold()) << "\n"
      << "fishCoin " << Number(wallet.FishCoin()) << "\n"
      << "diamond " << Number(wallet.Diamond()) << "\n"
      << "grade " << grade.CurGrade() << "\n"
      << "exp " << grade.CurExp() << "\n"
      << "tutorial " << TutorialMgr::Instance().TutorialID() << "\n"
      << "map " << map << "\n";
  if (BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(map)) {
    Levels(out, "boat", boat->dataDic);
    out << "cargo " << boat->CurCapacity << "\n"
        << "cargoCoin " << Number(boat->CurCoin) << "\n";
  }
  if (ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(map)) {
    Levels(out, "extra", extra->dataDic);
    out << "boatModel " << extra->BoatModelLv() << "\n";
  }
  if (BotInfo* bots = BotMgr::Instance().GetBotInfo(map)) Levels(out, "bot", bots->dataDic);
  if (FishFarmInfo* farm = FishFarmMgr::Instance().GetFishFarmInfo(map)) {
    Levels(out, "farm", farm->dataDic);
    out << "farmCoin " << Number(farm->CurCoin()) << "\n";
  }
}
