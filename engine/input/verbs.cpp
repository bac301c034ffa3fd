/*
 * Reduces the devices and touch controls to one reading per verb, then derives the held state,
 * edges, frame counts and double presses from it. setTable() fixes the verbs and the name index;
 * update() gathers readings and advances the states; the queries look up a name and report what
 * the last update() left. The states run parallel to the table's verbs, so one index serves both.
 */
#include "engine/input/verbs.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.hpp"

namespace fw::input {

namespace {
Verbs* g_current = nullptr;
}

Verbs::Verbs(Devices& devices) : devices_(devices) {}

Verbs::~Verbs() {
  // Another instance may have become current since, and that one must stay.
  if (g_current == this) g_current = nullptr;
}

Verbs* Verbs::currentPtr() { return g_current; }
// Needs a current instance to be set; currentPtr() is the form that can be tested for null.
Verbs& Verbs::current() { return *g_current; }
void Verbs::setCurrent(Verbs* v) { g_current = v; }

void Verbs::setTable(VerbTable table) {
  table_ = VerbTable{};
  // At least 1, since an idle verb has heldFrames 0 and would otherwise count as long held.
  table_.longFrames = std::max(1, table.longFrames);
  table_.doubleFrames = std::max(1, table.doubleFrames);
  // The lower bound stays above 0, so an idle reading of 0 does not hold a verb.
  table_.axisThreshold = std::clamp(table.axisThreshold, 0.01, 1.0);
  index_.clear();
  reported_.clear();
  for (auto& def : table.verbs) {
    auto it = index_.find(def.name);
    if (it == index_.end()) {
      // The name is copied into the index before def is moved into the table.
      index_.emplace(def.name, table_.verbs.size());
      table_.verbs.push_back(std::move(def));
      continue;
    }
    log::debugf("input: verb \"{}\" is listed twice; its bindings are merged", def.name);
    VerbDef& into = table_.verbs[it->second];
    into.keyboardMouse.insert(into.keyboardMouse.end(), def.keyboardMouse.begin(), def.keyboardMouse.end());
    into.gamepad.insert(into.gamepad.end(), def.gamepad.begin(), def.gamepad.end());
  }
  states_.assign(table_.verbs.size(), State{});
}

Verbs::Reading Verbs::read(const Binding& b) const {
  const Gamepads& pads = devices_.pads();
  switch (b.kind) {
    case Binding::Kind::Key: {
      const Keyboard& k = devices_.keyboard();
      return {k.held(b.code) ? 1.0 : 0.0, k.pressed(b.code)};
    }
    case Binding::Kind::MouseButton: {
      const Mouse& m = devices_.mouse();
      return {m.held(b.code) ? 1.0 : 0.0, m.pressed(b.code)};
    }
    case Binding::Kind::PadButton:
      return {pads.anyHeld(b.code) ? 1.0 : 0.0, pads.anyPressed(b.code)};
    case Binding::Kind::PadAxis: {
      double v = 0;
      // The strongest pad wins. Starting from 0 cuts off the opposite half: with sign -1, an axis
      // at -0.7 reads 0.7 and one at 0.7 reads 0.
      for (int s = 0; s < Gamepads::kSlots; ++s) v = std::max(v, b.sign * pads.value(s, b.code));
      return {v, false};
    }
  }
  return {};
}

void Verbs::advance(State& s, const Reading& r) {
  bool was = s.held;
  // A tap that is already up reads 0 but still counts as held for this update; the next one sees 0
  // without a tap and sets released.
  s.held = r.value >= table_.axisThreshold || r.tapped;
  s.value = r.tapped ? std::max(r.value, 1.0) : r.value;
  s.pressed = s.held && !was;
  s.released = !s.held && was;
  s.heldFrames = s.held ? s.heldFrames + 1 : 0;
  s.doubled = false;
  if (s.pressed) {
    // With doubleFrames 15, presses at frames 10 and 20 make a double at 20. A press at 24 then
    // finds lastPress at -1 and starts a new pair.
    if (s.lastPress >= 0 && frame_ - s.lastPress <= table_.doubleFrames) {
      s.doubled = true;
      s.lastPress = -1;  // the pair is used up
    } else {
      s.lastPress = frame_;
    }
  }
}

void Verbs::update() {
  ++frame_;
  // The touch controls must follow this frame's touches before forEachDrive() reads them below.
  touch_.update(devices_.touches());
  // Gather every binding's reading per verb, the touch controls' drives on top.
  std::vector<Reading> readings(states_.size());
  for (std::size_t i = 0; i < table_.verbs.size(); ++i) {
    const VerbDef& def = table_.verbs[i];
    for (const auto* list : {&def.keyboardMouse, &def.gamepad})
      for (const Binding& b : *list) {
        Reading r = read(b);
        // Bindings compete by maximum, not sum, so two keys on one verb still give 1.
        readings[i].value = std::max(readings[i].value, r.value);
        readings[i].tapped = readings[i].tapped || r.tapped;
      }
  }
  touch_.forEachDrive([&](const std::string& verb, double v) {
    auto it = index_.find(verb);
    if (it == index_.end()) {
      // The set is shared with state(), so an unknown name is logged once whichever side meets it
      // first, until setTable() clears it.
      if (reported_.insert(verb).second) log::debugf("input: a touch control drives unknown verb \"{}\"", verb);
      return;
    }
    readings[it->second].value = std::max(readings[it->second].value, v);
  });
  for (std::size_t i = 0; i < states_.size(); ++i) advance(states_[i], readings[i]);

  // A position given through setCursor() is overwritten here while the mouse drives the cursor.
  if (mouseDrives_) {
    cursorX_ = devices_.mouse().guiX();
    cursorY_ = devices_.mouse().guiY();
  }
}

// --- verbs -----------------------------------------------------------------------------------------

const Verbs::State* Verbs::state(std::string_view verb) const {
  auto it = index_.find(verb);
  if (it != index_.end()) return &states_[it->second];
  if (reported_.insert(std::string(verb)).second) log::debugf("input: unknown verb \"{}\"", verb);
  return nullptr;
}

bool Verbs::held(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr && s->held;
}
bool Verbs::pressed(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr && s->pressed;
}
bool Verbs::released(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr && s->released;
}
bool Verbs::longHeld(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr && s->heldFrames >= table_.longFrames;
}
bool Verbs::longPressed(std::string_view verb) const {
  const State* s = state(verb);
  // Equality makes this true for one frame of a hold, where longHeld() stays true until release.
  return s != nullptr && s->heldFrames == table_.longFrames;
}
bool Verbs::doublePressed(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr && s->doubled;
}
int Verbs::heldFrames(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr ? s->heldFrames : 0;
}
double Verbs::value(std::string_view verb) const {
  const State* s = state(verb);
  return s != nullptr ? s->value : 0.0;
}

std::optional<double> Verbs::direction(std::string_view left, std::string_view right, std::string_view up,
                                       std::string_view down) const {
  // Opposite verbs cancel. Right and up at 1 give h = 1, v = -1 and so 45 degrees; down alone
  // gives -90, which becomes 270.
  double h = value(right) - value(left);
  double v = value(down) - value(up);
  if (std::abs(h) < 1e-9 && std::abs(v) < 1e-9) return std::nullopt;
  // Interface and room y grow downwards; angles grow counter-clockwise on screen.
  double deg = std::atan2(-v, h) * 180.0 / std::numbers::pi;
  if (deg < 0) deg += 360.0;
  return deg;
}

// --- cursor ------------------------------------------------------------------------------------------

void Verbs::setCursor(double guiX, double guiY) {
  cursorX_ = guiX;
  cursorY_ = guiY;
}

void Verbs::setMouseDrivesCursor(bool on) {
  mouseDrives_ = on;
  // Moves the cursor at once instead of at the next update(). Switching off leaves it where it is.
  if (on) setCursor(devices_.mouse().guiX(), devices_.mouse().guiY());
}

}  // namespace fw::input
