#pragma once
// obj_bulletChange: a room's reward of a bullet swap station. A prefab cell places it; it is
// invisible and out of reach until its room (contRoom) is cleared, then decides once:
//
//   half the time   it goes
//   otherwise       it appears (sfx_combat_new_boba_appear) holding a bullet the player owns,
//                   and stays for the rest of the run
//
// Step (not while the game is paused): the held bullet bobs over the station like any
// floating item; the station shows its lit frame while the player's reach selects it; it
// turns solid once the player no longer stands on it where it was placed.
//
// Interact (the dungeon player's reach): while a gun is out and no liquid shot is in flight,
// the held bullet becomes the equipped main bullet and the station takes the old one, so a
// second swap swaps back. The guns on their main bullet read the new kind with a cold gauge
// (one on its sub bullet takes it at its next switch), the passive skills are applied again,
// the player shows the pickup and sfx_combat_change_boba plays. The key hint is
// "notic_button_get".
//
// Draw: the station at its placed height, the held bullet's picture bobbing 30 pixels above
// it, and the bullet's name just under it (on the interface, where the pixel font stays
// crisp).
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/room_member.hpp"
#include "game/ui/items/par_item.hpp"

namespace fw::game {

class obj_bulletChange : public par_item, public RoomMember {
  FW_OBJECT(obj_bulletChange, par_item)
 public:
  static constexpr double kBulletLift = 30;   // the held bullet over the station's base
  static constexpr double kNameDrop = 2;      // the name's top under the base
  static constexpr double kNameScale = 0.2;

  obj_bulletChange() { InteractiveEvent = false; }

  FW_FIELD(int, contRoom, -4);  // the room it rewards; -4: none (it never appears)
  void joinRoom(int room) override { contRoom = room; }
  FW_FIELD(std::string, changeWeapon, "");  // the bullet it holds
  FW_FIELD(int, sprite, -4);                // that bullet's picture
  FW_FIELD(double, scale, 0.5);
  FW_FIELD(bool, stateChange, false);  // the offer has been decided
  FW_FIELD(bool, destroy, false);      // the coin flip said: go

  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;

  void interactive_event() override;
  void notic_button() override;

  // The picture of a bullet: its topping body ("bullet_boba" -> spr_hardbody_boba), else
  // the bullet's icon; -4 for a bullet the table does not know.
  int bulletPicture(const std::string& bullet);

 private:
  // Pictures and localised names of the bullets, found once at creation (the swap and the
  // draw then only look them up in these).
  std::vector<std::pair<std::string, int>> pictures_;
  std::string nameText_, nameLanguage_, nameOf_;
  const std::string& heldName();
};

}  // namespace fw::game
