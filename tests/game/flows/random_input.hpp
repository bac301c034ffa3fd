#pragma once
// Seeded random input scripts for the runner: key, text, mouse, wheel, touch and pad events
// in episodes that pass through the title, its settings window, a new game or Continue, and
// every room of the game. The same seed gives the same script, so a failing run replays
// exactly from its seed.
//
// An episode:
//   1. restart (a fresh title; every held key, button, finger and stick let go first);
//   2. the settings window (every other episode) or the title as it is, under random input
//      for a while: whatever it starts (Play, Continue, Quit, the settings) it starts;
//   3. restart, then Play, or Continue once a save may exist, with the keyboard;
//   4. each room of the game in a random order, reached with the script's `room` line, under
//      random input (the developer keys switched on now and then); then the day-end key,
//      so a save exists for the next episodes' Continue.
// Random input keeps going through the game's own ends: the run uses --restart-on-end.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace flows {

struct RandomInputPlan {
  std::uint64_t seed = 1;
  long frames = 20000;
  std::vector<std::string> rooms;  // travelled to in step 4 (neither the title nor the start-up room)
  bool android = false;            // the run uses --os android: the privacy agreement, touch
};

class RandomInputScript {
 public:
  explicit RandomInputScript(const RandomInputPlan& plan) : plan_(plan), gen_(plan.seed) {}

  // The frame the first episode ends on (after build()): a run this long has been in
  // every room. 0 when the run's frames ran out before the episode had visited them all.
  long firstEpisodeEnd() const { return firstEpisodeEnd_; }

  std::string build() {
    out_.str("");
    frame_ = 1;
    long episode = 0;
    while (frame_ < plan_.frames) {
      restart();
      // 2. The title, with its settings window open every other episode (on Android, where
      // the title has no settings, the privacy agreement agreed to first every other one).
      if (plan_.android) {
        if (episode % 2 == 0) agree();
      } else if (episode % 2 == 0) {
        line(15, "key press right");
        line(2, "key press right");
        line(2, "key press right");
        line(2, "key press f");
      }
      chaos(range(200, 700), Area::Title);
      // 3. A new game, or Continue (the second button) once the first episode's day end
      // has written a save.
      restart();
      if (plan_.android) {
        agree();
        line(80, "touch down 0 320 632");  // Play, on the sill
        line(1, "touch up 0");
      } else {
        line(10, "key press right");
        if (episode > 0 && chance(0.5)) line(2, "key press right");
        line(2, "key press f");
      }
      wait(90);  // the wipe, the start-up room, the first room
      // 4. Every room of the game, in a random order; the day ends in the last one.
      std::vector<std::string> rooms = plan_.rooms;
      std::shuffle(rooms.begin(), rooms.end(), gen_);
      chaos(range(100, 300), Area::World);
      bool everyRoom = true;  // the run's frames lasted for the whole list
      for (const std::string& room : rooms) {
        if (frame_ >= plan_.frames) {
          everyRoom = false;
          break;
        }
        letGo();
        line(1, "room " + room);
        if (chance(0.3)) line(2, "set Shortcut true");
        chaos(range(150, 400), Area::World);
      }
      letGo();
      line(1, "set Shortcut true");
      line(1, "key press t");
      wait(30);
      if (episode == 0 && everyRoom) firstEpisodeEnd_ = frame_;
      ++episode;
    }
    return out_.str();
  }

 private:
  enum class Area { Title, World };

  long range(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(gen_); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
  bool chance(double p) { return real(0, 1) < p; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(range(0, static_cast<long>(items.size()) - 1))];
  }

  // A line `gap` frames after the previous one (after any wait since).
  void line(long gap, const std::string& command) {
    frame_ += gap;
    out_ << '+' << gap + carry_ << ' ' << command << '\n';
    carry_ = 0;
  }
  // Frames with no input; the next line's "+N" counts them.
  void wait(long frames) {
    frame_ += frames;
    carry_ += frames;
  }

  // Agree on the privacy agreement once it has slid in (it comes after every start until
  // agreed to; a click where it is not lands on the title).
  void agree() {
    line(60, "mouse move 373 502");
    line(1, "mouse click left");
  }

  void restart() {
    letGo();
    line(1, "restart");
  }

  // Releases whatever random input left held, so the next deliberate keys do what they say.
  void letGo() {
    for (const std::string& k : heldKeys_) line(0, "key up " + k);
    heldKeys_.clear();
    for (const std::string& b : heldButtons_) line(0, "mouse up " + b);
    heldButtons_.clear();
    for (int f : fingers_) line(0, "touch up " + std::to_string(f));
    fingers_.clear();
    for (int slot : pads_) line(0, "pad disconnect " + std::to_string(slot));
    pads_.clear();
  }

