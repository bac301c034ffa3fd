// The town player's reach probe and the item in hand.
//
// The probe lists the instances of a parent (par_entity on foot) whose boxes touch the circle
// of radius 10 around (x, y - bottomDev), nearest origin first, and keeps the interactive
// ones. The nearest is selected and asked for its key hint; on Interact, while no wipe and no
// dialogue box exists, its interaction runs. The entity left behind is deselected and the
// key-hint panel hidden once, when the selection moves or nothing is in reach any more.
#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// The dialogue box and the wipe hold the player's interaction and the item in hand.
bool inputHeld(Runtime& r) { return r.exists<obj_transition>() || dialogueBoxOpen(); }

bool interactive(Instance& in) {
  if (auto* e = dynamic_cast<par_entity*>(&in)) return e->InteractiveEvent;
  return in.getVar("InteractiveEvent").truthy();
}

void deselect(Runtime& r, InstanceId id) {
  if (auto* e = r.get<par_entity>(id)) {
    e->select = false;
    uiGlobal.display_keyNotic = false;
  } else if (Instance* in = r.find(id)) {
    in->setVar("select", Value(false));
    uiGlobal.display_keyNotic = false;
  }
}

// The HUD's item bar is live (obj_HUD's activation); false while there is no HUD.
bool itemBarActive(Runtime& r) {
  const obj_HUD* h = r.first<obj_HUD>();
  return h && h->activation;
}

}  // namespace

bool obj_player::interact_check(int parent) {
  Runtime& r = runtime();
  bool ran = false;
  InstanceId nearest = kNoInstance;
  for (InstanceId id : collision_circle_list(x, y - bottomDev, kReach, parent, false, this, true)) {
    Instance* in = r.find(id);
    if (in && interactive(*in)) {
      nearest = id;
      break;
    }
  }
  if (nearest) {
    dialogueCheck = nearest;
    if (auto* e = r.get<par_entity>(nearest)) {
      e->select = true;
      e->notic_button();
      if (input.interact && !inputHeld(r) && r.exists(nearest)) {
        e->interactive_event();
        ran = true;
      }
    }
    if (!(lastCheck == nearest)) {
      if (r.exists(lastCheck)) deselect(r, lastCheck);
      lastCheck = nearest;
    }
  } else {
    if (r.exists(lastCheck)) deselect(r, lastCheck);
    lastCheck = kNoInstance;
  }
  return ran;
}

bool obj_player::use_item_in_hand() {
  Runtime& r = runtime();
  const std::string& room = r.roomName();
  if (room == "room_beveragesShop_0_preparation" || room == "room_myroom") return false;
  if (uiGlobal.useFunction == Value(-1) || !uiGlobal.HUD || !itemBarActive(r) || inputHeld(r)) return false;
  return useItem(uiGlobal.useFunction);
}

}  // namespace fw::game
