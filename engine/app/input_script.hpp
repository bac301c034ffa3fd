#pragma once
// The headless runner's input script: what happens on which frame, so that a test or a
// tester drives a whole game flow deterministically without a display.
//
// One command per line; blank lines and lines starting with # are ignored.
//   <when> <command> [arguments]
// <when>: N (frame N, the first frame is 1), +N (N frames after the previous line), or
//         "await" in the form:  await room <room_name>   (waits until that room is current;
//         later +N lines count from the frame it was seen)
// Commands (coordinates are interface pixels, 1280x720):
//   key down|up|press <key>     key: a letter, a digit, space, enter, escape, tab, shift,
//                               ctrl, alt, backspace, delete, home, end, left, right, up,
//                               down, pageup, pagedown, insert, f1..f12, numpad0..numpad9,
//                               or a numeric key code; press = down now, up next frame
//   text "<characters>"
//   mouse move <x> <y>  |  mouse down|up|click <left|right|middle>
//   wheel <dy>                  (negative: towards the player / down)
//   touch down|move <finger> <x> <y>  |  touch up <finger>
//   pad connect <slot> <family> |  pad disconnect <slot>
//   pad button <slot> <button> down|up   (a b x y back guide start leftstick rightstick
//                                         leftshoulder rightshoulder dpup dpdown dpleft dpright)
//   pad axis <slot> <axis> <value>       (leftx lefty rightx righty lefttrigger righttrigger,
//                                         value -1 .. 1)
//   set <global> <JSON value>            (a registered run-state global)
//   room <room_name>                     goes to that room at the end of the frame, as the
//                                        game's own room change does
//   restart                              restarts the game (run state afresh, first room)
//   call <name> [JSON array of arguments]
//                                        calls a function the game registered for its
//                                        dialogue scripts (as <<name>> would), with those
//                                        arguments; an unknown name is a debug line
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::app {

// What a script drives; the app forwards to the input devices and the run-state registry.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void keyDown(int vk) = 0;
  virtual void keyUp(int vk) = 0;
  virtual void textInput(const std::string& utf8) = 0;
  virtual void mouseMove(double x, double y) = 0;
  virtual void mouseButton(int button, bool down) = 0;
  virtual void mouseWheel(int dy) = 0;
  virtual void touch(int finger, int phase, double x, double y) = 0;
  virtual void padConnect(int slot, const std::string& family) = 0;
  virtual void padDisconnect(int slot) = 0;
  virtual void padButton(int slot, int button, bool down) = 0;
  virtual void padAxis(int slot, int axis, double value) = 0;
  virtual bool setGlobal(const std::string& name, const Value& v) = 0;
  virtual bool gotoRoom(const std::string& room) = 0;  // false for an unknown room
  virtual void restartGame() = 0;
  // A function the game offers its dialogue scripts; false when no such function exists.
  virtual bool callFunction(const std::string& name, const std::vector<Value>& args) = 0;
  virtual const std::string& roomName() const = 0;
};

struct ScriptLine {
  enum class When { Absolute, Relative, AwaitRoom };
  When when = When::Absolute;
  long frame = 0;        // Absolute: the frame; Relative: frames after the previous line
  std::string room;      // AwaitRoom
  std::vector<std::string> words;  // the command and its arguments
  Value json;            // set: the value; call: the arguments (an array, empty when none)
  int lineNo = 0;
};

class InputScript {
 public:
  // Parses the whole script; a bad line is an error naming its line number.
  bool parse(std::string_view text, std::string* error);
  // Applies every line that is due before frame `frame` runs (call once per frame, in
  // order, before the frame's step).
  void apply(long frame, ScriptTarget& target);
  bool finished() const { return next_ >= lines_.size() && pendingUps_.empty(); }
  const std::vector<ScriptLine>& lines() const { return lines_; }

  // Key name or number to a key code (-1 when unknown).
  static int keyCode(std::string_view name);
  static int padButtonCode(std::string_view name);
  static int padAxisCode(std::string_view name);

 private:
  bool run(const ScriptLine& l, long frame, ScriptTarget& t);
  struct PendingUp {
    long frame;
    int kind;  // 0 key, 1 mouse
    int code;
  };
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  long base_ = 0;  // frame the previous line ran on
  std::vector<PendingUp> pendingUps_;
};

}  // namespace fw::app