  // Random events for `frames` frames: a few frames apart, sometimes several in one frame.
  void chaos(long frames, Area area) {
    const long end = frame_ + frames;
    while (frame_ < end && frame_ < plan_.frames) {
      const long gap = chance(0.25) ? 0 : range(1, 6);
      line(gap, event(area));
    }
  }

  std::string point(Area area) {
    // The title's buttons sit in the lower half; the world's pointer aims anywhere, and now
    // and then off the interface altogether.
    double x = real(0, 1280), y = area == Area::Title ? real(300, 720) : real(0, 720);
    if (chance(0.05)) {
      x = real(-200, 1500);
      y = real(-200, 950);
    }
    std::ostringstream s;
    s << static_cast<long>(x) << ' ' << static_cast<long>(y);
    return s.str();
  }

  std::string event(Area area) {
    static const std::vector<std::string> gameKeys = {"left", "right", "up",     "down",  "w",     "a",
                                                      "s",    "d",     "f",      "space", "escape", "enter",
                                                      "b",    "q",     "e",      "tab",   "t",     "m"};
    static const std::vector<std::string> otherKeys = {
        "backspace", "delete", "home",    "end",     "pageup",  "pagedown", "insert",  "shift", "ctrl", "alt",
        "f1",        "f2",     "f5",      "f11",     "numpad0", "numpad1",  "numpad2", "numpad3", "numpad4",
        "numpad5",   "numpad6", "numpad7", "numpad8", "numpad9", "1",       "2",       "3",     "z",    "x"};
    static const std::vector<std::string> buttons = {"left", "right", "middle"};
    static const std::vector<std::string> padButtons = {
        "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
    static const std::vector<std::string> padAxes = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                     "righttrigger"};
    static const std::vector<std::string> families = {"xbox one", "ps4", "switch"};
    static const std::vector<std::string> texts = {"a", "Fizz", "奶茶", " ", "!?", "ё"};
    const long kind = range(0, 99);
    if (kind < 40) {  // keys: mostly the game's own
      const std::string& k = chance(0.8) ? pick(gameKeys) : pick(otherKeys);
      if (heldKeys_.count(k) && chance(0.7)) {
        heldKeys_.erase(k);
        return "key up " + k;
      }
      if (chance(0.2) && heldKeys_.size() < 4) {
        heldKeys_.insert(k);
        return "key down " + k;
      }
      return "key press " + k;
    }
    if (kind < 62) return "mouse move " + point(area);
    if (kind < 72) {
      const std::string& b = pick(buttons);
      if (heldButtons_.count(b)) {
        heldButtons_.erase(b);
        return "mouse up " + b;
      }
      if (chance(0.2)) {
        heldButtons_.insert(b);
        return "mouse down " + b;
      }
      return "mouse click " + b;
    }
    if (kind < 76) return "wheel " + std::to_string(range(-3, 3));
    if (kind < 78) return "text \"" + pick(texts) + "\"";
    if (kind < 86) {  // touch: up to three fingers
      const int f = static_cast<int>(range(0, 2));
      if (fingers_.count(f)) {
        if (chance(0.4)) {
          fingers_.erase(f);
          return "touch up " + std::to_string(f);
        }
        return "touch move " + std::to_string(f) + " " + point(area);
      }
      fingers_.insert(f);
      return "touch down " + std::to_string(f) + " " + point(area);
    }
    // Pads: two slots, connected and disconnected as they go.
    const int slot = static_cast<int>(range(0, 1));
    if (!pads_.count(slot)) {
      pads_.insert(slot);
      return "pad connect " + std::to_string(slot) + " " + pick(families);
    }
    if (chance(0.05)) {
      pads_.erase(slot);
      return "pad disconnect " + std::to_string(slot);
    }
    if (chance(0.5)) {
      return "pad button " + std::to_string(slot) + " " + pick(padButtons) + (chance(0.5) ? " down" : " up");
    }
    std::ostringstream s;
    const double v = chance(0.3) ? (chance(0.5) ? -1.0 : 1.0) : real(-1, 1);
    s << "pad axis " << slot << ' ' << pick(padAxes) << ' ' << v;
    return s.str();
  }

  RandomInputPlan plan_;
  std::mt19937_64 gen_;
  std::ostringstream out_;
  long frame_ = 1;
  long carry_ = 0;
  long firstEpisodeEnd_ = 0;
  std::set<std::string> heldKeys_, heldButtons_;
  std::set<int> fingers_, pads_;
};

}  // namespace flows
