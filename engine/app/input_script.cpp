/*
 * Reads a text script of timed input and plays it back frame by frame. parse checks the whole text
 * up front and turns it into lines_; apply, called once a frame before the step, walks those lines
 * in file order with next_ and hands each due one to run, which calls the ScriptTarget. base_
 * holds the frame that relative times count from, and pendingUps_ holds the releases still owed
 * for presses and clicks.
 */
#include "engine/app/input_script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.hpp"
#include "engine/files/json.hpp"

namespace fw::app {

namespace {
// The whole text must be a number: "12x" and "" fail. A leading minus is accepted but a leading
// plus is not, which is why parse strips the "+" of a relative frame first.
bool toLong(std::string_view s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// stod throws when there is no number or it is out of range, and stops quietly at trailing
// characters; the catch and the length check turn both into false.
bool toDouble(const std::string& s, double& out) {
  try {
    std::size_t n = 0;
    out = std::stod(s, &n);
    return n == s.size();
  } catch (...) {
    return false;
  }
}
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads the next word from line[i...]: a double-quoted word may hold spaces (a backslash
// escapes the next character). Answers false for an unclosed quote; empty at end of line.
bool nextWord(std::string_view line, std::size_t& i, std::string& w) {
  w.clear();
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  if (i >= line.size()) return true;
  if (line[i] != '"') {
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    return true;
  }
  ++i;
  while (i < line.size()) {
    char c = line[i++];
    if (c == '\\' && i < line.size()) {
      // The escaped character is taken as it stands, so \" gives a quote and \n gives the letter
      // n, not a line break.
      w += line[i++];
    } else if (c == '"') {
      return true;
    } else {
      w += c;
    }
  }
  return false;
}

// Splits a line into words; the value of "set" (JSON) is the rest of the line after the
// global's name, kept whole in `rest`.
bool splitWords(std::string_view line, std::vector<std::string>& out, std::string& rest) {
  out.clear();
  std::size_t i = 0;
  std::string w;
  while (true) {
    if (!nextWord(line, i, w)) return false;
    // An empty word alone does not end the line, since "" with more text after it is a word too;
    // the position must also have reached the end.
    if (w.empty() && i >= line.size()) break;
    out.push_back(w);
    // The three words are the time, the command and the name. For 10 set gold {"a": 1} the split
    // stops after gold and rest is {"a": 1}, with the quotes and spaces the JSON parser needs.
    if ((out.size() == 3 && out[1] == "set") || (out.size() == 3 && out[1] == "call")) {
      std::size_t b = line.find_first_not_of(" \t", i);
      rest = b == std::string_view::npos ? std::string() : std::string(line.substr(b));
      break;
    }
  }
  return true;
}

int mouseButtonCode(std::string_view n) {
  if (n == "left") return 1;
  if (n == "right") return 2;
  if (n == "middle") return 3;
  return -1;
}
}  // namespace

// Gives the key's code, or -1 for an unknown name, which parse rejects before the script runs.
int InputScript::keyCode(std::string_view raw) {
  std::string n = lower(std::string(raw));
  long num = 0;
  // Numbers of two or more characters are raw key codes, while a single digit means the key
  // itself: "65" is code 65, the same as "a", but "5" is the 5 key, code 53.
  if (n.size() > 1 && toLong(n, num)) return static_cast<int>(num);
  if (n.size() == 1) {
    char c = n[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 65;
    if (c >= '0' && c <= '9') return c;
  }
  struct Named {
    const char* name;
    int code;
  };
  static const Named named[] = {
      {"backspace", 8}, {"tab", 9},       {"enter", 13},    {"return", 13}, {"shift", 16},  {"ctrl", 17},
      {"control", 17},  {"alt", 18},      {"escape", 27},   {"esc", 27},    {"space", 32},  {"pageup", 33},
      {"pagedown", 34}, {"end", 35},      {"home", 36},     {"left", 37},   {"up", 38},     {"right", 39},
      {"down", 40},     {"insert", 45},   {"delete", 46},   {"multiply", 106}, {"add", 107}, {"subtract", 109},
      {"decimal", 110}, {"divide", 111},
  };
  for (const Named& k : named)
    if (n == k.name) return k.code;
  // f1 gives 112 and f12 gives 123; the range check leaves names such as f13 unknown.
  if (n.size() >= 2 && n[0] == 'f' && toLong(n.substr(1), num) && num >= 1 && num <= 12) return 111 + static_cast<int>(num);
  if (n.rfind("numpad", 0) == 0 && n.size() == 7 && n[6] >= '0' && n[6] <= '9') return 96 + (n[6] - '0');
  return -1;
}

int InputScript::padButtonCode(std::string_view raw) {
  // The game-controller button order of SDL2 (SDL_GameControllerButton).
  static const char* names[] = {"a",         "b",          "x",           "y",           "back",
                                "guide",     "start",      "leftstick",   "rightstick",  "leftshoulder",
                                "rightshoulder", "dpup",   "dpdown",      "dpleft",      "dpright"};
  std::string n = lower(std::string(raw));
  // The index is the code, so the order of the names matters and the bound must match their count.
  // Names not listed may still be plain numbers, which pass through unchanged.
  for (int i = 0; i < 15; ++i)
    if (n == names[i]) return i;
  long num = 0;
  return toLong(n, num) ? static_cast<int>(num) : -1;
}

int InputScript::padAxisCode(std::string_view raw) {
  static const char* names[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
  std::string n = lower(std::string(raw));
  for (int i = 0; i < 6; ++i)
    if (n == names[i]) return i;
  long num = 0;
  return toLong(n, num) ? static_cast<int>(num) : -1;
}

bool InputScript::parse(std::string_view text, std::string* error) {
  // Clears the playback state as well, so one object can parse a new script after playing another.
  lines_.clear();
  next_ = 0;
  base_ = 0;
  pendingUps_.clear();
  int lineNo = 0;
  std::size_t pos = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "input script line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // A text that ends in a line break gives one last empty line at pos == text.size(), which is
  // skipped as blank; empty text is thus a valid script with no lines.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Accepts files with CR LF line ends; otherwise the CR would stay in a JSON value taken from
    // the rest of the line.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::size_t first = raw.find_first_not_of(" \t");
    // A # starts a comment only as the first non-blank character; later in a line it is ordinary
    // text.
    if (first == std::string_view::npos || raw[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    ScriptLine l;
    l.lineNo = lineNo;
    std::string rest;
    std::vector<std::string> w;
    if (!splitWords(raw, w, rest)) return fail("unclosed quote");
    if (w.empty()) continue;
    if (w[0] == "await") {
      if (w.size() != 3 || w[1] != "room") return fail("expected: await room <name>");
      l.when = ScriptLine::When::AwaitRoom;
      l.room = w[2];
    } else {
      std::string_view f = w[0];
      bool rel = !f.empty() && f[0] == '+';
      if (rel) f.remove_prefix(1);
      if (!toLong(f, l.frame) || l.frame < 0) return fail("expected a frame number, got \"" + w[0] + "\"");
      l.when = rel ? ScriptLine::When::Relative : ScriptLine::When::Absolute;
      l.words.assign(w.begin() + 1, w.end());
      if (l.words.empty()) return fail("missing command");
      const std::string& c = l.words[0];
      // The word counts are checked here because run indexes the words without testing them. A new
      // command, or a new argument to an old one, needs its check in this chain.
      auto need = [&](std::size_t n) { return l.words.size() >= n; };
      if (c == "key") {
        if (!need(3) || (l.words[1] != "down" && l.words[1] != "up" && l.words[1] != "press"))
          return fail("expected: key down|up|press <key>");
        if (keyCode(l.words[2]) < 0) return fail("unknown key \"" + l.words[2] + "\"");
      } else if (c == "text") {
        if (!need(2)) return fail("expected: text \"...\"");
      } else if (c == "mouse") {
        if (!need(2)) return fail("expected: mouse move|down|up|click ...");
        if (l.words[1] == "move") {
          double d;
          if (!need(4) || !toDouble(l.words[2], d) || !toDouble(l.words[3], d)) return fail("expected: mouse move <x> <y>");
        } else if (!need(3) || mouseButtonCode(l.words[2]) < 0) {
          return fail("expected: mouse down|up|click left|right|middle");
        }
      } else if (c == "wheel") {
        long d;
        if (!need(2) || !toLong(l.words[1], d)) return fail("expected: wheel <dy>");
      } else if (c == "touch") {
        if (!need(3)) return fail("expected: touch down|move|up <finger> ...");
      } else if (c == "pad") {
        if (!need(3)) return fail("expected: pad connect|disconnect|button|axis <slot> ...");
        const std::string& sub = l.words[1];
        if (sub == "button" && (!need(5) || padButtonCode(l.words[3]) < 0)) return fail("unknown pad button");
        if (sub == "axis" && (!need(5) || padAxisCode(l.words[3]) < 0)) return fail("unknown pad axis");
      } else if (c == "set") {
        if (l.words.size() < 2 || rest.empty()) return fail("expected: set <global> <JSON value>");
        std::string why;
        l.json = files::parseJsonQuiet(rest, &why);
        // An undefined result stands for text that did not parse, so null has to be let through by
        // its spelling.
        if (l.json.isUndefined() && rest != "null") return fail("the value of set is not JSON: " + rest);
      } else if (c == "call") {
        if (l.words.size() < 2) return fail("expected: call <function> [JSON array of arguments]");
        if (rest.empty()) {
          // A call without arguments gets an empty array, the same form as a call that lists some.
          l.json = Value::array();
        } else {
          std::string why;
          l.json = files::parseJsonQuiet(rest, &why);
          if (!l.json.isArray()) return fail("the arguments of call are not a JSON array: " + rest);
        }
      } else if (c == "room") {
        if (l.words.size() != 2) return fail("expected: room <room_name>");
      } else if (c == "restart") {
        if (l.words.size() != 1) return fail("expected: restart (no arguments)");
      } else {
        return fail("unknown command \"" + c + "\"");
      }
    }
    lines_.push_back(std::move(l));
    if (end == text.size()) break;
  }
  return true;
}

// Carries out one line that parse has accepted. A set, room or call that the target refuses is
// logged and the script goes on.
bool InputScript::run(const ScriptLine& l, long frame, ScriptTarget& t) {
  const auto& w = l.words;
  const std::string& c = w[0];
  long n = 0;
  double a = 0, b = 0;
  if (c == "key") {
    int code = keyCode(w[2]);
    if (w[1] == "up") {
      t.keyUp(code);
    } else {
      t.keyDown(code);
      // The release is queued for the next frame: a press at frame 10 goes down at 10 and up at
      // 11, ahead of frame 11's own lines, so the same key can be pressed again there. The middle
      // field tells keys (0) from mouse buttons (1).
      if (w[1] == "press") pendingUps_.push_back({frame + 1, 0, code});
    }
  } else if (c == "text") {
    t.textInput(w[1]);
  } else if (c == "mouse") {
    if (w[1] == "move") {
      toDouble(w[2], a);
      toDouble(w[3], b);
      t.mouseMove(a, b);
    } else {
      int btn = mouseButtonCode(w[2]);
      if (w[1] == "up") {
        t.mouseButton(btn, false);
      } else {
        t.mouseButton(btn, true);
        if (w[1] == "click") pendingUps_.push_back({frame + 1, 1, btn});
      }
    }
  } else if (c == "wheel") {
    toLong(w[1], n);
    t.mouseWheel(static_cast<int>(n));
  } else if (c == "touch") {
    toLong(w[2], n);
    int phase = w[1] == "down" ? 0 : w[1] == "move" ? 1 : 2;
    // An up is sent with position 0, 0, even if the line gives coordinates.
    if (phase < 2 && w.size() >= 5) {
      toDouble(w[3], a);
      toDouble(w[4], b);
    }
    t.touch(static_cast<int>(n), phase, a, b);
  } else if (c == "pad") {
    toLong(w[2], n);
    int slot = static_cast<int>(n);
    if (w[1] == "connect") t.padConnect(slot, w.size() > 3 ? w[3] : "xbox one");
    else if (w[1] == "disconnect") t.padDisconnect(slot);
    else if (w[1] == "button") t.padButton(slot, padButtonCode(w[3]), w[4] == "down");
    else if (w[1] == "axis") {
      toDouble(w[4], a);
      t.padAxis(slot, padAxisCode(w[3]), a);
    }
  } else if (c == "set") {
    if (!t.setGlobal(w[1], l.json)) log::debugf("input script line {}: could not set {}", l.lineNo, w[1]);
  } else if (c == "room") {
    if (!t.gotoRoom(w[1])) log::debugf("input script line {}: no room {}", l.lineNo, w[1]);
  } else if (c == "restart") {
    t.restartGame();
  } else if (c == "call") {
    std::vector<Value> args;
    if (l.json.isArray()) args.assign(l.json.arr().begin(), l.json.arr().end());
    if (!t.callFunction(w[1], args)) log::debugf("input script line {}: no function {}", l.lineNo, w[1]);
  }
  return true;
}

void InputScript::apply(long frame, ScriptTarget& t) {
  // Releases of "press" and "click" first, so a press lasts exactly one frame.
  for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
    if (it->frame <= frame) {
      if (it->kind == 0) t.keyUp(it->code);
      else t.mouseButton(it->code, false);
      it = pendingUps_.erase(it);
    } else {
      ++it;
    }
  }
  // Several lines can run in one frame, but none overtakes an earlier one: with frame 50 written
  // before frame 20, both run at 50.
  while (next_ < lines_.size()) {
    const ScriptLine& l = lines_[next_];
    if (l.when == ScriptLine::When::AwaitRoom) {
      // Holds back every later line, absolute ones too, until the room is current. If it already
      // is, the script goes straight on in this frame.
      if (t.roomName() != l.room) return;
      base_ = frame;
      ++next_;
      continue;
    }
    // After an await met at frame 120, "+5" is due at 125, a following "+0" also at 125, and then
    // "+10" at 135. Before any line has run, relative times count from 0.
    long due = l.when == ScriptLine::When::Absolute ? l.frame : base_ + l.frame;
    if (due > frame) return;
    run(l, frame, t);
    // Takes the frame the line really ran in, not the one it was due: a line for frame 100 held by
    // an await until 200 makes the next "+10" due at 210.
    base_ = frame;
    ++next_;
  }
}

}  // namespace fw::app
