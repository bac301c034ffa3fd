/*
 * Turns the command line into an Options record in one pass from left to right, stopping at the
 * first bad argument with a message. The game's own flags live in a table shared by the whole
 * process: acceptGameFlag fills it, and the parser and the help text both read it, so a flag must
 * be registered before either runs. Fields set before a failure keep their new values, so a failed
 * parse leaves the record partly filled.
 */
#include "engine/app/options.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace fw::app {

namespace {
// The whole string must be a number: "12x", "+5" and an empty string fail, as does a value too
// large for long. "-5" passes, so callers check the sign themselves.
bool toLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits at the first colon, so the file part may hold more of them: "10:out:1.json" gives frame
// 10 and file "out:1.json". An empty frame or file fails.
bool frameFile(const std::string& arg, FrameFile& out) {
  std::size_t colon = arg.find(':');
  if (colon == std::string::npos || colon + 1 >= arg.size()) return false;
  if (!toLong(arg.substr(0, colon), out.frame) || out.frame < 0) return false;
  out.file = arg.substr(colon + 1);
  return true;
}
}  // namespace

namespace {
const char* baseHelpText();
struct GameFlag {
  std::string flag, help;
};
// The table is built on first use, so flags can be registered even while static objects elsewhere
// are still being initialised.
std::vector<GameFlag>& gameFlagTable() {
  static std::vector<GameFlag> table;
  return table;
}
}  // namespace

void acceptGameFlag(std::string flag, std::string help) {
  // Registering a flag again changes nothing: the first help text stays.
  for (const GameFlag& f : gameFlagTable())
    if (f.flag == flag) return;
  gameFlagTable().push_back({std::move(flag), std::move(help)});
}

bool hasGameFlag(const Options& o, std::string_view flag) {
  for (const std::string& f : o.gameFlags)
    if (f == flag) return true;
  return false;
}

// The text is rebuilt in one static string, so a returned pointer is good only until the next
// call.
const char* helpText() {
  static std::string text;
  text = baseHelpText();
  for (const GameFlag& f : gameFlagTable()) {
    std::string line = "  " + f.flag;
    // Help starts at column 24, in line with the built-in options; a longer flag still gets one
    // space after it.
    line.resize(std::max<std::size_t>(line.size() + 1, 24), ' ');
    text += line + f.help + "\n";
  }
  return text.c_str();
}

namespace {
const char* baseHelpText() {
  return "Usage: fizzlewick [options]\n"
         "  --headless            run without a window (offscreen rendering, no sound device needed)\n"
         "  --no-draw             headless, and nothing is drawn: draw events run, the GPU draws nothing\n"
         "                        (dumps as a drawn run's, much faster; no --screenshot)\n"
         "  --restart-on-end      the end of the game (Quit) starts it again instead of stopping\n"
         "  --frames N            stop after N frames\n"
         "  --fixed-step          frame-time factor exactly 1.0 (deterministic runs)\n"
         "  --seed N              seed the random generator (and everything seeded afresh)\n"
         "  --storage DIR         folder for settings and saves (default: per-user data folder)\n"
         "  --data DIR            folder holding data/, assets/ and rooms/ (default: beside the binary)\n"
         "  --display WxH         display size a headless run reports (default 1280x720)\n"
         "  --os NAME             desktop or android (runs the Android paths on desktop)\n"
         "  --input FILE          input script (see README: keys, mouse, touch, pads, globals)\n"
         "  --dump FRAME:FILE     write a JSON dump after that frame's interface draw (repeatable)\n"
         "  --screenshot FRAME:FILE  write a PNG of that frame (repeatable)\n"
         "  --windowed            start in a window whatever the settings say\n"
         "  --quiet               no debug lines on the console\n"
         "  --help                this text\n";
}
}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& o, std::string* error) {
  auto fail = [&](const std::string& msg) {
    if (error) *error = msg;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as it stands, even one starting with dashes, and moves i past it so
    // that the loop does not read it as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--no-draw") {
      o.headless = o.noDraw = true;
    } else if (a == "--restart-on-end") {
      o.restartOnEnd = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--windowed") {
      o.windowed = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      // Zero is accepted; negatives are refused because -1 is the field's mark for running until
      // quit.
      if (!value(v) || !toLong(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number");
    } else if (a == "--seed") {
      long s = 0;
      if (!value(v) || !toLong(v, s) || s < 0) return fail("--seed needs a whole number");
      // A seed of 0 still counts as given, since the optional is then set.
      o.seed = static_cast<unsigned long long>(s);
    } else if (a == "--storage") {
      if (!value(o.storageDir)) return fail("--storage needs a folder");
    } else if (a == "--data") {
      if (!value(o.dataDir)) return fail("--data needs a folder");
    } else if (a == "--display") {
      long w = 0, h = 0;
      std::size_t x;
      // The order matters: x must be found before the halves are cut. In "1920x1080" it is at
      // index 4, giving 1920 and 1080.
      if (!value(v) || (x = v.find('x')) == std::string::npos || !toLong(v.substr(0, x), w) ||
          !toLong(v.substr(x + 1), h) || w <= 0 || h <= 0)
        return fail("--display needs WxH, e.g. 1920x1080");
      o.displayW = static_cast<int>(w);
      o.displayH = static_cast<int>(h);
    } else if (a == "--os") {
      if (!value(o.os) || (o.os != "desktop" && o.os != "android")) return fail("--os is desktop or android");
    } else if (a == "--input") {
      if (!value(o.inputFile)) return fail("--input needs a file");
    } else if (a == "--dump" || a == "--screenshot") {
      FrameFile ff;
      if (!value(v) || !frameFile(v, ff)) return fail(a + " needs FRAME:FILE");
      (a == "--dump" ? o.dumps : o.screenshots).push_back(ff);
    } else {
      // Other arguments must match a registered flag exactly, and a repeated one is stored once.
      bool known = false;
      for (const GameFlag& f : gameFlagTable()) known = known || f.flag == a;
      if (!known) return fail("unknown option " + a);
      if (!hasGameFlag(o, a)) o.gameFlags.push_back(a);
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (o.noDraw && !o.screenshots.empty())
    return fail("--screenshot needs drawing: a --no-draw run draws no picture to take");
  return true;
}

}  // namespace fw::app
