// What every store backend promises, run against each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/queued_store.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {

using engine::IStore;
using engine::StoreEntry;
using engine::StoreKind;

// A backend needs a default constructor and an Open that returns an empty store; the typed fixture
// below uses nothing else of it.
struct MemoryBackend {
  std::unique_ptr<IStore> Open() { return std::make_unique<engine::MemoryStore>(); }
};

struct SqliteBackend {
  // The folder belongs to the backend, so it exists for as long as the backend does and each test
  // starts from an empty one.
  TempDir dir;
  std::unique_ptr<IStore> Open() {
    auto opened = engine::OpenSqliteStore(dir / "progress.db");
    // ASSERT cannot be used in a function that returns a value, so a failed open is only recorded
    // here; SetUp stops the test on the null pointer.
    EXPECT_TRUE(opened.store) << opened.error;
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return.
    return std::move(opened.store);
  }
};

// The store the game plays on: the same promises, answered from memory and committed behind.
struct QueuedSqliteBackend {
  TempDir dir;
  std::unique_ptr<IStore> Open() {
    auto opened = engine::OpenSqliteStore(dir / "progress.db");
    EXPECT_TRUE(opened.store) << opened.error;
    return std::make_unique<engine::QueuedStore>(std::move(opened.store));
  }
};

// Each test body is compiled once per backend and runs on a fresh fixture. A fatal failure in
// SetUp keeps the body from running.
template <class Backend>
class StoreContract : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = backend_.Open();
    ASSERT_TRUE(store_);
  }

  // Declared before store_ so that it is destroyed after it: the store closes its files before the
  // backend's folder goes away.
  Backend backend_;
  std::unique_ptr<IStore> store_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, QueuedSqliteBackend>;
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, EachKindReadsBackOnlyAsItself) {
  // The fixture is a dependent base class in a typed test, so its members are reachable only
  // through this->.
  IStore& s = *this->store_;
  ASSERT_TRUE(s.SetInt("i", -42));
  ASSERT_TRUE(s.SetFloat("f", 0.1f));
  // The text looks like a number, yet GetInt and GetFloat must still find nothing: kinds are not
  // converted.
  ASSERT_TRUE(s.SetString("s", "7"));

  EXPECT_EQ(s.GetInt("i"), -42);
  EXPECT_EQ(s.GetFloat("f"), 0.1f);
  EXPECT_EQ(s.GetString("s"), "7");

  EXPECT_FALSE(s.GetFloat("i"));
  EXPECT_FALSE(s.GetString("i"));
  EXPECT_FALSE(s.GetInt("f"));
  EXPECT_FALSE(s.GetString("f"));
  EXPECT_FALSE(s.GetInt("s"));
  EXPECT_FALSE(s.GetFloat("s"));

  EXPECT_FALSE(s.GetInt("absent"));
  EXPECT_FALSE(s.GetFloat("absent"));
  EXPECT_FALSE(s.GetString("absent"));
  EXPECT_FALSE(s.HasKey("absent"));
  EXPECT_TRUE(s.HasKey("i") && s.HasKey("f") && s.HasKey("s"));
}

TYPED_TEST(StoreContract, ExtremeValuesSurvive) {
  IStore& s = *this->store_;
  // Zero is included because a stored 0 must differ from an absent key; an empty result would not
  // compare equal to it.
  const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), 0, -1};
  for (std::int32_t v : ints) {
    ASSERT_TRUE(s.SetInt("i", v));
    EXPECT_EQ(s.GetInt("i"), v);
  }
  // These cover the largest and most negative finite values, the smallest positive one, and whole
  // numbers, whose text could be mistaken for an int. Infinity is accepted, unlike NaN.
  const float floats[] = {std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::denorm_min(),
                          -2.0f,
                          20.0f,
                          std::numeric_limits<float>::infinity()};
  for (float v : floats) {
    ASSERT_TRUE(s.SetFloat("f", v));
    EXPECT_EQ(s.GetFloat("f"), v);
  }
}

TYPED_TEST(StoreContract, NotANumberFloatIsRefusedAndOldValueKept) {
  IStore& s = *this->store_;
  ASSERT_TRUE(s.SetFloat("f", 3.5f));
  engine::LogCapture log;
  EXPECT_FALSE(s.SetFloat("f", std::nanf("")));
  // The refusal must come before the old value is touched, so 3.5 is still there.
  EXPECT_EQ(s.GetFloat("f"), 3.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"f\""));
}

