#pragma once
// The SDL side of the gamepads: opens game controllers as SDL reports them plugged in,
// gives each a slot of Gamepads, and maps SDL's instance ids back to slots. Devices owns
// one and routes controller events through it.
#include <SDL.h>

#include <string>
#include <vector>

namespace fw::input {

class Gamepads;

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Starts SDL's game-controller subsystem with positional face buttons.
  bool open();
  // Closes every controller and the subsystem; answers the slots that were in use.
  std::vector<int> close();
  bool isOpen() const { return open_; }
  int loadMappings(const std::string& path);

  // A controller was plugged in (SDL device index): opens it on the lowest slot `pads`
  // has free. Answers the slot (-1 when it could not be opened or every slot is taken)
  // and its family. A controller already open answers its slot again.
  int added(int deviceIndex, const Gamepads& pads, std::string* family);
  // A controller was unplugged (SDL instance id): closes it and answers its slot, or -1.
  int removed(SDL_JoystickID id);
  int slotOf(SDL_JoystickID id) const;

  // "ps4", "ps5", "psx", "switch", "xbox 360", "xbox one", or "unknown".
  static std::string familyFromType(SDL_GameControllerType type);

 private:
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    int slot;
  };
  std::vector<Pad> pads_;
  bool open_ = false;
};

}  // namespace fw::input
