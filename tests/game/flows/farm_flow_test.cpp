// The farm through the real game: a night's day end grows and dries the soil set by the
// script and saves it, the processing timers finish what falls due by 26:00 and by 06:00,
// Continue brings the soil back, and the resort shows one crop per record, which G ages on
// screen only and F harvests.
#include <algorithm>
#include <sstream>

#include "engine/files/json.hpp"
#include "flow_fixture.hpp"

using flows::GameRun;
using fw::Value;

namespace {

constexpr int kCols = 15, kRows = 9;

// Pixel centre of plot soil_0's cell: the plot's top-left tile is (2, 20).
int cellX(int c) { return (2 + c) * 16 + 8; }
int cellY(int r) { return (20 + r) * 16 + 8; }

std::string crop(int c, int r, const char* id, int days) {
  std::ostringstream s;
  s << R"({"x":)" << cellX(c) << R"(,"y":)" << cellY(r) << R"(,"id":")" << id << R"(","daysOld":)" << days
    << R"(,"hasHarvested":0})";
  return s.str();
}

// Columns 0..11 watered (column 0 under young red beans, column 1 with a retaining
// fertiliser), column 12 tilled under red beans of two days, column 13 tilled under cassava:
// ripe in row 0, a seedling in row 2, one day short in row 4; column 14 untilled.
std::string farm() {
  std::ostringstream s;
  s << "[";
  for (int c = 0; c < kCols; ++c) {
    s << (c ? "," : "") << "[";
    for (int r = 0; r < kRows; ++r) {
      std::string cell;
      if (c == 0 && r < 5) cell = "[3," + crop(c, r, "Crop_0002", 0) + ",-1]";
      else if (c == 1) cell = R"([3,-1,"Fertilizer_0002"])";
      else if (c < 12) cell = "[3,-1,-1]";
      else if (c == 12 && r < 3) cell = "[2," + crop(c, r, "Crop_0002", 2) + ",-1]";
      else if (c == 13 && r == 0) cell = "[2," + crop(c, r, "Crop_0001", 12) + ",-1]";
      else if (c == 13 && r == 2) cell = "[2," + crop(c, r, "Crop_0001", 0) + ",-1]";
      else if (c == 13 && r == 4) cell = "[2," + crop(c, r, "Crop_0001", 11) + ",-1]";
      else if (c == 12 || c == 13) cell = "[2,-1,-1]";
      else cell = "[1,-1,-1]";
      s << (r ? "," : "") << cell;
    }
    s << "]";
  }
  s << "]";
  return s.str();
}

// The locked plot: a watered cell with a crop and a tilled one that nothing may touch.
std::string locked() {
  std::string s = "[";
  for (int c = 0; c < 5; ++c) {
    s += c ? ",[" : "[";
    for (int r = 0; r < 5; ++r) {
      std::string cell = "[1,-1,-1]";
      if (c == 0 && r == 0) cell = R"([3,{"x":392,"y":280,"id":"Crop_0002","daysOld":1,"hasHarvested":0},-1])";
      if (c == 1 && r == 0) cell = "[2,-1,-1]";
      s += (r ? "," : "") + cell;
    }
    s += "]";
  }
  return s + "]";
}

Value cellOf(const Value& plot, int c, int r) { return plot.at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(r)); }

Value savedBody(const GameRun& run) {
  const std::string file = flows::slurp(run.storage() / "save.ssave");
  EXPECT_GT(file.size(), 64u);
  return fw::files::parseJson(std::string_view(file).substr(64), "save");
}

}  // namespace

