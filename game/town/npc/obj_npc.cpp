/*
 * Moves and animates one townsperson's body and runs their chats. In an unpaused frame the generic
 * body steps its state machine first, which walks the path, times how long the player blocks it or
 * watches an open chat, and then runs the first step of the schedule. The two meet in the NPC
 * record found through key: path, patience, mood and text nodes are kept there, while the follower
 * and the current facing belong to the body. Named townsfolk add standing posts, whose chats open
 * a prepared start node without entering "dialogue".
 */
#include "game/town/npc/obj_npc.hpp"

// Sections: the state rows | events | walking and the probe | chats | named bodies | debug body

#include <cmath>
#include <numbers>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/town/npc/npc_steps.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/town_globals.hpp"

namespace fw::game {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

int counterMask() { return keptSprite<"spr_npc_counter_mask">(); }

std::string randomNode(const char* stem, int highest) {
  // Each call advances the Townsfolk stream, so an extra draw changes which lines later calls
  // pick.
  return stem + std::to_string(rng(Stream::Townsfolk).irandom(highest));
}

// t counts seconds from midnight: 21600 is 6 * 3600 and 66600 is 18.5 * 3600. The upper end is
// excluded, so 66600 itself is already night.
bool daytime(double t) { return t >= 21600 && t < 66600; }

}  // namespace

// An unregistered name reads as false, so a flag can be asked about before its owner has added it.
bool globalFlag(std::string_view name) {
  VarRegistry& r = globalRegistry();
  return r.has(name) && r.get(name).truthy();
}

void setGlobalFlag(std::string_view name, bool v) {
  VarRegistry& r = globalRegistry();
  // Writing doesn't create the flag: for an unregistered name the value is dropped and globalFlag
  // still answers false.
  if (r.has(name)) r.set(name, v);
}

// --- the state rows -------------------------------------------------------------------------

obj_npc::obj_npc() {
  StartNode = "empty";
  Collider = false;
  InteractiveEvent = true;
  HasQuest = false;
  StateMachine_.label = "obj_npc";
  // Has no callbacks, so the body just stands until its schedule or townsfolkRoomStart names
  // another state.
  StateMachine_.add("initial");
  StateMachine_.add(
      "idle", [this] { showSheet(record() ? record()->sprite_idle : -1); },
      [this] {
        if (NPC* n = record()) npc_update_sprite(*n);
      });
  StateMachine_.add(
      "pathing", [this] { showSheet(record() ? record()->sprite_run : -1); },
      [this] { walkStep(kWalkSpeed, 1, true); });
  StateMachine_.add(
      "waiting",
      [this] {
        follower_.setSpeed(0);
        showSheet(record() ? record()->sprite_idle : -1);
      },
      [this] {
        NPC* n = record();
        if (!n) return;
        // Going back to "pathing" doesn't clear the timer, so blocks in one walk add up: 200
        // units, a free stretch, then 160 more reach the 360. A chat or the walk's end clears it.
        n->pathingWaitTimer += coreGlobal.Delta_time;
        // "flee" doesn't probe, so the second limit matters once a chat has turned the hurry back
        // into "pathing". At mood 2 neither test holds and only a clear probe ends the wait.
        if ((n->pathingEmotion == 0 && n->pathingWaitTimer >= kPatience) ||
            (n->pathingEmotion == 1 && n->pathingWaitTimer >= kSecondPatience)) {
          n->pathingEmotion += 1;
          n->flee = true;
          changeState("flee");
          n->pathingWaitTimer = 0;
        }
        if (!probeBlocked()) changeState("pathing");
      });
  StateMachine_.add(
      "flee",
      [this] {
        NPC* n = record();
        if (!n) return;
        showSheet(n->sprite_run);
        const double length = follower_.path() ? follower_.path()->length() : 0;
        // The end time on record was worked out for another pace or an earlier moment. With 90 px
        // of path, half of it walked, 45 / 0.45 = 100 frame units remain, times timeSpd on the
        // game clock.
        n->endTime = coreGlobal.GameTime + length * (1 - follower_.position()) / kFleeSpeed * coreGlobal.timeSpd;
      },
      [this] { walkStep(kFleeSpeed, 1.5, false); });
  StateMachine_.add(
      "dialogue",
      [this] {
        // previous() is the state the chat broke into. chooseTextNode must come before openChat,
        // which opens the node stored in the record.
        stateBeforeChat_ = StateMachine_.previous();
        chooseTextNode();
        openChat();
      },
      [this] { dialogueStep(); });
}

// --- events ---------------------------------------------------------------------------------

void obj_npc::create() {
  par_entity::create();
  StateMachine_.label = object_name();
  StateMachine_.change("initial");
}