TYPED_TEST(StoreContract, OverwriteReplacesValueAndKind) {
  IStore& s = *this->store_;
  ASSERT_TRUE(s.SetInt("k", 1));
  ASSERT_TRUE(s.SetInt("k", 2));
  EXPECT_EQ(s.GetInt("k"), 2);
  // A key holds one value of one kind. Writing it as a string removes the int, so Entries shows a
  // single row.
  ASSERT_TRUE(s.SetString("k", "two"));
  EXPECT_FALSE(s.GetInt("k"));
  EXPECT_EQ(s.GetString("k"), "two");
  EXPECT_EQ(s.Entries(), (std::vector<StoreEntry>{{"k", StoreKind::String, "two"}}));
}

TYPED_TEST(StoreContract, DeleteKeyAndDeleteAll) {
  IStore& s = *this->store_;
  ASSERT_TRUE(s.SetInt("a", 1));
  ASSERT_TRUE(s.SetFloat("b", 2));
  ASSERT_TRUE(s.SetString("c", "3"));
  ASSERT_TRUE(s.DeleteKey("b"));
  // Deleting an absent key counts as success.
  ASSERT_TRUE(s.DeleteKey("never there"));
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_TRUE(s.HasKey("a"));
  ASSERT_TRUE(s.DeleteAll());
  EXPECT_TRUE(s.Entries().empty());
  EXPECT_FALSE(s.HasKey("a"));
  // Still usable afterwards.
  ASSERT_TRUE(s.SetInt("a", 5));
  EXPECT_EQ(s.GetInt("a"), 5);
}

TYPED_TEST(StoreContract, EntriesAreSortedWithKindAndText) {
  IStore& s = *this->store_;
  // The keys are written out of order on purpose, and the listing sorts them: Gold comes before
  // Grade because 'o' is less than 'r'. The float 0.1f is listed as the short text 0.1, not with
  // the extra digits of its binary value.
  ASSERT_TRUE(s.SetString("Gold", "1.5E+20"));
  ASSERT_TRUE(s.SetInt("Grade", -3));
  ASSERT_TRUE(s.SetFloat("LastPosX_101", -2.5f));
  ASSERT_TRUE(s.SetFloat("LastPosZ_101", 0.1f));
  ASSERT_TRUE(s.SetInt("Exp", 150));
  ASSERT_TRUE(s.SetString("CatchFishList_101", ""));
  EXPECT_EQ(s.Entries(), (std::vector<StoreEntry>{
                             {"CatchFishList_101", StoreKind::String, ""},
                             {"Exp", StoreKind::Int, "150"},
                             {"Gold", StoreKind::String, "1.5E+20"},
                             {"Grade", StoreKind::Int, "-3"},
                             {"LastPosX_101", StoreKind::Float, "-2.5"},
                             {"LastPosZ_101", StoreKind::Float, "0.1"},
                         }));
}

TYPED_TEST(StoreContract, KeysAndValuesStayLiteral) {
  IStore& s = *this->store_;
  // Each text serves as key and as value, the empty one included. The last is built with an
  // explicit length of 10 (3 + 1 + 6), since a plain C string would end at the zero byte.
  const std::string texts[] = {
      "",
      "it's",
      "say \"hi\"",
      "a;b;c",
      "x'); DROP TABLE prefs; --",
      "' OR '1'='1",
      "?1 ?2 :name @x $y",
      "%s %d \\n",
      "line\nbreak\ttab",
      "魚 のフィッシュ 🐟",
      std::string("nul\0inside", 10),
  };
  for (const std::string& t : texts) {
    ASSERT_TRUE(s.SetString(t, t)) << t;
    ASSERT_TRUE(s.SetString("v", t));
  }
  // Reading starts only after all the writes, so a text that overwrote or removed another one's
  // entry is noticed.
  for (const std::string& t : texts) {
    EXPECT_TRUE(s.HasKey(t)) << t;
    EXPECT_EQ(s.GetString(t), t) << t;
  }
  EXPECT_EQ(s.GetString("v"), texts[std::size(texts) - 1]);
  auto entries = s.Entries();
  // There is one entry for each distinct text, plus "v", which was overwritten each time: 11 + 1 =
  // 12.
  EXPECT_EQ(entries.size(), std::size(texts) + 1);
  for (const StoreEntry& e : entries) {
    if (e.key != "v") {
      EXPECT_EQ(e.key, e.value);
    }
  }
  ASSERT_TRUE(s.DeleteKey("x'); DROP TABLE prefs; --"));
  EXPECT_EQ(s.Entries().size(), std::size(texts));
}

}  // namespace
