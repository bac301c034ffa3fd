/*
 * Takes in keyboard, mouse, touch and gamepad events, passes each to the object holding that
 * device's state, and remembers which source was used last. beginFrame() moves all four devices on
 * to the next frame together. The SDL gamepad layer is created on demand, and window settings and
 * finger numbers are kept here as well.
 */
#include "engine/input/devices.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/sdl_gamepads.hpp"

namespace fw::input {

namespace {
// Not owned: setCurrent() stores the pointer, and the destructor clears it only if it still points
// to the object being destroyed.
Devices* g_current = nullptr;
}

const char* sourceName(Source s) {
  switch (s) {
    case Source::Keyboard: return "keyboard";
    case Source::Mouse: return "mouse";
    case Source::Touch: return "touch";
    case Source::Gamepad: return "gamepad";
  }
  return "";
}

Devices::Devices() = default;

Devices::~Devices() {
  closeGamepads();
  if (g_current == this) g_current = nullptr;
}

Devices* Devices::currentPtr() { return g_current; }
// Needs an earlier setCurrent() with a live object; currentPtr() is the one to ask when there may
// be none.
Devices& Devices::current() { return *g_current; }
void Devices::setCurrent(Devices* d) { g_current = d; }

void Devices::beginFrame() {
  ++frame_;
  keyboard_.beginFrame();
  mouse_.beginFrame();
  touch_.beginFrame();
  pads_.beginFrame();
}

// --- entry points ------------------------------------------------------------------------------

void Devices::keyDown(int vk) {
  // The source changes only when the keyboard answers true for the press; releases and text input
  // leave it alone.
  if (keyboard_.keyDown(vk)) source_ = Source::Keyboard;
}

void Devices::keyUp(int vk) { keyboard_.keyUp(vk); }

void Devices::textInput(std::string utf8) { keyboard_.textInput(utf8); }

// Movement alone does not change the source, unlike clicks and the wheel.
void Devices::mouseMove(double guiX, double guiY) { mouse_.move(guiX, guiY); }

void Devices::mouseButton(int button, bool down) {
  // Clicks count as the keyboard: the mouse and the keys are one way of playing.
  if (mouse_.button(button, down) && down) source_ = Source::Keyboard;
}

void Devices::mouseWheel(int dy) {
  if (dy == 0) return;
  mouse_.wheel(dy);
  source_ = Source::Keyboard;
}

void Devices::touch(int finger, int phase, double guiX, double guiY) {
  if (touch_.event(finger, phase, guiX, guiY)) source_ = Source::Touch;
}

void Devices::padConnect(int slot, std::string family) {
  if (!pads_.connect(slot, std::move(family))) return;
  // The family of the pad in use is kept as a copy, so it is read again when something connects in
  // that slot.
  if (slot == padSlot_) padFamily_ = pads_.family(slot);
}

void Devices::padDisconnect(int slot) { pads_.disconnect(slot); }

void Devices::padButton(int slot, int button, bool down) {
  if (pads_.button(slot, button, down)) usePad(slot);
}

void Devices::padAxis(int slot, int axis, double value) {
  if (pads_.axis(slot, axis, value)) usePad(slot);
}

void Devices::usePad(int slot) {
  source_ = Source::Gamepad;
  padSlot_ = slot;
  padFamily_ = pads_.family(slot);
}

// Gamepads are left as they are. Forgetting the fingers makes the next new touch start from number
// 0 again.
void Devices::releaseAll() {
  keyboard_.releaseAll();
  mouse_.releaseAll();
  touch_.releaseAll();
  fingers_.clear();
}

// --- SDL -----------------------------------------------------------------------------------------

bool Devices::openGamepads(const std::string& mappingFile) {
  if (!sdlPads_) sdlPads_ = std::make_unique<SdlGamepads>();
  if (!sdlPads_->open()) return false;
  // The result is not checked: gamepads count as open even if no mappings were loaded.
  if (!mappingFile.empty()) sdlPads_->loadMappings(mappingFile);
  return true;
}

void Devices::closeGamepads() {
  if (!sdlPads_) return;
  // The slots that close() reports are disconnected in pads_ too, so no pad stays connected there
  // after its SDL side is gone.
  for (int slot : sdlPads_->close()) pads_.disconnect(slot);
  sdlPads_.reset();
}

int Devices::loadGamepadMappings(const std::string& path) {
  // Created here as well, so mappings can be loaded before openGamepads(), which then uses the
  // same object.
  if (!sdlPads_) sdlPads_ = std::make_unique<SdlGamepads>();
  return sdlPads_->loadMappings(path);
}

// --- coordinates ---------------------------------------------------------------------------------

void Devices::setWindowToGui(double offsetX, double offsetY, double scale) {
  // A scale of zero or less leaves the previous offset and scale in force.
  if (scale <= 0) {
    log::debugf("input: window scale {} ignored", scale);
    return;
  }
  offX_ = offsetX;
  offY_ = offsetY;
  scale_ = scale;
}

void Devices::setWindowSize(double w, double h) {
  if (w <= 0 || h <= 0) return;
  winW_ = w;
  winH_ = h;
}

// --- sources -------------------------------------------------------------------------------------

std::vector<Source> Devices::sourcesInUse() const {
  // Empty until some input has set a source, afterwards exactly one entry.
  if (!source_) return {};
  return {*source_};
}

int Devices::fingerNumber(std::int64_t sdlFinger, bool allocate) {
  for (const auto& [id, n] : fingers_)
    if (id == sdlFinger) return n;
  if (!allocate) return -1;
  // Takes the lowest number not in use: with fingers 0, 1 and 2 down, lifting 1 and touching again
  // gives 1.
  int n = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
  fingers_.emplace_back(sdlFinger, n);
  return n;
}

void Devices::releaseFingerNumber(std::int64_t sdlFinger) {
  // Frees the number for the next finger; an unknown id changes nothing.
  std::erase_if(fingers_, [sdlFinger](const auto& f) { return f.first == sdlFinger; });
}

}  // namespace fw::input