TEST(FarmFlow, TheNightGrowsAndDriesTheSoilAndContinueShowsTheCrops) {
  GameRun run("farm");
  // Day 2 of a new game: the soil and the timers set, then the day-end key.
  const std::string night =
      "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n+1 set Shortcut true\n"
      "+1 set soilData {\"room_resort\":{\"soil_0\":" + farm() + ",\"soil_1\":" + locked() + "}}\n"
      "+1 set processingTimer_all {\"grinding\":{\"0\":[-1,90000,2]},\"mixing\":{\"1\":[-1,14400,3]},"
      "\"drying\":{\"2\":[-1,28800,3]}}\n"
      "+1 set processingTimer_today {\"grinding\":{\"0\":90000}}\n"
      "+1 key press t\n";
  ASSERT_EQ(run.run(night, 90, {89}), 0);

  // The processing timers: 25:00 and 04:00 done, 08:00 waiting for the clock.
  const Value afterNight = run.dump(89);
  const Value all = afterNight.get("globals").get("processingTimer_all");
  EXPECT_EQ(all.get("grinding").rec().size(), 0u);
  EXPECT_EQ(all.get("mixing").rec().size(), 0u);
  EXPECT_TRUE(all.get("drying").get("2").deepEquals(Value::array({-1, 28800, 3})));
  EXPECT_EQ(afterNight.get("globals").get("processingTimer_today").get("drying").get("2").real(), 28800);

  // The save: crops aged on watered cells only, about nine in ten watered cells dried, the
  // fertiliser kept, the locked plot untouched.
  const Value body = savedBody(run);
  const Value soil0 = body.get("soil_0");
  ASSERT_EQ(soil0.arr().size(), static_cast<std::size_t>(kCols));
  for (int r = 0; r < 5; ++r) EXPECT_EQ(cellOf(soil0, 0, r).at(1).get("daysOld").real(), 1) << r;
  for (int r = 0; r < 3; ++r) EXPECT_EQ(cellOf(soil0, 12, r).at(1).get("daysOld").real(), 2) << r;
  EXPECT_EQ(cellOf(soil0, 13, 4).at(1).get("daysOld").real(), 11);
  int watered = 0, dried = 0;
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < kRows; ++r) {
      const Value cell = cellOf(soil0, c, r);
      if (c == 1) {
        EXPECT_EQ(cell.at(2).str(), "Fertilizer_0002") << "drying keeps the fertiliser";
        continue;
      }
      ++watered;
      EXPECT_NE(cell.at(0).real(), 1) << "watered soil dries, it never falls back to untilled";
      dried += cell.at(0).real() == 2;
    }
  EXPECT_GE(dried, watered * 75 / 100);
  EXPECT_LE(dried, watered * 98 / 100);
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(cellOf(soil0, 14, r).at(0).real(), 1);
  EXPECT_TRUE(body.get("soil_1").deepEquals(fw::files::parseJson(locked(), "locked")));

  // Continue: the grids come back as saved; in the resort one crop stands per record.
  const std::string next =
      "10 key press right\n12 key press right\n14 key press f\nawait room room_myroom\n"
      "+40 set target_room 11\n+1 set target_x " + std::to_string(cellX(13)) + "\n+1 set target_y " +
      std::to_string(cellY(0) + 10) + "\n+1 room room_resort\n"
      "await room room_resort\n"
      // The farm's guide card may be up on the first visit: F closes it, the next F harvests.
      "+60 key press f\n+60 key press f\n+30 set Shortcut true\n+1 key press g\n";
  std::vector<long> dumps;
  for (long f = 60; f <= 600; f += 10) dumps.push_back(f);
  ASSERT_EQ(run.run(next, 600, dumps), 0);
  bool home = false, farmSeen = false;
  for (long f : dumps) {
    const Value d = run.dump(f);
    if (d.get("room").str() == "room_myroom" && !home) {
      home = true;
      EXPECT_TRUE(d.get("globals").get("soilData").get("room_resort").get("soil_0").deepEquals(soil0));
      EXPECT_TRUE(d.get("globals").get("soilData").get("room_resort").get("soil_1").deepEquals(body.get("soil_1")));
    }
    if (d.get("room").str() != "room_resort" || farmSeen) continue;
    farmSeen = true;
    std::vector<std::pair<double, double>> records, standing;
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r)
        if (cellOf(soil0, c, r).at(1).isRecord()) records.emplace_back(cellX(c), cellY(r));
    for (const Value& i : flows::instancesOf(d, "obj_crops")) {
      standing.emplace_back(i.get("x").real(), i.get("y").real());
      if (i.get("x").real() == cellX(13) && i.get("y").real() == cellY(2)) {
        EXPECT_EQ(i.get("depth").real(), 1) << "a seedling";
      }
    }
    std::sort(records.begin(), records.end());
    std::sort(standing.begin(), standing.end());
    EXPECT_EQ(standing, records) << "the locked plot's crop stays unseen";
  }
  EXPECT_TRUE(home);
  ASSERT_TRUE(farmSeen);

  // F below the ripe cassava took it into the backpack; G aged the crops on show only.
  const Value last = run.dump(600);
  EXPECT_EQ(last.get("room").str(), "room_resort");
  int cassava = 0;
  for (const Value& slot : last.get("globals").get("PlayerBackpack").arr())
    if (slot.isArray() && slot.at(0).str() == "Items_0500") cassava += static_cast<int>(slot.at(1).real());
  EXPECT_EQ(cassava, 1);
  const Value farmNow = last.get("globals").get("soilData").get("room_resort").get("soil_0");
  EXPECT_EQ(cellOf(farmNow, 13, 0).at(1).real(), -1) << "the harvested crop's record is gone";
  EXPECT_EQ(cellOf(farmNow, 13, 4).at(1).get("daysOld").real(), 11) << "G leaves the records";
  EXPECT_EQ(cellOf(farmNow, 13, 2).at(1).get("daysOld").real(), 0);

  // The farm as it looks: the worked field and its crops.
  ASSERT_EQ(run.run(next, 300, {}, {"--screenshot 290:" + (run.dir() / "farm.png").string()}), 0);
  EXPECT_TRUE(std::filesystem::exists(run.dir() / "farm.png"));
}
