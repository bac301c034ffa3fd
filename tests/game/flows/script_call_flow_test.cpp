#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// The count of an item in the backpack a dump shows (0 when it holds none).
double countOf(const fw::Value& dump, const std::string& item) {
  double n = 0;
  fw::Value pack = dump.get("globals").get("PlayerBackpack");
  if (!pack.isArray()) return -1;
  for (const fw::Value& slot : pack.arr())  // a slot is [item key, count], an empty one -1
    if (slot.isArray() && slot.at(0).isString() && slot.at(0).str() == item) n += slot.at(1).real();
  return n;
}

}  // namespace

// The input script's "call" runs a function the dialogue scripts know by name, with its
// arguments, in the frame it is due; an unknown function changes nothing and the lines after
// it still run.
TEST(ScriptCallFlow, CallRunsADialogueFunctionByName) {
  GameRun run("script_call");
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  ASSERT_EQ(run.run("10 key press right\n12 key press right\n14 key press f\n"
                    "await room room_myroom\n+60 call no_such_function [1]\n+0 call get_ten_boba\n",
                    150, {100, 150}),
            0);
  fw::Value before = run.dump(100);
  fw::Value after = run.dump(150);
  ASSERT_EQ(after.get("room").str(), "room_myroom");
  EXPECT_EQ(countOf(after, "Items_0100") - countOf(before, "Items_0100"), 5);
}
