// The queue the game writes through: nothing is lost while the disk refuses, the writes go
// down in order once it takes them again, and what waits is always said.
#include "platform/store/queued_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {

// A disk that can be told to refuse every commit, as a full one does; it notes each group.
class FlakyDisk : public engine::MemoryStore {
 public:
  std::atomic<bool> full{false};
  std::atomic<int> groups{0};
  std::atomic<int> failedGroups{0};

  bool Apply(const std::vector<engine::StoreWrite>& writes) override {
    if (full) {
      ++failedGroups;
      return false;
    }
    ++groups;
    return engine::MemoryStore::Apply(writes);
  }
  std::string LastError() const override { return full ? "database or disk is full" : ""; }
};

struct Queue {
  FlakyDisk* disk = new FlakyDisk;
  engine::QueuedStore store{std::unique_ptr<engine::IStore>(disk)};
};

TEST(QueuedStoreTest, AFullDiskKeepsTheValuesAndWritesThemInOrderWhenSpaceIsBack) {
  engine::LogCapture log;
  Queue q;
  q.disk->full = true;
  ASSERT_TRUE(q.store.SetString("Gold", "10"));
  ASSERT_TRUE(q.store.SetInt("Exp", 5));
  ASSERT_TRUE(q.store.SetString("Gold", "20"));
  ASSERT_TRUE(q.store.DeleteKey("Exp"));
  // The game reads what it wrote at once, whatever the disk does.
  EXPECT_EQ(q.store.GetString("Gold"), "20");
  EXPECT_FALSE(q.store.HasKey("Exp"));
  EXPECT_FALSE(q.store.Flush(0.3));
  engine::StoreHealth h = q.store.Health();
  EXPECT_EQ(h.unsaved, 4u);
  EXPECT_EQ(h.failedWrites, 4u);
  EXPECT_EQ(h.problem, "database or disk is full");
  EXPECT_FALSE(q.disk->HasKey("Gold"));
  // Said once, not once a write or once a try.
  int said = 0;
  for (const auto& line : log.Lines()) said += line.text.find("cannot save") != std::string::npos;
  EXPECT_EQ(said, 1);

  q.disk->full = false;
  ASSERT_TRUE(q.store.SetInt("Grade", 2));  // a later write tries the waiting ones first
  ASSERT_TRUE(q.store.Flush(5));
  h = q.store.Health();
  EXPECT_EQ(h.unsaved, 0u);
  EXPECT_EQ(h.failedWrites, 4u);
  EXPECT_EQ(h.problem, "");
  EXPECT_EQ(h.lastProblem, "database or disk is full");
  EXPECT_EQ(q.disk->GetString("Gold"), "20");
  EXPECT_FALSE(q.disk->HasKey("Exp"));
  EXPECT_EQ(q.disk->GetInt("Grade"), 2);
  EXPECT_TRUE(log.Contains("saving again"));
}

TEST(QueuedStoreTest, WithoutNewWritesTheQueueIsTriedAgainOnItsOwn) {
  Queue q;
  q.disk->full = true;
  q.store.SetInt("Exp", 1);
  while (q.disk->failedGroups == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  q.disk->full = false;
  // No flush and no write: the writer's own retry brings it down.
  for (int i = 0; i < 400 && q.store.Health().unsaved > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(q.store.Health().unsaved, 0u);
  EXPECT_EQ(q.disk->GetInt("Exp"), 1);
}

TEST(QueuedStoreTest, ALongOutageIsFoldedToTheSameEndState) {
  Queue q;
  q.disk->full = true;
  const int writes = static_cast<int>(engine::QueuedStore::kFoldAt) * 3;
  for (int i = 0; i < writes; ++i) {
    q.store.SetInt("Exp", i);
    q.store.SetString("FishFarmCoin_101", std::to_string(i));
    if (i == writes / 2) q.store.DeleteAll();
    if (i % 7 == 0) q.store.SetInt("k" + std::to_string(i % 50), i);
  }
  // Memory stays bounded: a few entries a key, not every write.
  EXPECT_LT(q.store.Health().unsaved, engine::QueuedStore::kFoldAt + 64);
  q.disk->full = false;
  ASSERT_TRUE(q.store.Flush(5));
  EXPECT_EQ(q.disk->Entries(), q.store.Entries());
}

TEST(QueuedStoreTest, WritesReachTheDiskInTheOrderTheyWereMade) {
  TempDir dir;
  auto opened = engine::OpenSqliteStore(dir / "progress.db");
  ASSERT_TRUE(opened.store);
  {
    engine::QueuedStore q(std::move(opened.store));
    for (int i = 0; i < 2000; ++i) {
      q.SetInt("Exp", i);
      q.SetString("Last", "Exp " + std::to_string(i));
    }
    q.DeleteKey("Last");
    q.SetInt("Grade", 3);
  }  // the end waits for the queue
  auto reopened = engine::OpenSqliteStore(dir / "progress.db");
  ASSERT_TRUE(reopened.store);
  EXPECT_EQ(reopened.store->GetInt("Exp"), 1999);
  EXPECT_FALSE(reopened.store->HasKey("Last"));
  EXPECT_EQ(reopened.store->GetInt("Grade"), 3);
}

TEST(QueuedStoreTest, StartsFromEverythingTheDiskHolds) {
  TempDir dir;
  auto opened = engine::OpenSqliteStore(dir / "progress.db");
  ASSERT_TRUE(opened.store);
  const float tiny = std::numeric_limits<float>::denorm_min();
  ASSERT_TRUE(opened.store->SetFloat("LastPosX_101", tiny));
  ASSERT_TRUE(opened.store->SetFloat("LastPosZ_101", -std::numeric_limits<float>::max()));
  ASSERT_TRUE(opened.store->SetInt("Grade", std::numeric_limits<std::int32_t>::min()));
  ASSERT_TRUE(opened.store->SetString("Gold", "1.5E+20"));
  const auto entries = opened.store->Entries();
  engine::QueuedStore q(std::move(opened.store));
  EXPECT_EQ(q.GetFloat("LastPosX_101"), tiny);
  EXPECT_EQ(q.GetInt("Grade"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(q.Entries(), entries);
}

TEST(QueuedStoreTest, ANumberThatIsNotOneIsRefusedAtOnce) {
  Queue q;
  EXPECT_FALSE(q.store.SetFloat("LastPosX_101", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(q.store.Health().unsaved, 0u);
}

}  // namespace
