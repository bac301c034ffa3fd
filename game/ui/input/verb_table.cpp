#include "game/ui/input/verb_table.hpp"

#include "engine/input/keycodes.hpp"

namespace fw::game {

using input::Binding;
namespace vk = input::vk;
namespace pad = input::pad;

namespace {

// Gamepad face buttons by position: 1 south (A, Cross), 2 east (B, Circle), 3 west
// (X, Square), 4 north (Y, Triangle).
constexpr int kFace1 = pad::South;
constexpr int kFace2 = pad::East;
constexpr int kFace3 = pad::West;
constexpr int kFace4 = pad::North;

Binding key(int code) { return Binding::key(code); }
Binding letter(char c) { return Binding::key(vk::letter(c)); }
Binding button(int b) { return Binding::padButton(b); }
// A stick half; "down" is the positive vertical direction.
Binding stick(int axis, int sign) { return Binding::padAxis(axis, sign); }

}  // namespace

input::VerbTable gameVerbTable() {
  input::VerbTable t;
  t.verbs = {
      // Walking (town and dungeon player), dialogue options, the arcade's end screen.
      {"Right", {key(vk::Right), letter('D')}, {stick(pad::LeftX, +1)}},
      {"Left", {key(vk::Left), letter('A')}, {stick(pad::LeftX, -1)}},
      {"Down", {key(vk::Down), letter('S')}, {stick(pad::LeftY, +1)}},
      {"Up", {key(vk::Up), letter('W')}, {stick(pad::LeftY, -1)}},
      // Moving a selection in menus, pages and shop screens.
      {"Right_Select", {key(vk::Right), letter('D')}, {stick(pad::LeftX, +1), button(pad::DpadRight)}},
      {"Left_Select", {key(vk::Left), letter('A')}, {stick(pad::LeftX, -1), button(pad::DpadLeft)}},
      {"Down_Select", {key(vk::Down), letter('S')}, {stick(pad::LeftY, +1), button(pad::DpadDown)}},
      {"Up_Select", {key(vk::Up), letter('W')}, {stick(pad::LeftY, -1), button(pad::DpadUp)}},
      {"Roll", {key(vk::Space)}, {button(kFace1)}},
      {"Interact", {letter('F')}, {button(kFace2)}},
      {"Back", {key(vk::Escape)}, {button(kFace1)}},
      {"Mb_Left", {Binding::mouseButton(input::mouse::Left)}, {}},
      {"InHand_Left", {letter('Q')}, {button(pad::LeftShoulder)}},
      {"InHand_Right", {letter('E')}, {button(pad::RightShoulder)}},
      {"Ing_Add", {letter('Z')}, {button(kFace4)}},
      {"Ing_Clear", {letter('C')}, {button(kFace3)}},
      // Beat-fishing lanes.
      {"Right_beat", {key(vk::Right), letter('D')}, {button(kFace2), button(pad::DpadRight)}},
      {"Left_beat", {key(vk::Left), letter('A')}, {button(kFace3), button(pad::DpadLeft)}},
      {"Down_beat", {key(vk::Down), letter('S')}, {button(kFace1), button(pad::DpadDown)}},
      {"Up_beat", {key(vk::Up), letter('W')}, {button(kFace4), button(pad::DpadUp)}},
      // Steering the interface pointer; aiming in the dungeon.
      {"Right_Cursor", {}, {stick(pad::RightX, +1)}},
      {"Left_Cursor", {}, {stick(pad::RightX, -1)}},
      {"Down_Cursor", {}, {stick(pad::RightY, +1)}},
      {"Up_Cursor", {}, {stick(pad::RightY, -1)}},
      {"Accelerate", {key(vk::Space)}, {}},
      {"Menu", {key(vk::Escape)}, {button(pad::Start)}},
      {"BackPack", {letter('B')}, {}},
      {"ChangeBullet", {Binding::mouseButton(input::mouse::Right)}, {Binding::padAxis(pad::TriggerRight, +1)}},
  };
  return t;
}

}  // namespace fw::game
