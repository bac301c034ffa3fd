/*
 * Turns contact with the player in town into dialogue boxes, items and trigger events. Interacting
 * with a giver or an apple creates a text box that carries the object's StartNode, while
 * overlapping the trigger area posts an event by name. The test quest's conditions read the
 * backpack and a dialogue variable, so it keeps no progress of its own here.
 */
#include "game/story/quest/quest_givers.hpp"

#include "engine/collision/instance_collision.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/language/conversation.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/quest/quest_registry.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// A dialogue box at the entity's place on "Instances", unless its node is "empty".
void openAt(const par_entity& e) {
  if (e.StartNode == "empty") return;
  Runtime& r = e.runtime();
  auto* box = r.create<obj_textbox>(e.x, e.y, "Instances");
  if (box) box->startNode = e.StartNode;
}

}  // namespace

void obj_questStart::interactive_event() { openAt(*this); }
void obj_questEnd::interactive_event() { openAt(*this); }

// --- the trigger area ----------------------------------------------------------------------

void obj_tirrger_temporary::create() {
  visible = false;
  // A sprite or mask set beforehand wins; the fallback exists so that place_meeting in step has a
  // box to test.
  if (sprite_index < 0 && mask_index < 0)
    sprite_index = keptSprite<"spr_quest_triggerArea">();  // 16 x 16 unless scaled
}

void obj_tirrger_temporary::step() {
  const int player = townPlayerObject();
  // A negative id means there is no town player object, so the area stays and tries again next
  // step.
  if (player < 0 || !place_meeting(*this, x, y, player)) return;
  postTriggerEvent("playerPosition");
  instance_destroy();
}

// --- the test quest ------------------------------------------------------------------------

void obj_quest_apple::create() {
  par_entity::create();
  if (sprite_index < 0) sprite_index = keptSprite<"spr_quest_apple">();
}

void obj_quest_apple::draw() {
  if (sprite_index >= 0) draw_sprite(sprite_index, 0, x, y);
}

void obj_quest_apple::interactive_event() {
  addItem(uiGlobal.PlayerBackpack, kTestQuestItem, 1);
  // The node and position are copied before instance_destroy, so nothing below reads members of a
  // destroyed apple.
  const std::string node = StartNode;
  const double ax = x, ay = y;
  Runtime& r = runtime();
  instance_destroy();
  if (node == "empty") return;
  auto* box = r.create<obj_textbox>(ax, ay, "Instances");
  if (box) box->startNode = node;
}

namespace Quest_test {

void startEvent() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return;
  r->each<obj_questStart>([](obj_questStart& g) { g.StartNode = "quest_test1"; });
  r->create<obj_quest_apple>(416, 768, "Instances");
  r->create<obj_quest_apple>(379, 782, "Instances");
  show_message("开始任务0");
}

// Each apple adds 1, so the two that startEvent creates are just enough.
bool condition00() { return itemCounts(uiGlobal.PlayerBackpack, kTestQuestItem) >= 2; }

void action00() {
  show_message("完成任务0-0");
  conversation().setVariable("complete0", true);
}

bool condition01() { return conversation().variable("complete1").truthy(); }

void action01() { show_message("完成任务0-1"); }

}  // namespace Quest_test

}  // namespace fw::game
