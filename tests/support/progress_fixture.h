#pragma once

#include <gtest/gtest.h>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/singleton.h"
#include "platform/services/analytics.h"
#include "platform/store/memory_store.h"

// Fresh managers over an in-memory store with recorded analytics, for tests of the progress
// model that need no tables or scene.
class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    LocalSave::SetStore(&store);
    AnalyticsMgr::Set(&analytics);
  }
  void TearDown() override {
    AnalyticsMgr::Set(nullptr);
    LocalSave::SetStore(nullptr);
    SingletonRegistry::ResetAll();
  }

  engine::MemoryStore store;
  engine::RecordingAnalytics analytics;
};
