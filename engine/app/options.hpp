#pragma once
// Command-line options of the game binary (windowed or headless, scripted runs).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::app {

struct FrameFile {
  long frame = 0;
  std::string file;
};

struct Options {
  bool headless = false;
  bool noDraw = false;         // headless, draw events run but nothing is rasterised
  bool restartOnEnd = false;   // the end of the game starts it again (driven runs outlast Quit)
  long frames = -1;            // stop after N frames; -1 runs until quit
  bool fixedStep = false;      // frame-time factor exactly 1.0
  std::optional<unsigned long long> seed;
  std::string storageDir;      // "" = the per-user data folder
  std::string dataDir;         // "" = beside the executable
  int displayW = 0, displayH = 0;  // display size a headless run reports (0: real / default)
  std::string os = "desktop";  // desktop | android
  std::string inputFile;
  std::vector<FrameFile> dumps;
  std::vector<FrameFile> screenshots;
  bool windowed = false;       // start in a window whatever the settings say
  bool quiet = false;          // no debug lines on stderr
  bool help = false;
  std::vector<std::string> gameFlags;  // the game's own flags given (see acceptGameFlag)
};

// A flag the game itself understands (say "--compliance"): parseOptions takes it into
// Options::gameFlags and the help text lists it. Declared before the options are parsed.
void acceptGameFlag(std::string flag, std::string help);
bool hasGameFlag(const Options& o, std::string_view flag);

// Parses argv. On a bad option answers false and sets *error.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string* error);
const char* helpText();

}  // namespace fw::app
