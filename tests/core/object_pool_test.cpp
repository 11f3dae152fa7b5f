/*
 * Checks that ObjectPool loads a template once, hands out clones and takes them back for reuse.
 * The fixture writes one small template into a temporary folder, points Resources at it and
 * initializes the pool inside a live Engine. Recycled objects are filed under their current name,
 * so Get finds one again as long as it keeps its clone name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "support/temp_dir.h"

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Prefab/FX");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load. The non-zero position lets a test tell a kept position from a reset one.
    std::ofstream(dir / "Prefab/FX/Fx_Coin.json") << R"({"name": "Fx_Coin", "position": [1, 0, 0]})";
    engine::Resources::SetRoot(dir.path());
    // The template cache is static, so it's emptied before and after a test to keep templates from
    // leaking between tests.
    engine::TemplateLibrary::ClearCache();
    pool.Init();
  }
  void TearDown() override { engine::TemplateLibrary::ClearCache(); }
  TempDir dir;
  engine::Engine e;
  // Declared after the engine, so it's destroyed before it.
  ObjectPool pool;
  engine::LogCapture log;
};

}  // namespace

TEST_F(ObjectPoolTest, RecycledObjectComesBackActiveUnderItsCloneName) {
  engine::SceneObject* a = pool.Get("FX", "Fx_Coin", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "Fx_Coin(Clone)");
  EXPECT_EQ(a->Transform().Parent(), pool.PoolTrans());
  pool.Recycle(a, false);
  EXPECT_FALSE(a->ActiveSelf());
  engine::SceneObject* b = pool.Get("FX", "Fx_Coin", false);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(ObjectPoolTest, TwoGetsGiveTwoObjectsFromOneTemplateLoad) {
  engine::SceneObject* a = pool.Get("FX", "Fx_Coin", false);
  // The template is remembered by its plain name, whatever path asks next.
  engine::SceneObject* b = pool.Get("Elsewhere", "Fx_Coin", true);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->Transform().LocalPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(a->Transform().LocalPosition(), engine::Vec3(1, 0, 0));
  // No template exists under "Elsewhere", so a second load would have logged a failure.
  EXPECT_FALSE(log.Contains("Failed"));
}

TEST_F(ObjectPoolTest, RenamedObjectIsFiledUnderItsNewName) {
  engine::SceneObject* a = pool.Get("FX", "Fx_Coin", false);
  a->SetName("Renamed");
  pool.Recycle(a, false);
  EXPECT_EQ(pool.PooledCount("Renamed"), 1);
  // The renamed object no longer matches the clone name, so Get has to make a new one.
  EXPECT_NE(pool.Get("FX", "Fx_Coin", false), a);
}

TEST_F(ObjectPoolTest, RecycleKeepsOrResetsTheParent) {
  engine::SceneObject* holder = e.GetScene().CreateObject("Holder");
  engine::SceneObject* a = pool.Get("FX", "Fx_Coin", &holder->Transform(), false);
  pool.Recycle(a, false);
  EXPECT_EQ(a->Transform().Parent(), &holder->Transform());
  a = pool.Get("FX", "Fx_Coin", &holder->Transform(), false);
  // Passing true moves the object back under the pool's own transform; false above left it with
  // the holder.
  pool.Recycle(a, true);
  EXPECT_EQ(a->Transform().Parent(), pool.PoolTrans());
}

TEST_F(ObjectPoolTest, MissingTemplateIsLoggedWithItsFullPath) {
  EXPECT_EQ(pool.Get("Boat", "Boat_9", false), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Boat/Boat_9"));
}
