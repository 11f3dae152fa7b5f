/*
 * Pins the state hash to a known value, then shows which differences between two states change it
 * and which do not.
 */
#include "app/state_hash.h"

#include <gtest/gtest.h>

TEST(StateHash, IsTheFnvOfTheSortedCompactJson) {
  // This type keeps keys as inserted, so b comes first here and must be sorted before hashing.
  nlohmann::ordered_json state;
  state["b"] = {2, 3.5};
  state["a"] = 1;
  // FNV-1a of {"a":1,"b":[2,3.5]}.
  EXPECT_EQ(StateHashText(state), "8767334b969e3f89");
}

TEST(StateHash, TheOrderOfKeysDoesNotCountButEveryValueDoes) {
  nlohmann::ordered_json one = {{"gold", 10}, {"maps", {{"101", {{"cargo", {101, 102}}}}}}};
  nlohmann::ordered_json other;
  other["maps"]["101"]["cargo"] = {101, 102};
  other["gold"] = 10;
  EXPECT_EQ(StateHash(one), StateHash(other));
  other["maps"]["101"]["cargo"] = {102, 101};  // the order of a list is part of the state
  EXPECT_NE(StateHash(one), StateHash(other));
  other["maps"]["101"]["cargo"] = {101, 102};
  other["gold"] = 10.000000001;
  EXPECT_NE(StateHash(one), StateHash(other));
}
