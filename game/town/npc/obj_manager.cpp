/*
 * Runs the figures that stay at one spot and answer a chat. par_shopkeeper supplies the sheet,
 * mask, animation, outline and a randomly drawn dialogue node, and the clerk and the manager's
 * figure override creation and chat to follow quest progress, the day and global flags. StartNode
 * links these parts: creation or an earlier chat sets it, and the next chat opens it.
 */
#include "game/town/npc/obj_manager.hpp"

#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/collision/instance_shape.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/town/npc/obj_npc.hpp"

namespace fw::game {

par_shopkeeper::par_shopkeeper(const char* sprite, double facing, const char* mask, const char* nodeStem,
                               int highest)
    : spriteName_(sprite), facing_(facing), mask_(mask), nodeStem_(nodeStem), highest_(highest) {
  InteractiveEvent = true;
  Collider = false;
}

void par_shopkeeper::create() {
  par_entity::create();
  outlineWidth = 0;
  sprite_index = assets().findQuiet(AssetKind::Sprite, spriteName_);
  // An empty mask name gives -1, which leaves collisions to the sheet itself.
  mask_index = *mask_ ? assets().findQuiet(AssetKind::Sprite, mask_) : -1;
  direction = facing_;
  localImage = 0;
  if (*nodeStem_) drawNextNode();
}

// The highest number is included: with "npc_tuzi_daily_" and 2, the node ends in 0, 1 or 2. The
// same one can come up twice running.
void par_shopkeeper::drawNextNode() {
  StartNode = nodeStem_ + std::to_string(rng(Stream::Townsfolk).irandom(highest_));
}

// The current node is opened before the next is drawn, so what was prepared earlier is what gets
// shown.
void par_shopkeeper::interactive_event() {
  openDialogueBox(StartNode);
  drawNextNode();
}

// The facing's strip of the sheet, stepped at the sheet's own speed.
void par_shopkeeper::animate() {
  const SpriteMeta* meta = assets().sprite(sprite_index);
  const double frames = meta ? std::max(1, meta->frames / 4) : 1;
  // A quarter turn selects the strip: with 24 frames, a direction of 180 gives strip 2, starting
  // at frame 12.
  const long strip = ((std::lround(direction / 90.0) % 4) + 4) % 4;
  image_index = localImage + static_cast<double>(strip) * frames;
  localImage += (meta ? meta->fps : 0) / 60.0 * coreGlobal.Delta_time;
  if (localImage >= frames) localImage = 0;
}

void par_shopkeeper::step() {
  par_entity::step();  // the quest sign while HasQuest
  if (!coreGlobal.gamePause) animate();
}

// Figures lower on the screen get a smaller depth and are drawn in front.
void par_shopkeeper::endStep() { depth = -y; }

void par_shopkeeper::draw() {
  outlineWidth = select ? 1 : 0;
  if (select) {
    shader_set_outline(1, static_cast<Colour>(selectColour(65535)), 1);
  }
  draw_sprite(sprite_index, image_index, x, y);
  // Must match the condition that set the shader, or the outline would carry over to whatever is
  // drawn next.
  if (select) shader_reset();
}

// --- the post clerk -------------------------------------------------------------------------

void obj_manager2::create() {
  par_shopkeeper::create();
  HasQuest = true;
  // The clerk comes to work once the post office's quest is under way (or done).
  if (get_quest_node("10").value_or("-1") == "-1") instance_destroy();
}

void obj_manager2::interactive_event() {
  static int window = -2;
  // -2 marks a lookup not yet made, and the result is kept for all later chats. The window is not
  // opened again while one exists.
  if (window == -2) window = keptObject<"obj_shop_PostOffice">();
  if (!(window >= 0 && runtime().exists(window)) && services().openPostOffice) services().openPostOffice();
  if (StartNode != "empty") openDialogueBox(StartNode);
}

// --- the shop manager's fixed figure --------------------------------------------------------

obj_manager::obj_manager() : par_shopkeeper("spr_npc_dianzhang_idle", 270, "", "", 0) {
  StateMachine_.label = "obj_manager";
  // The state captures this, so the figure must stay at its address while the state machine lives.
  StateMachine_.add("idle", [this] {
    InteractiveEvent = true;
    const int sheet = keptSprite<"spr_npc_dianzhang_idle">();
    if (sprite_index != sheet) localImage = 0;
    sprite_index = sheet;
    direction = 270;
    animate();
  });
}

void obj_manager::create() {
  par_shopkeeper::create();
  // On day 1 StartNode is left as it was. Later, guideUI_talked decides whether the first-chat
  // node is still due.
  if (coreGlobal.GameDays > 1)
    StartNode = globalFlag("guideUI_talked") ? "BeveragesShop_manager4" : "BeveragesShop_manager3";
  StateMachine_.change("idle");
}

void obj_manager::step() {
  if (coreGlobal.gamePause) return;
  // Worked out anew each unpaused step, so the quest sign goes once guideUI_offWork is set.
  // par_entity::step is not called here, which is why the sign is kept up by hand.
  HasQuest = runtime().roomName() == "room_beveragesShop_preparation" && !globalFlag("guideUI_offWork");
  keepQuestSign(x, bbox_top(*this) - 10);
  StateMachine_.step();
}

void obj_manager::interactive_event() {
  if (StartNode != "empty") openDialogueBox(StartNode);
  // The node changes after the dialogue opens, or the first chat would skip
  // "BeveragesShop_manager3". The flag lets a figure created later start from the second node too.
  if (coreGlobal.GameDays > 1) {
    StartNode = "BeveragesShop_manager4";
    setGlobalFlag("guideUI_talked", true);
  }
}

}  // namespace fw::game
