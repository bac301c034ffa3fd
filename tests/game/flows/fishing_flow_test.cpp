// Fishing and the farm tools through the real game: Continue on a saved day, into the
// neighbourhood and through its door to the lakeside, the rod chosen by its number key, a
// cast from the jetty onto the water, a strike in the bite and the chart played by arrow keys
// as each note crosses the check line: one fish more in the backpack and the player idle.
// Unplayed, the same chart lands nothing. Then through the lakeside's door to the resort,
// where the hoe tills a cell of the first plot and the can waters it, the player held still
// while it swings.
//
// The bite's moment and the notes' crossings are worked out, not guessed: the first wait is
// the second draw of the run's "minigames" stream (seeded from --seed), the notes spawn on
// the metronome's grid of whole beats from the strike, and a note rides 100 pixels at the
// chart's note speed to the line.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/random.hpp"
#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

constexpr long kSeed = 11;  // the flow runs' --seed
constexpr int kRoomNeighborhood = 8;

// The chart's note codes by beat (bar 1 beat 1 first).
constexpr int kChart[17][3] = {{2, 0, 1},  {0, 0, 0}, {9, 0, 14}, {1, 0, 2},  {0, 0, 1},  {0, 0, 2},
                               {9, 0, 14}, {2, 0, 1}, {0, 0, 0},  {1, 0, 2},  {9, 0, 14}, {2, 0, 9},
                               {14, 0, 1}, {9, 0, 14}, {1, 1, 0}, {0, 0, 1},  {0, 0, 0}};

const char* arrowKey(int code) {
  switch (code % 5) {
    case 1: return "up";
    case 2: return "down";
    case 3: return "left";
    default: return "right";
  }
}

struct Seen {
  std::string room, state;
  double x = 0, y = 0;
};

Seen playerIn(const fw::Value& dump) {
  Seen s;
  s.room = dump.get("room").str();
  for (const fw::Value& p : flows::instancesOf(dump, "obj_player")) {
    s.state = p.get("state").str();
    s.x = p.get("x").real();
    s.y = p.get("y").real();
  }
  return s;
}

int countOf(const fw::Value& dump, const std::string& item) {
  int n = 0;
  for (const fw::Value& slot : dump.get("globals").get("PlayerBackpack").arr())
    if (slot.isArray() && slot.at(0).str() == item) n += static_cast<int>(slot.at(1).real());
  return n;
}

// A day-3 save, Continue, and the walk through the neighbourhood's door to the lakeside's
// jetty; the rod (slot 2) cast with a tap of F, at charge 0: the float lands 10 pixels out.
const std::string kToTheJetty =
    "10 key press right\n12 key press right\n14 key press f\n"
    "await room room_myroom\n"
    "+40 set target_room " + std::to_string(kRoomNeighborhood) + "\n+1 set target_x 256\n+1 set target_y 600\n"
    "+1 room room_neighborhood\n"
    "await room room_neighborhood\n+10 key down down\n"
    "await room room_lakeside\n+1 key up down\n"
    // The fishing card of the first visit: F pages it shut.
    "+60 key press f\n+60 key press f\n"
    // Down the path and out along the jetty to its end.
    "+60 key down down\n+81 key up down\n+1 key down right\n+160 key up right\n"
    "+5 key press 2\n+5 key press f\n";

// The frames at which each note of the chart crosses the check line, from the strike's frame:
// the first bar's note is out at the strike, beat k (from 0) at the first frame whose clock,
// less one frame, has reached k beats; each first moves the frame after it spawns and reaches
// the line after 193.3 moves.
struct Crossing {
  long frame;
  int code;
};
std::vector<Crossing> crossings(long strike) {
  std::vector<Crossing> out;
  const double frameMs = 1000.0 / 60, beatMs = 60000.0 / 191;
  for (int k = 0; k < 17 * 3; ++k) {
    const int code = kChart[k / 3][k % 3];
    if (!code) continue;
    const long spawn = k == 0 ? strike : strike + static_cast<long>(std::ceil((k * beatMs + frameMs) / frameMs));
    out.push_back({spawn + 194, code});
  }
  return out;
}

// The chart played: taps pressed at their crossing, holds held from start to end.
std::string playTheChart(long strike) {
  std::ostringstream s;
  for (const Crossing& c : crossings(strike)) {
    if (c.code <= 4) s << c.frame << " key press " << arrowKey(c.code) << "\n";
    else if (c.code <= 9) s << c.frame << " key down " << arrowKey(c.code) << "\n";
    else s << c.frame << " key up " << arrowKey(c.code) << "\n";
  }
  return s.str();
}

class FishingFlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun("fishing");
    // A save of day 3 (a new game and the day-end key).
    ASSERT_EQ(run_->run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                        "+1 set Shortcut true\n+1 key press t\n",
                        80, {}),
              0);
    // Where the cast lands: the first frame of the wait.
    std::vector<long> dumps;
    for (long f = 560; f <= 660; ++f) dumps.push_back(f);
    ASSERT_EQ(run_->run(kToTheJetty, 661, dumps), 0);
    for (long f : dumps)
      if (playerIn(run_->dump(f)).state == "fishing_waiting") {
        landed_ = f;
        break;
      }
    ASSERT_GT(landed_, 0) << "the float never came to rest on the water";
    // The wait: the stream's first draw sways the line, its second is the whole seconds to
    // the bite, which lasts two.
    fw::Random minigames(fw::RandomStreams::seedFor(kSeed, "minigames"));
    minigames.irandom(5);
    const long wait = minigames.irandom_range(3, 6);
    strike_ = landed_ + wait * 60 + 60;
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static inline GameRun* run_ = nullptr;
  static inline long landed_ = -1, strike_ = -1;
};

