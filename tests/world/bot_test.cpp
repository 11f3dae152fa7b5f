/*
 * Drives the bots through their level data and checks the objects the bot controller keeps for
 * them. A purchase sets a level, refreshes the AI data and sends the upgrade message, and the
 * tests then read the controller's list without running a frame. The catcher tests follow the
 * choice of area and fish. The deliverer tests share a fixture that loads the boat with three fish
 * of known capacity, so what fits under a limit can be worked out by hand.
 */
#include "core/send.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/fish_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "sea_fixture.h"
#include "world/bot_ai_proxy.h"
#include "world/bot_ctrl.h"
#include "world/service_islands.h"

namespace {

BotInfo& Bots() {
  return *BotMgr::Instance().GetBotInfo(MapMgr::Instance().m_curMapID);
}

// Buys bots the way the shop does, without the gold.
void Buy(BotDataType kind, int level) {
  // The level is absolute, not a step up, and has to be set before the refresh and the message
  // that act on it.
  Bots().GetData(kind)->SetLv(level);
  Bots().RefreshAI();
  Send::SendMsg(SendType::BotUpgrade, {});
}

// Null means either that the index is past the end or that the bot there is of another kind, so
// one null check covers both.
template <class T>
T* BotAt(size_t i) {
  auto& list = BotCtrl::Instance().aiList;
  return i < list.size() ? dynamic_cast<T*>(list[i]) : nullptr;
}

}  // namespace

TEST_F(SeaTest, NoBotsUntilTheyAreBoughtThenOneObjectPerBot) {
  EXPECT_TRUE(BotCtrl::Instance().aiList.empty());
  Buy(BotDataType::Catchers, 1);
  ASSERT_EQ(BotCtrl::Instance().aiList.size(), 1u);
  AICatcherProxy* first = BotAt<AICatcherProxy>(0);
  ASSERT_NE(first, nullptr);
  // Placed on the water by the bot island.
  EXPECT_LT(engine::Distance(first->Transform().Position(),
                             MapCtrl::Instance().botIsland->CirclePosition()),
            MapCtrl::Instance().botIsland->radius + 0.5f);
  h.Seconds(1);
  BotAIState state = first->state;
  Buy(BotDataType::Catchers, 2);
  ASSERT_EQ(BotCtrl::Instance().aiList.size(), 2u);
  // The same pointer and state show that the second purchase added a bot beside the first and did
  // not rebuild or reset it.
  EXPECT_EQ(BotAt<AICatcherProxy>(0), first);
  EXPECT_EQ(first->state, state);
}

TEST_F(SeaTest, ACatcherEarnsGoldWithNoInput) {
  Buy(BotDataType::Catchers, 1);
  AICatcherProxy* bot = BotAt<AICatcherProxy>(0);
  EXPECT_EQ(bot->state, BotAIState::ToTarget);
  EXPECT_EQ(bot->curArea, &Area(101));
  double gold = CurrencyMgr::Instance().Gold();
  h.Seconds(40);
  EXPECT_GT(CurrencyMgr::Instance().Gold(), gold);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);  // catchers give no experience
}

TEST_F(SeaTest, ACatcherWhoseAreaIsEmptyMovesToTheNextAreaWithFish) {
  Buy(BotDataType::Catchers, 1);
  AICatcherProxy* bot = BotAt<AICatcherProxy>(0);
  // Each fish is cleared while the list still holds it; emptying the list first would leave
  // nothing to loop over.
  for (FishProxy* f : Area(101).fishList) f->ClearData();
  Area(101).fishList.clear();
  // What the search does depends on the state: Fishing with no current fish makes it leave the
  // empty area, while ToTarget makes it look for a fish.
  bot->state = BotAIState::Fishing;
  bot->curFish = nullptr;
  bot->FindTarget();
  EXPECT_EQ(bot->curArea, &Area(102));
  EXPECT_EQ(bot->state, BotAIState::ToTarget);
  // Only x and z are compared, so a difference in height between the target and the area's centre
  // does not count.
  EXPECT_LT(std::hypot(bot->target.x - Area(102).Transform().Position().x,
                       bot->target.z - Area(102).Transform().Position().z),
            Area(102).radius);
}

TEST_F(SeaTest, ACatcherSkipsFishTheBoatIsDrainingOrAnotherBotClaimed) {
  Buy(BotDataType::Catchers, 1);
  AICatcherProxy* bot = BotAt<AICatcherProxy>(0);
  auto& fish = Area(101).fishList;
  fish[0]->inPlayerCatch = true;
  fish[1]->inAICatch = true;
  bot->FindTarget();  // in ToTarget: looks for a fish of its area
  EXPECT_EQ(bot->state, BotAIState::Fishing);
  EXPECT_EQ(bot->curFish, fish[2]);
  EXPECT_TRUE(fish[2]->inAICatch);
}

