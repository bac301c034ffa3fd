/*
 * Keeps a list that ties each open controller's SDL instance id and handle to a slot, so later
 * events can be routed by id alone. open() has to succeed before controllers can be opened;
 * added() then appends an entry, removed() takes one out, and close() empties the list and shuts
 * the subsystem down. Marking a slot connected or disconnected is left to the caller, which acts
 * on the slot numbers answered here.
 */
#include "engine/input/sdl_gamepads.hpp"

#include "engine/core/log.hpp"
#include "engine/input/gamepads.hpp"

namespace fw::input {

// Our button and axis numbers are SDL's.
namespace {
constexpr bool same(int ours, int sdl) { return ours == sdl; }
}  // namespace
// Button and axis numbers from SDL events go to padButton() and padAxis() untranslated, so a
// mismatch has to stop the build.
static_assert(same(pad::South, SDL_CONTROLLER_BUTTON_A) && same(pad::North, SDL_CONTROLLER_BUTTON_Y));
static_assert(same(pad::Start, SDL_CONTROLLER_BUTTON_START) && same(pad::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(same(pad::kButtons, SDL_CONTROLLER_BUTTON_MAX));
static_assert(same(pad::LeftY, SDL_CONTROLLER_AXIS_LEFTY) && same(pad::TriggerRight, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
static_assert(same(pad::kAxes, SDL_CONTROLLER_AXIS_MAX));

SdlGamepads::~SdlGamepads() { close(); }

bool SdlGamepads::open() {
  if (open_) return true;
  // Face buttons by position: on Nintendo pads SDL would otherwise swap A/B and X/Y to
  // match their labels, and our bindings name positions.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // SDL counts subsystem starts, so open_ pairs one start with one quit. A failed start leaves it
  // false, and a later call tries again.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::debugf("input: game controllers unavailable: {}", SDL_GetError());
    return false;
  }
  open_ = true;
  return true;
}

std::vector<int> SdlGamepads::close() {
  std::vector<int> slots;
  for (const Pad& p : pads_) {
    slots.push_back(p.slot);
    SDL_GameControllerClose(p.controller);
  }
  pads_.clear();
  // The controllers are closed above, while their subsystem still runs. A second close() finds
  // nothing open and answers an empty list.
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
  return slots;
}

int SdlGamepads::loadMappings(const std::string& path) {
  int n = SDL_GameControllerAddMappingsFromFile(path.c_str());
  if (n < 0) log::debugf("input: no gamepad mappings from {}: {}", path, SDL_GetError());
  return n;
}

int SdlGamepads::added(int deviceIndex, const Gamepads& pads, std::string* family) {
  // A device index shifts as pads come and go; the instance id stays with the pad while it is
  // plugged in.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (int slot = slotOf(id); slot >= 0) {
    if (family) *family = familyFromType(SDL_GameControllerTypeForIndex(deviceIndex));
    return slot;
  }
  // Slots a script holds are not free either; pads_ holds every slot SDL has.
  int slot = -1;
  // The caller must connect the answered slot before the next added(), or the same slot is found
  // free again.
  for (int s = 0; s < Gamepads::kSlots && slot < 0; ++s)
    if (!pads.connected(s)) slot = s;
  if (slot < 0) {
    log::debugf("input: a gamepad was plugged in but all {} slots are taken", Gamepads::kSlots);
    return -1;
  }
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (gc == nullptr) {
    log::debugf("input: gamepad {} did not open: {}", deviceIndex, SDL_GetError());
    return -1;
  }
  pads_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)), gc, slot});
  if (family) *family = familyFromType(SDL_GameControllerGetType(gc));
  return slot;
}

int SdlGamepads::removed(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (it->id != id) continue;
    // Copied out first, because erase() destroys the entry and invalidates the iterator.
    int slot = it->slot;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    return slot;
  }
  return -1;
}

int SdlGamepads::slotOf(SDL_JoystickID id) const {
  for (const Pad& p : pads_)
    if (p.id == id) return p.slot;
  return -1;
}

std::string SdlGamepads::familyFromType(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360: return "xbox 360";
    case SDL_CONTROLLER_TYPE_XBOXONE: return "xbox one";
    case SDL_CONTROLLER_TYPE_PS3: return "psx";
    case SDL_CONTROLLER_TYPE_PS4: return "ps4";
    case SDL_CONTROLLER_TYPE_PS5: return "ps5";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
#if SDL_VERSION_ATLEAST(2, 24, 0)
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
#endif
      return "switch";
    default: return "unknown";
  }
}

}  // namespace fw::input
