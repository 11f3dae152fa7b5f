/*
 * Checks that SocialMgr holds events back while its service can't start and sends them after a
 * later Init succeeds, and that showing the overlay freezes game time. The Engine owns the
 * service, and the tests keep a raw pointer to drive and inspect it.
 */
#include <gtest/gtest.h>

#include "core/social_mgr.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

TEST(Social, EventsQueueUntilTheSdkIsReadyThenFlushInOrder) {
  engine::Engine e;
  auto* sdk = new engine::LocalSocialService(/*failInit=*/true);
  e.Provide<engine::ISocialService>(std::unique_ptr<engine::ISocialService>(sdk));
  engine::LogCapture log;
  SocialMgr m;
  m.Init();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Social SDK"));
  m.LogSocialEvent("plain", std::nullopt, std::nullopt);
  m.LogSocialEvent("withParam", std::string("7"), std::string("level"));
  // A value without a parameter name counts as a simple event: the name is queued and the "7"
  // dropped.
  m.LogSocialEvent("half", std::string("7"), std::nullopt);
  EXPECT_EQ(m.storedEvent, (std::vector<std::string>{"plain", "half"}));
  ASSERT_EQ(m.storedComplexEvent.size(), 1u);

  // A later, successful start flushes the simple queue first, then the complex one.
  auto* good = new engine::LocalSocialService();
  e.Provide<engine::ISocialService>(std::unique_ptr<engine::ISocialService>(good));
  m.Init();
  // "half" was logged after "withParam" but comes out before it, because order holds within a
  // queue and not across the two.
  EXPECT_EQ(good->Recorded(),
            (std::vector<std::string>{"activate", "plain", "half", "withParam level=7"}));
  EXPECT_TRUE(m.storedEvent.empty());
  EXPECT_TRUE(m.storedComplexEvent.empty());
}

TEST(Social, HidingTheGameStopsTimeAndShowingResumesIt) {
  engine::Engine e;
  auto* sdk = new engine::LocalSocialService();
  e.Provide<engine::ISocialService>(std::unique_ptr<engine::ISocialService>(sdk));
  SocialMgr m;
  m.Init();
  sdk->SetOverlayShown(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  sdk->SetOverlayShown(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}
