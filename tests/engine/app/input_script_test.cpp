/*
 * Feeds text scripts to the input-script parser and replays them frame by frame against a fake
 * target that turns each callback into a short string. Parsing comes first, then one apply call
 * per frame in rising order, and the strings collected in that frame are compared with the
 * expected list. The fake also holds the current room name, which the test changes midway to
 * release a waiting script line. A second test feeds single bad lines and checks key-name lookup.
 */
#include <gtest/gtest.h>

#include "engine/app/input_script.hpp"

namespace {
struct Recorder : fw::app::ScriptTarget {
  std::vector<std::string> ev;
  std::string room = "room_a";
  void keyDown(int vk) override { ev.push_back("kd" + std::to_string(vk)); }
  void keyUp(int vk) override { ev.push_back("ku" + std::to_string(vk)); }
  void textInput(const std::string& s) override { ev.push_back("t:" + s); }
  // Coordinates are cut to whole numbers, so a fractional difference would not show in the log.
  void mouseMove(double x, double y) override { ev.push_back("mm" + std::to_string(int(x)) + "," + std::to_string(int(y))); }
  void mouseButton(int b, bool d) override { ev.push_back(std::string(d ? "md" : "mu") + std::to_string(b)); }
  void mouseWheel(int dy) override { ev.push_back("w" + std::to_string(dy)); }
  void touch(int f, int p, double, double) override { ev.push_back("touch" + std::to_string(f) + ":" + std::to_string(p)); }
  void padConnect(int s, const std::string& fam) override { ev.push_back("pc" + std::to_string(s) + fam); }
  void padDisconnect(int s) override { ev.push_back("pd" + std::to_string(s)); }
  void padButton(int s, int b, bool d) override { ev.push_back("pb" + std::to_string(s) + ":" + std::to_string(b) + (d ? "v" : "^")); }
  void padAxis(int s, int a, double v) override { ev.push_back("pa" + std::to_string(s) + ":" + std::to_string(a) + "=" + std::to_string(v)); }
  bool setGlobal(const std::string& n, const fw::Value& v) override {
    ev.push_back("set " + n + "=" + v.debugString());
    return true;
  }
  const std::string& roomName() const override { return room; }
  bool gotoRoom(const std::string& name) override {
    ev.push_back("goto " + name);
    return true;
  }
  void restartGame() override { ev.push_back("restart"); }
  bool callFunction(const std::string& n, const std::vector<fw::Value>& args) override {
    std::string line = "call " + n + "(";
    // The comma is left out while the line still ends in the opening bracket, so two arguments
    // give "call f(a,b)" and none gives "call f()".
    for (const fw::Value& a : args) line += (line.back() == '(' ? "" : ",") + a.debugString();
    ev.push_back(line + ")");
    return n != "missing";
  }
};
}  // namespace

TEST(InputScript, LinesRunOnTheirFrames) {
  fw::app::InputScript s;
  std::string err;
  ASSERT_TRUE(s.parse("# comment\n\n2 key press z\n+1 mouse click left\n3 text \"你好 world\"\n"
                      "await room room_b\n+2 set GameDays 1\n+0 set list [1, \"two\", {\"k\": true}]\n"
                      "9 pad button 0 dpleft down\n9 pad axis 0 lefty -0.5\n9 wheel -1\n"
                      "10 room room_c\n+1 restart\n"
                      "12 call addItem [\"milk\", 3]\n+0 call dayEnd\n+0 call missing []\n",
                      &err))
      << err;
  Recorder r;
  std::vector<std::vector<std::string>> perFrame;
  for (long f = 1; f <= 12; ++f) {
    // The room changes before apply, so the await line is met on frame 5 itself and "+2" counts
    // from there: the set lines land on frame 7, which is perFrame[6].
    if (f == 5) r.room = "room_b";
    r.ev.clear();
    s.apply(f, r);
    perFrame.push_back(r.ev);
  }
  EXPECT_TRUE(perFrame[0].empty());
  EXPECT_EQ(perFrame[1], (std::vector<std::string>{"kd90"}));
  // The press from frame 2 releases its key one frame later, ahead of the lines that belong to
  // frame 3.
  EXPECT_EQ(perFrame[2], (std::vector<std::string>{"ku90", "md1", "t:你好 world"}));
  EXPECT_EQ(perFrame[3], (std::vector<std::string>{"mu1"}));
  EXPECT_EQ(perFrame[6], (std::vector<std::string>{"set GameDays=1", "set list=[1,\"two\",{k:true}]"}));
  EXPECT_EQ(perFrame[8].size(), 3u);
  EXPECT_EQ(perFrame[9], (std::vector<std::string>{"goto room_c"}));
  EXPECT_EQ(perFrame[10], (std::vector<std::string>{"restart"}));
  // An unknown function is a debug line, and the lines after it still run.
  EXPECT_EQ(perFrame[11], (std::vector<std::string>{"call addItem(\"milk\",3)", "call dayEnd()", "call missing()"}));
  EXPECT_TRUE(s.finished());
}

TEST(InputScript, BadLinesNameTheirLine) {
  const char* bad[] = {"x key down a", "1 key down nokey", "1 fly away", "1 set g {oops", "await hall x",
                       "1 mouse move 3", "1 text \"open", "1 pad button 0 zz down", "1 room",
                       "1 room a b", "1 restart now", "1 call",
                       "1 call f {\"a\": 1}", "1 call f 3", "1 call f [1,"};
  for (const char* text : bad) {
    fw::app::InputScript s;
    std::string err;
    EXPECT_FALSE(s.parse(text, &err)) << text;
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
  }
  EXPECT_EQ(fw::app::InputScript::keyCode("F11"), 122);
  EXPECT_EQ(fw::app::InputScript::keyCode("numpad3"), 99);
  // A lone digit names the key with that character, hence 55 for "7", while "13" is taken as the
  // code itself.
  EXPECT_EQ(fw::app::InputScript::keyCode("7"), 55);
  EXPECT_EQ(fw::app::InputScript::keyCode("13"), 13);
}
