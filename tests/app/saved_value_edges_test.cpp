// Saved values at the edges of their ranges: the game starts with them inside sane ranges, with
// no undefined behaviour, and says which key held what.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <variant>

#include "core/local_save.h"
#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/grade_mgr.h"
#include "platform/store/sqlite_store.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

namespace {

// One row of the table: what to save before the game starts, and what must hold once it has.
struct EdgeCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  const char* key;
  // The type held here picks the store's setter, so it must be the type the game reads the key as.
  std::variant<int, float, std::string> saved;
  const char* logged;  // the warning names the key and the value
  std::function<void(GameHarness&)> check;
};

// The first entry stands alone and 9,999 more follow with a comma, which gives 10,000 entries.
std::string TenThousandSardines() {
  std::string list = "101";
  for (int i = 1; i < 10000; ++i) list += ",101";
  return list;
}

// Keeps no state of its own; each case builds its own directory and game in the test body.
class SavedValueEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SavedValueEdgeTest, PlaysInsideTheRangeAndSaysSo) {
  const EdgeCase& c = GetParam();
  // Declared before the game so that it is destroyed after it, and the directory outlasts the
  // store in it.
  TempDir dir;
  {
    // The inner scope drops this store before the game opens the same directory, so the game meets
    // the value as an earlier run would have left it.
    auto opened = engine::OpenSqliteStore(dir / "progress.db");
    ASSERT_TRUE(opened.store);
    bool written = false;
    // get_if gives null for a type the variant does not hold, so just one of the three setters
    // runs.
    if (const int* i = std::get_if<int>(&c.saved)) written = opened.store->SetInt(c.key, *i);
    if (const float* f = std::get_if<float>(&c.saved)) written = opened.store->SetFloat(c.key, *f);
    if (const auto* t = std::get_if<std::string>(&c.saved))
      written = opened.store->SetString(c.key, *t);
    ASSERT_TRUE(written);
  }
  GameHarness::Config config;
  config.dataDir = dir.path();
  GameHarness game(config);
  game.Start();
  // Runs before the log is searched, because some warnings come only from what the check does: the
  // one about 2147483647 + 8 needs its AddExp call.
  c.check(game);
  EXPECT_TRUE(game.log.Contains(engine::LogLevel::Warning, c.logged))
      << "no warning with: " << c.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedValueEdgeTest,
    ::testing::Values(
        EdgeCase{"GradeZero", "Grade", 0, "\"Grade\" 0 is below 1",
                 [](GameHarness&) {
                   EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
                   // The experience needed for grade 1, and the 100 that the case at the top of
                   // the range subtracts.
                   EXPECT_EQ(GradeMgr::Instance().m_maxExp, 100);
                 }},
        EdgeCase{"GradeNegative", "Grade", -2147483647 - 1, "\"Grade\" -2147483648 is below 1",
                 [](GameHarness&) { EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1); }},
        EdgeCase{"ExperienceNegative", "Exp", -30, "\"Exp\" -30 is below 0",
                 [](GameHarness&) { EXPECT_EQ(GradeMgr::Instance().CurExp(), 0); }},
        EdgeCase{"ExperienceAtTheTop", "Exp", 2147483647, "\"Exp\" 2147483647 + 8 leaves",
                 [](GameHarness&) {
                   // The catch of a sardine; at the top of the range the sum is held there.
                   GradeMgr::Instance().AddExp(8);
                   // The sum is held at 2147483647 and one step of 100 is taken from it, leaving
                   // 2147483547 at grade 2. However much is left over, a single call climbs one
                   // grade.
                   EXPECT_EQ(GradeMgr::Instance().CurGrade(), 2);
                   EXPECT_EQ(GradeMgr::Instance().CurExp(), 2147483647 - 100);
                   // The default of -1 makes a missing key fail as well as a negative one.
                   EXPECT_GE(LocalSave::GetInt(SaveKey::EXP, -1), 0);
                 }},
        EdgeCase{"GoldNearTheLargestDouble", "Gold", std::string("1.79769313486232E+308"),
                 "\"Gold\" would be 1.79769313486232E+308; held at 1E+300",
                 [](GameHarness&) {
                   CurrencyMgr& wallet = CurrencyMgr::Instance();
                   EXPECT_EQ(wallet.Gold(), LocalSave::kLargestAmount);
                   // Adds the limit to a wallet already at the limit, so the cap is tested on
                   // adding as well as on loading.
                   wallet.AddCoin(LocalSave::kLargestAmount, GoldReason::Sale);
                   EXPECT_EQ(wallet.Gold(), LocalSave::kLargestAmount);
                   // The stored text must hold the capped amount too, or the next start would meet
                   // the old value again.
                   EXPECT_EQ(LocalSave::GetString(SaveKey::GOLD, ""), "1E+300");
                 }},
        EdgeCase{"FarmCoinsNearTheLargestDouble", "FishFarmCoin_101", std::string("1.7E+308"),
                 "\"FishFarmCoin_101\" would be 1.7E+308",
                 [](GameHarness&) {
                   FishFarmInfo* farm = FishFarmMgr::Instance().GetFishFarmInfo(101);
                   // Inside a lambda this returns from the lambda only; the test body still goes
                   // on to search the log.
                   ASSERT_NE(farm, nullptr);
                   EXPECT_EQ(farm->CurCoin(), LocalSave::kLargestAmount);
                   // Fills the wallet first, so that collecting adds a full farm to a full wallet.
                   CurrencyMgr::Instance().AddCoin(LocalSave::kLargestAmount, GoldReason::Sale);
                   farm->CollectCoin();
                   EXPECT_TRUE(std::isfinite(CurrencyMgr::Instance().Gold()));
                 }},
        EdgeCase{"PositionFarOutsideTheSea", "LastPosX_101", 5000.0f,
                 "\"LastPosX_101\" 5000.000000, \"LastPosZ_101\" 20.000000 is outside the sea",
                 [](GameHarness&) {
                   // Only X was saved. The Z of 20 in the warning is the one the boat has without
                   // a saved value.
                   BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(101);
                   EXPECT_EQ(boat->LastPosX(), BoatInfo::kStartX);
                   EXPECT_EQ(boat->LastPosZ(), BoatInfo::kStartZ);
                   // The model's numbers are not enough: the player's object in the scene must
                   // stand at the start as well, give or take half a unit.
                   engine::Vec3 at = PlayerMgr::Instance().player->Transform().Position();
                   EXPECT_NEAR(at.x, BoatInfo::kStartX, 0.5f);
                   EXPECT_NEAR(at.z, BoatInfo::kStartZ, 0.5f);
                 }},
        EdgeCase{"PositionBehindTheSouthWall", "LastPosZ_101", -31.5f,
                 "\"LastPosZ_101\" -31.500000 is outside the sea",
                 [](GameHarness&) {
                   EXPECT_EQ(BoatMgr::Instance().GetBoatInfo(101)->LastPosZ(), BoatInfo::kStartZ);
                 }},
        EdgeCase{"CargoFarBeyondTheHold", "CatchFishList_101", TenThousandSardines(),
                 "\"CatchFishList_101\" holds 10000 entries, more than the hold's limit of 4; "
                 "keeping the first 4",
                 [](GameHarness&) {
                   BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(101);
                   EXPECT_EQ(boat->fishIDList.size(), 4u);
                   // The count kept beside the list must be cut along with it, from 10,000 to 4,
                   // or the two would disagree about how full the hold is.
                   EXPECT_EQ(boat->CurCapacity, 4);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A position inside the sea stays where it was saved, with nothing said.
TEST(SavedPositionTest, APositionInsideTheSeaStays) {
  TempDir dir;
  {
    auto opened = engine::OpenSqliteStore(dir / "progress.db");
    // 59 and 279 are whole numbers that a float holds exactly, so they can be compared with
    // EXPECT_EQ after the trip through the store.
    ASSERT_TRUE(opened.store->SetFloat("LastPosX_101", 59.0f));
    ASSERT_TRUE(opened.store->SetFloat("LastPosZ_101", 279.0f));
  }
  GameHarness::Config config;
  config.dataDir = dir.path();
  GameHarness game(config);
  game.Start();
  EXPECT_EQ(BoatMgr::Instance().GetBoatInfo(101)->LastPosX(), 59.0f);
  // Both position warnings in the table above contain this phrase, so its absence covers either
  // axis.
  EXPECT_FALSE(game.log.Contains("outside the sea"));
}

}  // namespace
