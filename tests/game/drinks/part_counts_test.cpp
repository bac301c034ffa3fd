// The cup's part counts are typed in C++ and a record of numbers to scripts and dumps: the
// registry hands out a copy in the cup's order, takes a record of numbers whole and refuses
// anything else without touching the cup.
#include <gtest/gtest.h>

#include "engine/vars/registry.hpp"
#include "game/drinks/drinks_globals.hpp"

namespace g = fw::game;
using fw::Value;

TEST(PartCounts, CountsKeepTheirOrderAndAnswerZeroForOthers) {
  g::PartCounts c;
  c.set("Ingredient_0002", 1);
  c.set("Ingredient_0001", 0);
  c.set("Ingredient_0002", 3);
  ASSERT_EQ(c.parts.size(), 2u);
  EXPECT_EQ(c.parts[0].first, "Ingredient_0002");
  EXPECT_EQ(c.count("Ingredient_0002"), 3);
  EXPECT_EQ(c.count("Ingredient_0009"), 0);
}

TEST(PartCounts, TheRegistryTakesARecordOfNumbersAndRefusesTheRest) {
  g::DrinksGlobals d;
  d.partCount.set("Ingredient_0001", 2);
  fw::VarRegistry r;
  d.bind(r);
  Value seen = r.get("partCount");
  ASSERT_TRUE(seen.isRecord());
  EXPECT_EQ(seen.get("Ingredient_0001").real(), 2);
  seen.rec().set("Ingredient_0001", 9);  // a copy: the cup is unchanged
  EXPECT_EQ(d.partCount.count("Ingredient_0001"), 2);

  Value next = Value::record();
  next.rec().set("Ingredient_0005", 4);
  next.rec().set("Ingredient_0001", 1);
  EXPECT_TRUE(r.set("partCount", next));
  ASSERT_EQ(d.partCount.parts.size(), 2u);
  EXPECT_EQ(d.partCount.parts[0].first, "Ingredient_0005");
  EXPECT_EQ(d.partCount.count("Ingredient_0001"), 1);

  Value bad = Value::record();
  bad.rec().set("Ingredient_0001", "lots");
  for (const Value& refused : {Value(3), Value::array({1}), bad}) {
    EXPECT_FALSE(r.set("partCount", refused)) << refused.debugString();
    EXPECT_EQ(d.partCount.count("Ingredient_0005"), 4) << "the cup stays as it was";
  }
}