TEST_F(FishingFlow, TheChartPlayedOnTheBeatLandsAFish) {
  const long end = strike_ + 1460;
  const std::string script = kToTheJetty + std::to_string(strike_) + " key press f\n" + playTheChart(strike_);
  ASSERT_EQ(run_->run(script, end + 1, {landed_ + 1, strike_ - 1, strike_ + 5, end}), 0);
  const Seen resting = playerIn(run_->dump(landed_ + 1));
  EXPECT_EQ(resting.room, "room_lakeside");
  EXPECT_EQ(resting.state, "fishing_waiting");
  const int before = countOf(run_->dump(strike_ - 1), "Items_2800");
  const fw::Value playing = run_->dump(strike_ + 5);
  EXPECT_EQ(playerIn(playing).state, "fishing_beatFishing") << "the strike fell in the bite";
  EXPECT_EQ(flows::instancesOf(playing, "obj_beatFishing").size(), 1u);
  const fw::Value after = run_->dump(end);
  EXPECT_EQ(playerIn(after).state, "idle");
  EXPECT_TRUE(flows::instancesOf(after, "obj_beatFishing").empty());
  EXPECT_TRUE(flows::instancesOf(after, "oMetronomeMute").empty());
  EXPECT_EQ(countOf(after, "Items_2800"), before + 1);
}

TEST_F(FishingFlow, TheChartLeftUnplayedLandsNothing) {
  const long end = strike_ + 1460;
  const std::string script = kToTheJetty + std::to_string(strike_) + " key press f\n";
  ASSERT_EQ(run_->run(script, end + 1, {strike_ - 1, strike_ + 5, end}), 0);
  EXPECT_EQ(playerIn(run_->dump(strike_ + 5)).state, "fishing_beatFishing");
  const fw::Value after = run_->dump(end);
  EXPECT_EQ(playerIn(after).state, "idle");
  EXPECT_EQ(countOf(after, "Items_2800"), countOf(run_->dump(strike_ - 1), "Items_2800"));
}

// From the jetty (after an empty lift) down through the lakeside's door to the resort's
// field: the hoe, then the can, on the cell in front; held keys move nothing mid-swing.
TEST_F(FishingFlow, TheHoeThenTheCanWorkTheFirstPlot) {
  // Interact at once after the landing lifts the empty line.
  const std::string script = kToTheJetty + std::to_string(landed_ + 10) + " key press f\n" +
                             "+60 key down left\n+141 key up left\n+1 key down down\n"
                             "await room room_resort\n+1 key up down\n"
                             // The farming card of the first visit.
                             "+60 key press f\n+60 key press f\n"
                             // Down the path, through the field's gate, into the field.
                             "+60 key down down\n+316 key up down\n"
                             "+5 key press 3\n+5 key press f\n+1 key down left\n+20 key up left\n"
                             "+30 key press 4\n+5 key press f\n+1 key down right\n+20 key up right\n+40 key press 1\n";
  const long frames = landed_ + 1400;
  std::vector<long> dumps;
  for (long f = landed_ + 10; f <= frames; f += 2) dumps.push_back(f);
  ASSERT_EQ(run_->run(script, frames, dumps), 0);

  // The field's cell in front of the feet, facing down: (160, 334) is plot cell (8, 0).
  auto cell = [](const fw::Value& d) {
    return d.get("globals").get("soilData").get("room_resort").get("soil_0").at(8).at(0).at(0).real();
  };
  std::vector<std::string> states;
  double swingX = -1, swingY = -1;
  bool moved = false;
  std::map<std::string, int> soilSeen;
  for (long f : dumps) {
    const fw::Value d = run_->dump(f);
    const Seen s = playerIn(d);
    if (s.room != "room_resort") continue;
    if (states.empty() || states.back() != s.state) states.push_back(s.state);
    if (s.state == "useTools") {
      if (swingX < 0) swingX = s.x, swingY = s.y;
      moved = moved || s.x != swingX || s.y != swingY;
    } else {
      swingX = swingY = -1;
    }
    const double soil = cell(d);
    if (soil == 2) ++soilSeen["tilled"];
    if (soil == 3) ++soilSeen["watered"];
  }
  EXPECT_EQ(std::count(states.begin(), states.end(), "useTools"), 2) << "two swings";
  EXPECT_FALSE(moved) << "the player stood still while it swung";
  EXPECT_GT(soilSeen["tilled"], 0) << "the hoe tilled the cell";
  EXPECT_GT(soilSeen["watered"], 0) << "then the can watered it";
  EXPECT_EQ(cell(run_->dump(dumps.back())), 3);
}

}  // namespace