void obj_npc::step() {
  if (coreGlobal.gamePause) {
    // Zeroing loses nothing: walkStep sets the speed anew in the first unpaused frame.
    follower_.setSpeed(0);
    return;
  }
  StateMachine_.step();
  // A state callback may have destroyed the body, and the schedule must not run on it then. The
  // record is fetched after the states, so when finishWalk ends a path step, the step now in front
  // runs in this same frame.
  if (!alive()) return;
  if (NPC* n = record(); n && !n->behaviour.empty()) runFirstStep(*n, this);
}

void obj_npc::endStep() { par_entity::endStep(); }

void obj_npc::draw() {
  if (key.empty()) return;
  if (select) {
    shader_set_outline(1, static_cast<Colour>(selectColour(65535)), 1);
    draw_sprite(sprite_index, image_index, x, y);
    shader_reset();
  } else {
    draw_sprite(sprite_index, image_index, x, y);
  }
}

// Looked up on each call because rebuilding the townsfolk empties the map; a pointer kept across
// frames could dangle.
NPC* obj_npc::record() const { return key.empty() ? nullptr : townGlobal.NPCMap.find(key); }

bool obj_npc::changeState(std::string_view name) {
  if (!StateMachine_.hasState(name)) {
    log::debugf("{}: no state \"{}\"", object_name(), name);
    return false;
  }
  return StateMachine_.change(name);
}

void obj_npc::showSheet(int sprite) {
  NPC* n = record();
  if (!n) return;
  // The animation restarts only for a different sheet, so entering a state that shows the same one
  // causes no jump.
  if (n->sprite != sprite) n->localImage = 0;
  n->sprite = sprite;
  sprite_index = sprite;
  npc_update_sprite(*n);
}

void obj_npc::useCounterMask(bool on) { mask_index = on ? counterMask() : -1; }

void obj_npc::interactive_event() {
  // Entering "dialogue" twice would make it its own previous state, and the end of the chat would
  // then lead back into it.
  if (!StateMachine_.is("dialogue")) changeState("dialogue");
}

void obj_npc::notic_button() { showInteractHint("notic_button_chat"); }

// --- walking and the probe ------------------------------------------------------------------

void obj_npc::startPath(std::shared_ptr<const Path> path, double position) {
  // Stopping first matters when there is no usable path: the follower stays inactive, and the next
  // walkStep takes that as a finished walk.
  follower_.stop();
  if (!path || path->pointCount() == 0) return;
  follower_.start(std::move(path), 0, PathEndAction::Stop, true, x, y);
  follower_.setPosition(position);
  // The body is placed at once, so it isn't seen at its old spot before the first walkStep.
  x = follower_.x();
  y = follower_.y();
}

void obj_npc::walkStep(double speed, double animation, bool probe) {
  NPC* n = record();
  if (!n) return;
  follower_.setSpeed(speed * coreGlobal.Delta_time);
  npc_update_sprite(*n, animation);
  // Probed before moving, so a blocked walker gives up this frame's movement instead of stepping
  // into the player.
  if (probe && probeBlocked()) {
    changeState("waiting");
    return;
  }
  if (follower_.active()) {
    const double before = follower_.position();
    follower_.step();
    x = follower_.x();
    y = follower_.y();
    // Without progress, for instance when Delta_time is 0, the old facing stays.
    if (follower_.position() != before) direction = follower_.direction();
  }
  if (!follower_.active() || follower_.position() >= 1) finishWalk();
}

void obj_npc::finishWalk() {
  NPC* n = record();
  if (!n) return;
  // The end point has to be copied before the path is released below; the record then holds the
  // place where a later body is made.
  if (n->path && n->path->pointCount() > 0) {
    n->x = n->path->points().back().x;
    n->y = n->path->points().back().y;
  }
  n->path.reset();
  n->pathNumber = -4;
  n->isPathing = false;
  n->localImage = 0;
  follower_.stop();
  n->pathingEmotion = 0;
  n->pathingWaitTimer = 0;
  n->flee = false;
  // Only a path step is ended here. If the schedule has something else in front, ending it would
  // skip a step that hasn't finished.
  if (!n->behaviour.empty() && n->behaviour.front()->kind == StepKind::run_path) npc_end_action(*n);
  changeState("idle");
}

