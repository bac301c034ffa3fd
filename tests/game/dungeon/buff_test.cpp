// Buffs: the table read into rows (and what a bad row gives), bonuses summed over the buffs
// held, re-adding that only lengthens, the never-ending buff, and expiry with its marker.
#include <gtest/gtest.h>

#include "engine/files/csv.hpp"
#include "game/core/globals.hpp"
#include "tests/game/dungeon/enemy_world.hpp"

namespace g = fw::game;

namespace {

// Feeds small CSV texts and the shipped table through readBuffTable to check which rows and
// bonuses survive, then puts buffs on a test enemy and follows them step by step. The enemy gets a
// buff by id through buff_add, which uses the shipped table, or as a ready BuffRow through
// buffs.add; final_stats then gives the summed bonuses. Timers count steps, so the tests move them
// on with frames.
g::DataTable table(std::string_view csv) {
  return std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(csv, "Dungeon_Buffs.csv"));
}

}  // namespace

TEST(BuffTable, TheShippedTableGivesTheWerewolfBuffItsTwoBonuses) {
  const g::BuffTable t = g::readBuffTable(fw::test::shippedTable("Dungeon_Buffs.csv"));
  const g::BuffRow* row = t.find("Buff_0000");
  ASSERT_NE(row, nullptr);
  EXPECT_GT(row->duration, 0);
  ASSERT_EQ(row->bonuses.size(), 2u);
  EXPECT_EQ(row->bonuses[0].stat, "Damage");
  EXPECT_EQ(row->bonuses[1].stat, "GlobalAcceleration");
}

TEST(BuffTable, BadRowsAndBonusesAreLeftOutAndTheRestRead) {
  const g::BuffTable t = g::readBuffTable(table(
      "ID,Duration,Affected_Stats\n"
      "Buff_a,8,Damage:0.3|GlobalAcceleration:0.2|\n"
      "Buff_b,soon,Damage:0.3|\n"          // a duration without digits: the row is left out
      "Buff_c,-1,Damage:0.5\n"             // no bar: no bonus, the buff itself stays
      "Buff_d,2,Damage:lots|Speed:0.1|\n"  // a fraction that is not a number: that bonus out
      "Buff_e,3,:0.4|\n"));                // no stat name
  // Five rows go in and only Buff_b drops out. A bad bonus costs just itself: Buff_c and Buff_e
  // stay without bonuses, and Buff_d keeps Speed.
  EXPECT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.find("Buff_b"), nullptr);
  ASSERT_NE(t.find("Buff_a"), nullptr);
  EXPECT_EQ(t.find("Buff_a")->bonuses.size(), 2u);
  EXPECT_EQ(t.find("Buff_c")->duration, -1);
  EXPECT_TRUE(t.find("Buff_c")->bonuses.empty());
  ASSERT_EQ(t.find("Buff_d")->bonuses.size(), 1u);
  EXPECT_EQ(t.find("Buff_d")->bonuses[0].stat, "Speed");
  EXPECT_TRUE(t.find("Buff_e")->bonuses.empty());
  EXPECT_TRUE(g::readBuffTable(nullptr).rows.empty()) << "no file: no buffs, no crash";
  EXPECT_TRUE(g::readBuffTable(table("ID,Length\nBuff_a,3\n")).rows.empty()) << "no Duration column";
}

class Buffs : public fw::test::EnemyWorld {};

TEST_F(Buffs, BonusesOfTheSameStatAddUp) {
  auto* e = makeEnemy(100, 100);
  EXPECT_EQ(e->final_stats("Damage"), 0) << "no buff: a multiplier of 1";
  e->buffs.add(g::BuffRow{"Buff_x", 5, {{"Damage", 0.25}}});
  e->buffs.add(g::BuffRow{"Buff_y", -1, {{"Damage", 0.5}, {"GlobalAcceleration", 0.5}, {"Unread", 9}}});
  // final_stats gives the bare sum, 0.25 + 0.5 = 0.75 over the two buffs, and the caller adds the
  // 1 that makes it a multiplier.
  EXPECT_DOUBLE_EQ(1 + e->final_stats("Damage"), 1.75);
  EXPECT_DOUBLE_EQ(e->final_stats("GlobalAcceleration"), 0.5);
}

TEST_F(Buffs, ReAddingOnlyEverRestoresTheFullDuration) {
  auto* e = makeEnemy(100, 100);
  const g::BuffRow timed{"Buff_x", 2, {{"Damage", 0.25}}};
  e->buffs.add(timed);
  frames(50);
  // At 60 steps a second 2 s are 120 steps, and the 50 already run leave 70.
  EXPECT_EQ(e->buffs.find("Buff_x")->timer, 70);
  e->buffs.add(timed);
  EXPECT_EQ(e->buffs.find("Buff_x")->timer, 120) << "back to the full 2 s";
  e->buffs.add(timed);
  EXPECT_EQ(e->buffs.find("Buff_x")->timer, 120) << "never longer";
  EXPECT_DOUBLE_EQ(e->final_stats("Damage"), 0.25) << "the bonuses are not added twice";

  // A duration of -1 means no end, so the buff is held with timed false.
  const g::BuffRow forever{"Buff_f", -1, {{"Damage", 1}}};
  e->buffs.add(forever);
  e->buffs.add(forever);
  EXPECT_FALSE(e->buffs.find("Buff_f")->timed);
  // One entry each for Buff_x and Buff_f: adding a buff already held makes no second entry.
  EXPECT_EQ(e->buffs.list().size(), 2u);
}

TEST_F(Buffs, AnUnknownIdGivesNothing) {
  auto* e = makeEnemy(100, 100);
  e->buff_add("Buff_9999");
  EXPECT_TRUE(e->buffs.list().empty());
  e->buff_add("Buff_0000");
  EXPECT_TRUE(e->buffs.has("Buff_0000")) << "from the shipped table";
}

TEST_F(Buffs, BuffsEndingInOneStepAllGoAndTheMarkerWithThem) {
  auto* e = makeEnemy(100, 100);
  e->buff_add("Buff_0000");
  // A duration of 0 ends both buffs in the first step. As they are added one after the other, a
  // removal that skipped the following entry would leave Buff_b behind.
  e->buffs.add(g::BuffRow{"Buff_a", 0, {}});
  e->buffs.add(g::BuffRow{"Buff_b", 0, {}});
  frames(1);
  EXPECT_FALSE(e->buffs.has("Buff_a"));
  EXPECT_FALSE(e->buffs.has("Buff_b")) << "removing one skips no other";
  // The marker's id is copied while the buff is held, because the entry that stores it is gone by
  // the time the marker is checked again.
  const fw::InstanceId marker = e->buffs.find("Buff_0000")->marker;
  ASSERT_TRUE(rt.exists(marker));
  // Zeroing the timer ends the buff on the next step without running through the duration the
  // table gives it.
  e->buffs.find("Buff_0000")->timer = 0;
  frames(1);
  EXPECT_FALSE(e->buffs.has("Buff_0000"));
  EXPECT_FALSE(rt.exists(marker)) << "the marker goes in the step the buff ends";
  e->buff_add("Buff_0000");
  frames(1);
  ASSERT_TRUE(e->buffs.has("Buff_0000"));
  EXPECT_TRUE(rt.exists(e->buffs.find("Buff_0000")->marker)) << "and comes back at the next draw";
}