class DelivererTest : public SeaTest {
 protected:
  void SetUp() override {
    SeaTest::SetUp();
    // Cargo of capacities 8, 5 and 3, in this order.
    for (auto [id, capacity] : {std::pair{101, 8}, std::pair{102, 5}, std::pair{103, 3}}) {
      // The reference row is changed in place, so its old capacity is saved first for the teardown
      // to put back.
      saved.push_back({id, RefFish::GetRef(id)->Capacity});
      const_cast<RefFish*>(RefFish::GetRef(id))->Capacity = capacity;
      Cargo().fishIDList.push_back(id);
    }
    // Pushing IDs straight into the list leaves the running total alone, so it is set by hand: 8 +
    // 5 + 3 = 16.
    Cargo().CurCapacity = 16;
    Player().ClearTrailer();
    // Next to the bot island, so the deliverer does not go far.
    PlaceBoat({-22, 0, 84});
  }
  void TearDown() override {
    for (auto [id, capacity] : saved)
      const_cast<RefFish*>(RefFish::GetRef(id))->Capacity = capacity;
  }
  std::vector<std::pair<int, int>> saved;
};

TEST_F(DelivererTest, ALimitOfTenTakesOnlyTheEight) {
  Buy(BotDataType::DeliversCargo, 2);  // 2 x 2 + 6 = 10
  Buy(BotDataType::Delivers, 1);
  AIDeliverProxy* bot = BotAt<AIDeliverProxy>(0);
  ASSERT_NE(bot, nullptr);
  // Waits at most 1200 frames, 20 seconds at 60 a second; the assertion after it tells arrival in
  // the state from running out of time.
  for (int i = 0; i < 1200 && bot->state != BotAIState::ToHome; ++i) h.Frames(1);
  ASSERT_EQ(bot->state, BotAIState::ToHome);
  // After the 8, neither the 5 (13) nor the 3 (11) fits under 10.
  EXPECT_EQ(bot->fishList, std::vector<int32_t>{101});
  EXPECT_EQ(Cargo().fishIDList, (std::vector<int32_t>{102, 103}));
}

TEST_F(DelivererTest, ALimitOfTwelveTakesTheEightAndTheThreeAndSellsThemAtHome) {
  Buy(BotDataType::DeliversCargo, 3);  // 12
  Buy(BotDataType::Delivers, 1);
  AIDeliverProxy* bot = BotAt<AIDeliverProxy>(0);
  for (int i = 0; i < 1200 && bot->state != BotAIState::ToHome; ++i) h.Frames(1);
  ASSERT_EQ(bot->state, BotAIState::ToHome);
  // The 5 would make 13 and is passed over, but the search goes on and the 3 brings the load to
  // 11, within 12.
  EXPECT_EQ(bot->fishList, (std::vector<int32_t>{101, 103}));
  EXPECT_EQ(bot->curCapacity, 11);
  EXPECT_EQ(Cargo().fishIDList, std::vector<int32_t>{102});
  h.Seconds(1);
  EXPECT_GT(Player().ShownTrailerCount(), 0);
  int boxes = 0;
  for (TrailerView* t : bot->trailerList) boxes += t->inShow ? 1 : 0;
  // 11 units need two boxes; one segment of the player's flew over, so only the first shows.
  EXPECT_EQ(bot->trailerList.size(), 2u);
  EXPECT_EQ(boxes, 1);
  // Read after the pickup, so the difference below covers only what comes in on the way to Idle.
  double gold = CurrencyMgr::Instance().Gold();
  for (int i = 0; i < 60 * 60 && bot->state != BotAIState::Idle; ++i) h.Frames(1);
  EXPECT_EQ(bot->state, BotAIState::Idle);
  EXPECT_NEAR(CurrencyMgr::Instance().Gold() - gold, FishPriceOf(101) + FishPriceOf(103), 1e-6);
  EXPECT_TRUE(bot->fishList.empty());
}

TEST_F(DelivererTest, ALimitBelowEveryFishNeverLeavesIdle) {
  // One more than the limit of 8. The teardown still restores the true capacities, since they were
  // saved before the fixture's own change.
  for (int id : {101, 102, 103}) const_cast<RefFish*>(RefFish::GetRef(id))->Capacity = 9;
  Buy(BotDataType::Delivers, 1);  // cargo limit 8 at level 1
  AIDeliverProxy* bot = BotAt<AIDeliverProxy>(0);
  h.Seconds(5);
  EXPECT_EQ(bot->state, BotAIState::Idle);
  EXPECT_EQ(Cargo().fishIDList.size(), 3u);
}
