/*
 * Gives town entities their shared upkeep and default replies to the player. Step makes or removes
 * the quest sign to match HasQuest, endStep derives the depth from the collision box, and the two
 * interaction methods branch on whether StartNode is "empty".
 */
#include "game/core/entity/par_entity.hpp"

#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/contracts/services.hpp"

namespace fw::game {

void par_entity::create() {
  image_speed = 0;  // entities show a still frame unless a child animates them
  select = false;
  questSign = InstanceId();
}

void par_entity::step() { keepQuestSign(x, y - sprite_height()); }

void par_entity::keepQuestSign(double sx, double sy) {
  Runtime& r = runtime();
  if (HasQuest) {
    // Asks whether the sign still exists, so one destroyed elsewhere is made again; a living sign
    // is not moved to (sx, sy).
    if (!r.exists(questSign)) questSign = draw_questSign(sx, sy);
  } else if (questSign) {
    r.destroy(questSign);
    questSign = InstanceId();
  }
}

// A box bottom at 120 gives depth -120 and draws over one at 100, whose depth is -100.
void par_entity::endStep() { depth = -bboxBottom(*this); }

void par_entity::interactive_event() {
  if (StartNode != "empty") openDialogueBox(StartNode);
}

void par_entity::notic_button() { showInteractHint(StartNode == "empty" ? "notic_button_interact" : "notic_button_chat"); }

double bboxBottom(const Instance& in) { return bbox_bottom(in); }

bool colliderOf(Instance& in) {
  if (const auto* e = dynamic_cast<const par_entity*>(&in)) return e->Collider;
  return in.getVar("Collider").truthy();
}

}  // namespace fw::game
