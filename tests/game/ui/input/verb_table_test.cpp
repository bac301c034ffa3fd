// The game's verb table, checked from the player's side: each key, button or stick
// direction drives exactly the verbs listed here and no others.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/input/keycodes.hpp"
#include "game/ui/input/verb_table.hpp"

using namespace fw::input;

namespace {

// Presses one input at a time and compares the full set of verbs it holds with the set expected
// for it. Each row pairs a readable name with an action on the devices and the verbs that must
// follow. The helpers build those actions as closures, which run later, once the loop has set up
// devices and a verb layer for the row. A separate test checks the table's size and that no two
// entries share a name.
struct Row {
  const char* input;
  std::function<void(Devices&)> act;
  std::set<std::string> verbs;
};

// Returns the key press instead of doing it: the rows are built before any Devices object exists.
// The code is captured by value, so the closure stays valid after this call.
std::function<void(Devices&)> key(int code) {
  return [code](Devices& d) { d.keyDown(code); };
}
std::function<void(Devices&)> letter(char c) { return key(vk::letter(c)); }
std::function<void(Devices&)> click(int b) {
  return [b](Devices& d) { d.mouseButton(b, true); };
}
std::function<void(Devices&)> button(int b) {
  // Device 0 is the pad the loop connects for every row.
  return [b](Devices& d) { d.padButton(0, b, true); };
}
std::function<void(Devices&)> axis(int a, double v) {
  return [a, v](Devices& d) { d.padAxis(0, a, v); };
}

// Asks the verb layer about each verb of its own table, so the result is complete for that table.
// A set makes the order of the verbs irrelevant to the comparison.
std::set<std::string> heldVerbs(const Verbs& v) {
  std::set<std::string> out;
  for (const auto& def : v.table().verbs)
    if (v.held(def.name)) out.insert(def.name);
  return out;
}

}  // namespace

TEST(GameVerbTable, EachInputDrivesExactlyItsVerbs) {
  // An empty set is a real expectation: the input must drive nothing, as with G or Enter. Inputs
  // that look alike may differ on purpose, so a row must list all its verbs: Space gives Roll and
  // Accelerate, while the south button gives Roll, Back and Down_beat.
  const Row rows[] = {
      {"Right arrow", key(vk::Right), {"Right", "Right_Select", "Right_beat"}},
      {"D", letter('D'), {"Right", "Right_Select", "Right_beat"}},
      {"Left arrow", key(vk::Left), {"Left", "Left_Select", "Left_beat"}},
      {"A", letter('A'), {"Left", "Left_Select", "Left_beat"}},
      {"Down arrow", key(vk::Down), {"Down", "Down_Select", "Down_beat"}},
      {"S", letter('S'), {"Down", "Down_Select", "Down_beat"}},
      {"Up arrow", key(vk::Up), {"Up", "Up_Select", "Up_beat"}},
      {"W", letter('W'), {"Up", "Up_Select", "Up_beat"}},
      {"Space", key(vk::Space), {"Roll", "Accelerate"}},
      {"F", letter('F'), {"Interact"}},
      {"Escape", key(vk::Escape), {"Back", "Menu"}},
      {"Q", letter('Q'), {"InHand_Left"}},
      {"E", letter('E'), {"InHand_Right"}},
      {"Z", letter('Z'), {"Ing_Add"}},
      {"C", letter('C'), {"Ing_Clear"}},
      {"B", letter('B'), {"BackPack"}},
      {"G", letter('G'), {}},
      {"Enter", key(vk::Enter), {}},
      {"left mouse button", click(mouse::Left), {"Mb_Left"}},
      {"right mouse button", click(mouse::Right), {"ChangeBullet"}},
      {"middle mouse button", click(mouse::Middle), {}},
      {"face 1 (south)", button(pad::South), {"Roll", "Back", "Down_beat"}},
      {"face 2 (east)", button(pad::East), {"Interact", "Right_beat"}},
      {"face 3 (west)", button(pad::West), {"Ing_Clear", "Left_beat"}},
      {"face 4 (north)", button(pad::North), {"Ing_Add", "Up_beat"}},
      {"left shoulder", button(pad::LeftShoulder), {"InHand_Left"}},
      {"right shoulder", button(pad::RightShoulder), {"InHand_Right"}},
      {"start", button(pad::Start), {"Menu"}},
      {"back", button(pad::Back), {}},
      {"d-pad right", button(pad::DpadRight), {"Right_Select", "Right_beat"}},
      {"d-pad left", button(pad::DpadLeft), {"Left_Select", "Left_beat"}},
      {"d-pad down", button(pad::DpadDown), {"Down_Select", "Down_beat"}},
      {"d-pad up", button(pad::DpadUp), {"Up_Select", "Up_beat"}},
      {"left stick right", axis(pad::LeftX, 1), {"Right", "Right_Select"}},
      {"left stick left", axis(pad::LeftX, -1), {"Left", "Left_Select"}},
      {"left stick down", axis(pad::LeftY, 1), {"Down", "Down_Select"}},
      {"left stick up", axis(pad::LeftY, -1), {"Up", "Up_Select"}},
      {"right stick right", axis(pad::RightX, 1), {"Right_Cursor"}},
      {"right stick left", axis(pad::RightX, -1), {"Left_Cursor"}},
      {"right stick down", axis(pad::RightY, 1), {"Down_Cursor"}},
      {"right stick up", axis(pad::RightY, -1), {"Up_Cursor"}},
      {"right trigger", axis(pad::TriggerRight, 1), {"ChangeBullet"}},
      {"left trigger", axis(pad::TriggerLeft, 1), {}},
  };
  for (const Row& r : rows) {
    // New devices and verbs for each row. The actions only press and never release, so a shared
    // object would carry held inputs into the next row and add their verbs to its set.
    Devices d;
    Verbs v(d);
    v.setTable(fw::game::gameVerbTable());
    d.padConnect(0, "xbox one");
    // The order matters: the frame is opened, the input arrives in it, and only then does the verb
    // layer read the devices. An update before the action would find nothing held.
    d.beginFrame();
    r.act(d);
    v.update();
    // Equality fails on a missing verb as well as on an extra one, and the row's name tells which
    // input it was.
    EXPECT_EQ(heldVerbs(v), r.verbs) << r.input;
  }
}

TEST(GameVerbTable, ListsEveryVerbOnce) {
  Devices d;
  Verbs v(d);
  auto table = fw::game::gameVerbTable();
  v.setTable(table);
  // The rows of the test above name 28 different verbs between them. A verb added to the table
  // changes this count, and it needs an input row there too, since that test reports only verbs
  // that some row triggers.
  EXPECT_EQ(table.verbs.size(), 28u);
  // If the verb layer joined two entries of the same name, its table would come out shorter than
  // the one passed in.
  EXPECT_EQ(v.table().verbs.size(), table.verbs.size());  // no name merged away
}