std::array<double, 4> obj_npc::probeRect() const {
  const NPC* n = record();
  const SpriteMeta* meta = assets().sprite(n ? n->sprite : sprite_index.get());
  // Raises the probe from y by half the height of the sprite's box; without sprite data it stays
  // at y.
  const double c = y - (meta ? (meta->bboxBottom - meta->bboxTop) / 2.0 : 0);
  const double f = direction;
  // Two opposite corners: 6.5 to the left of the facing, and 6.5 to the right plus 10 ahead. Sines
  // are subtracted because y grows downwards. Facing 0 gives x to x + 10 and c - 6.5 to c + 6.5;
  // facing 90 gives x - 6.5 to x + 6.5 and c - 10 to c.
  const double x1 = x + 6.5 * std::cos((f + 90) * kDeg), y1 = c - 6.5 * std::sin((f + 90) * kDeg);
  const double x2 = x + 6.5 * std::cos((f - 90) * kDeg) + 10 * std::cos(f * kDeg);
  const double y2 = c - 6.5 * std::sin((f - 90) * kDeg) - 10 * std::sin(f * kDeg);
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool obj_npc::probeBlocked() const {
  const obj_player* p = runtime().first<obj_player>();
  if (!p) return false;
  const auto r = probeRect();
  // Edges count as overlap, so a player who just touches the probe blocks the walk.
  return bbox_left(*p) <= r[2] && r[0] <= bbox_right(*p) && bbox_top(*p) <= r[3] && r[1] <= bbox_bottom(*p);
}

// --- chats ----------------------------------------------------------------------------------

void obj_npc::chooseTextNode() {
  NPC* n = record();
  if (!n) return;
  if (n->isPathing && n->pathingEmotion == 2) {
    n->textNode = n->angryText;
  } else {
    // Being talked to restores the walker's patience: after 300 of 360 units the count starts
    // again from 0.
    if (n->isPathing) n->pathingWaitTimer = 0;
    n->textNode = n->dailyText;
  }
}

void obj_npc::openChat() {
  NPC* n = record();
  if (!n) return;
  follower_.setSpeed(0);
  // Saved before the turn, for dialogueStep to restore. The angle is brought into 0 to 360: a
  // player straight below gives -90, which becomes 270.
  previousDir = direction;
  if (const obj_player* p = runtime().first<obj_player>())
    direction = std::fmod(std::atan2(-(p->y - y), p->x - x) / kDeg + 360, 360);
  showSheet(n->sprite_idle);
  openDialogueBox(n->textNode);
}

void obj_npc::dialogueStep() {
  if (dialogueBoxOpen()) return;
  NPC* n = record();
  // A chat calms the first hurry only. At mood 2 the walker goes back to "flee", whose entry works
  // out the end time again and so allows for the time spent talking.
  if (n && n->pathingEmotion == 1 && n->flee) {
    n->flee = false;
    changeState("pathing");
  } else {
    changeState(stateBeforeChat_.empty() ? "idle" : stateBeforeChat_);
  }
  // Comes after the state change, so it also overrides a facing set on entering that state.
  direction = previousDir;
}

// --- named bodies ---------------------------------------------------------------------------

void obj_npc::addPostState(const char* name, double facing, bool mask, std::function<std::string()> startNode) {
  StateMachine_.add(
      name,
      [this, facing, mask, startNode] {
        if (facing >= 0) direction = facing;
        showSheet(record() ? record()->sprite_idle : -1);
        if (mask) useCounterMask(true);
        if (startNode) StartNode = startNode();
      },
      [this] {
        if (NPC* n = record()) npc_update_sprite(*n);
      },
      {},
      [this, mask] {
        // Taken off on leaving, or the body would walk away still wearing the counter's mask.
        if (mask) useCounterMask(false);
      });
}

void obj_npc::openStartNode() {
  if (StartNode != "empty") openDialogueBox(StartNode);
}

obj_npc_laoshu::obj_npc_laoshu() {
  addPostState("cakeShop", 270, true, [] { return randomNode("npc_laoshu_cakeShop_", 2); });
  addPostState("gameCenter", 90, false, [] { return randomNode("npc_laoshu_gameCenter_", 1); });
}

// Depth follows y alone here, as par_entity's endStep isn't called.
void obj_npc_laoshu::endStep() { depth = -y; }

void obj_npc_laoshu::interactive_event() {
  if (StateMachine_.is("cakeShop") || StateMachine_.is("gameCenter")) {
    openStartNode();
    // The node just opened was drawn on entering or at the last talk; this draws the next one. The
    // state never changes, so the body keeps facing its counter.
    StartNode = StateMachine_.is("cakeShop") ? randomNode("npc_laoshu_cakeShop_", 2)
                                             : randomNode("npc_laoshu_gameCenter_", 1);
    return;
  }
  obj_npc::interactive_event();
}

obj_npc_rongyuan::obj_npc_rongyuan() {
  addPostState("friedSkewersShop", 270, true, [] { return randomNode("npc_rongyuan_friedSkewersShop_", 1); });
}

void obj_npc_rongyuan::endStep() { depth = -y; }

void obj_npc_rongyuan::interactive_event() {
  if (StateMachine_.is("friedSkewersShop")) {
    openStartNode();
    StartNode = randomNode("npc_rongyuan_friedSkewersShop_", 1);
    return;
  }
  obj_npc::interactive_event();
}

std::string managerPostNode() {
  const bool offWork = globalFlag("guideUI_offWork"), guide = globalFlag("guide");
  if (!offWork && !guide) return "BeveragesShop_manager1";
  if (!offWork) return "BeveragesShop_manager_firstday13";
  // Off work is certain from here on. On day 3 without the guide the first talk gives the
  // third-day node; once the talked flag is set, the answer is "BeveragesShop_manager4".
  if (globalFlag("guideUI_talked_preparation") || guide)
    return guide ? "BeveragesShop_manager_offWork_firstday" : "BeveragesShop_manager4";
  if (coreGlobal.GameDays == 2) return "BeveragesShop_manager_offWork_secondday";
  if (coreGlobal.GameDays == 3) return "BeveragesShop_manager_offWork_thirdday";
  if (coreGlobal.GameDays == 4) return "BeveragesShop_manager_offWork_fourthday";
  return "BeveragesShop_manager4";
}

std::string managerChatNode(std::string_view before, std::string_view room, double t, int emotion) {
  const bool walking = before == "pathing" || before == "flee" || before == "waiting";
  const bool day = daytime(t);
  if (walking) {
    // The living rooms are tested before the mood, so the angry lines are never used there.
    if (room == "room_livingroom_1F")
      return day ? randomNode("npc_dianzhang_living1F_daily_", 2) : "npc_dianzhang_living1F_night";
    if (room == "room_livingroom_2F")
      return day ? randomNode("npc_dianzhang_living2F_daily_", 2) : randomNode("npc_dianzhang_living2F_night_", 1);
    if (emotion == 2) return day ? "npc_dianzhang_angry_daytime" : "npc_dianzhang_angry_night";
    return day ? randomNode("npc_dianzhang_daily_daytime_", 2) : randomNode("npc_dianzhang_daily_night_", 2);
  }
  if (before == "kitchen_idle") return "npc_dianzhang_kitchen";
  return "";
}

obj_npc_dianzhang::obj_npc_dianzhang() {
  addPostState("beveragesShop", 270, true, [] { return managerPostNode(); });
  // With no start node, Interact here falls through to the generic dialogue, where managerChatNode
  // answers with the kitchen node.
  addPostState("kitchen_idle", -1, false, {});
}

void obj_npc_dianzhang::endStep() { depth = -y; }

void obj_npc_dianzhang::interactive_event() {
  if (StateMachine_.is("beveragesShop")) {
    openStartNode();
    // Runs after the box is opened, so it prepares the next talk: the nodes match what
    // managerPostNode returns once the talked flag is set.
    if (globalFlag("guideUI_offWork")) {
      StartNode = globalFlag("guide") ? "BeveragesShop_manager_offWork_firstday" : "BeveragesShop_manager4";
      setGlobalFlag("guideUI_talked_preparation", true);
    }
    return;
  }
  obj_npc::interactive_event();
}

void obj_npc_dianzhang::chooseTextNode() {
  NPC* n = record();
  if (!n) return;
  const std::string& before = StateMachine_.previous();
  const bool walking = before == "pathing" || before == "flee" || before == "waiting";
  std::string node = managerChatNode(before, runtime().roomName(), coreGlobal.GameTime, n->pathingEmotion);
  // In the living rooms a chat leaves the waiting time as it was, unlike in the generic version.
  if (walking && runtime().roomName() != "room_livingroom_1F" && runtime().roomName() != "room_livingroom_2F" &&
      n->pathingEmotion != 2)
    n->pathingWaitTimer = 0;
  if (!node.empty()) n->textNode = node;
  if (n->isPathing) follower_.setSpeed(0);
}

// --- debug body -----------------------------------------------------------------------------

void obj_npc2::create() { par_entity::create(); }

void obj_npc2::interactive_event() {
  if (record())
    obj_npc::interactive_event();
  else
    par_entity::interactive_event();
}

void obj_npc2::notic_button() {
  if (record())
    obj_npc::notic_button();
  else
    par_entity::notic_button();
}

void obj_npc2::step() {
  if (NPC* n = record(); n && !n->behaviour.empty()) runFirstStep(*n, this);
}

void obj_npc2::draw() {
  const NPC* n = record();
  if (!n) return;
  // Drawn from the record's sheet, the same one probeRect measures, so sprite and rectangle agree.
  draw_sprite(n->sprite, image_index, x, y);
  const auto r = probeRect();
  draw_rectangle(r[0], r[1], r[2], r[3], false);
}

}  // namespace fw::game
