/*
 * Runs the document-stamping chore through three cooperating objects. The desk object records
 * where the player stands and starts the room change; obj_file runs the pile, the fade of a
 * stamped document and the way back; obj_seal follows the mouse and performs the press. They hand
 * over through fields: the seal sets disappear and raises finishNum, and once the document has
 * faded, obj_file's draw lays out the next one and puts the seal back to state 0.
 */
#include "game/minigames/stamping/obj_stamping.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr int kOrange = 4235519;  // red 255, green 160, blue 64

// At a Delta_time of 1 a step counts as 1/60 s, so a wait of 0.5 lasts about 30 steps.
double seconds() { return coreGlobal.Delta_time / 60; }
double units() { return coreGlobal.Delta_time; }

// A negative index changes nothing, so callers can pass the result of an object lookup straight
// in.
void setActive(Runtime& rt, int object, bool on) {
  if (object < 0) return;
  if (on)
    rt.activateObject(object);
  else
    rt.deactivateObject(object);
}

// The mouse in room pixels: the interface is four times the view.
double mouseX() { return ui_mouse_x() / 4 + coreGlobal._cam_X; }
double mouseY() { return ui_mouse_y() / 4 + coreGlobal._cam_Y; }

}  // namespace

// One shared value outlives the rooms: it is written at the desk and read when the chore ends, in
// another room.
StampingReturn& stampingReturn() {
  static StampingReturn r;
  return r;
}

// --- the desk's stamp in the old room ----------------------------------------------------------

obj_seal_myroom::obj_seal_myroom() {
  sprite_index = propSprite("spr_seal_myroom");
  InteractiveEvent = true;
}

void obj_seal_myroom::interactive_event() {
  Runtime& r = runtime();
  // When no obj_player is found, the point recorded last stays in place.
  r.each<obj_player>([](obj_player& p) { stampingReturn() = {p.x, p.y, p.direction}; });
  coreGlobal.target_room = r.findRoom("room_stamping");
  // The chore has no walking: the player waits, put away, at the desk's point.
  coreGlobal.target_x = stampingReturn().x;
  coreGlobal.target_y = stampingReturn().y;
  coreGlobal.target_direction = stampingReturn().direction;
  if (coreGlobal.target_room >= 0) createTransition();
  if (StartNode != "empty") openDialogueBox(StartNode);
}

void obj_seal_myroom::draw() {
  if (!select) return draw_self();
  shader_set_outline(2, 16777215, 1);
  draw_self();
  shader_reset();
}

// --- the pile --------------------------------------------------------------------------------

void obj_file::create() {
  sprite_index = propSprite("spr_file");
  image_speed = 0;
  image_index = 0;
  heap_ = propSprite("spr_fileHeap");
  frame_ = propSprite("spr_sealFrame");
  depth = 10;
  const stamping::Box b = stamping::boxOf(x, y);
  sealX = b.x;
  sealY = b.y;
  // Saved before hiding, so roomEnd puts back what was showing rather than forcing the HUD on.
  hudBefore_ = uiGlobal.HUD;
  taskbarBefore_ = uiGlobal.HUD_taskbar;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  if (auto* roll = runtime().first<oNumroll>()) numrollBefore_ = roll->visible;
  runtime().each<oNumroll>([](oNumroll& r) { r.visible = false; });
}

obj_seal* obj_file::seal() { return runtime().first<obj_seal>(); }

void obj_file::step() {
  Runtime& rt = runtime();
  if (!started_) {
    started_ = true;
    setActive(rt, keptObject<"obj_lighting">(), false);
  }
  // Put away once the arriving wipe has let go of the player, or it would stay locked.
  if (!playerOff_ && !room_transition_running()) {
    playerOff_ = true;
    setActive(rt, townPlayerObject(), false);
  }
  // The countdown waits for the last document to fade out, and returned_ keeps later steps from
  // starting a second transition.
  if (finishNum >= fileNum && disappearAlp <= 0) {
    endingCD -= seconds();
    if (endingCD <= 0 && !returned_) {
      returned_ = true;
      coreGlobal.target_room = rt.findRoom("room_myroom_old");
      coreGlobal.target_x = stampingReturn().x;
      coreGlobal.target_y = stampingReturn().y;
      coreGlobal.target_direction = stampingReturn().direction;
      if (coreGlobal.target_room >= 0) createTransition();
    }
  }
}

// Called from draw, so it advances once per draw. At a factor of 1 the wait lasts about 30 draws;
// then alpha falls by 0.02 and x by 4 each time, so the document is gone after about 50 more
// draws, 200 px to the left.
void obj_file::leaveStep() {
  if (!disappear) return;
  if (disappearCD > 0) {
    disappearCD -= seconds();
    return;
  }
  disappearAlp -= disappearSpd * units();
  x -= moveSpd * units();
}

void obj_file::draw() {
  const stamping::Box b = stamping::boxOf(x, y);
  sealX = b.x;
  sealY = b.y;
  const int done = static_cast<int>(finishNum);
  // Drawn at xstart, ystart because x moves with the sliding document. finishNum has already risen
  // when the slide begins, so the heap's frame is chosen without the leaving document.
  if (done < fileNum && heap_ >= 0) draw_sprite(heap_, stamping::pileFrame(done), xstart, ystart);
  leaveStep();
  if (disappearAlp > 0) draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, 16777215, disappearAlp);
  if (displayFra && frame_ >= 0) {
    // At 0.008 a draw, one full pulse takes 125 draws.
    curvePos += curveSpd * units();
    if (curvePos >= 1) curvePos -= 1;
    draw_sprite_ext(frame_, 0, sealX - 3, sealY - 3, 1, 1, 0, kOrange, stamping::frameAlpha(curvePos));
  }
  // Past this point the document has faded, and the same instance is reset to serve as the next
  // one. After three documents the shift is 2, so the fourth lies 2 px right of and below the
  // start.
  if (disappearAlp > 0) return;
  obj_seal* s = seal();
  if (done < fileNum) {
    // The next document, from the pile.
    const double shift = stamping::nextShift(done);
    x = xstart + shift;
    y = ystart + shift;
    image_index = 0;
    displayFra = true;
    disappear = false;
    disappearCD = kLeaveWait;
    disappearAlp = 1;
    if (s) s->state = 0;
  } else {
    // After the last document disappear stays true, so drop passes it over and a dragged stamp
    // goes home.
    displayFra = false;
    if (s) s->state = 0;
  }
}

void obj_file::drawGui() {
  const obj_seal* s = runtime().first<obj_seal>();
  if (!s || s->state != 0 || finishNum >= fileNum) return;
  draw_notification_guide("hud_guide_stamp_drag", assets().findQuiet(AssetKind::Sprite, "spr_mouse_left"), 0.5, 0.5,
                          coreGlobal._gui_W - 20, coreGlobal._gui_H - 5);
}

// Undoes what create and step put away. The return in step only starts a transition; the player,
// the light and the HUD come back when the room itself ends.
void obj_file::roomEnd() {
  Runtime& rt = runtime();
  setActive(rt, townPlayerObject(), true);
  setActive(rt, keptObject<"obj_lighting">(), true);
  uiGlobal.HUD = hudBefore_;
  uiGlobal.HUD_taskbar = taskbarBefore_;
  rt.each<oNumroll>([this](oNumroll& r) { r.visible = numrollBefore_; });
}

// --- the stamp -------------------------------------------------------------------------------

void obj_seal::create() {
  sprite_index = propSprite("spr_seal");
  depth = -10;
  goHome();
}

void obj_seal::goHome() {
  x = stamping::kHomeX;
  y = stamping::kHomeY;
}

// Two tests decide: the stamp's bounds must touch a document that is not leaving, and its face
// centre must lie in that document's box. The stamp then snaps into place: for a document at (100,
// 50) the box starts at (140, 135) and the stamp goes to (157, 115).
bool obj_seal::drop() {
  obj_file* f = nullptr;
  const double l = bbox_left(*this), r = bbox_right(*this), t = bbox_top(*this), b = bbox_bottom(*this);
  runtime().each<obj_file>([&](obj_file& doc) {
    if (f || doc.disappear) return;
    if (l <= bbox_right(doc) && r >= bbox_left(doc) && t <= bbox_bottom(doc) && b >= bbox_top(doc)) f = &doc;
  });
  const double cx = stamping::faceCentreX(l), cy = stamping::faceCentreY(b);
  if (!f || !stamping::onBox(cx, cy, f->box())) {
    goHome();
    return false;
  }
  x = stamping::stampX(f->box());
  y = stamping::stampY(f->box(), 0);
  state = 1;
  stampDis = 0;
  timer = 0;
  file = f->id();
  f->displayFra = false;
  return true;
}

void obj_seal::step() {
  sealCenX = stamping::faceCentreX(bbox_left(*this));
  sealCenY = stamping::faceCentreY(bbox_bottom(*this));
  // Only the id is held between steps, so the document is looked up anew; without one, states 1
  // and 2 stand still.
  auto* f = static_cast<obj_file*>(runtime().find(file));
  switch (static_cast<int>(state)) {
    case 0: {
      const double mx = mouseX(), my = mouseY();
      // The press must begin on the stamp, but from then on only the held button counts, so a fast
      // mouse cannot leave the stamp behind.
      if (ui_left_pressed() && mx >= bbox_left(*this) && mx <= bbox_right(*this) && my >= bbox_top(*this) &&
          my <= bbox_bottom(*this))
        drag = true;
      if (drag && ui_left_held()) {
        x = mx;
        y = my;
      }
      if (drag && !ui_left_held()) {
        drop();
        drag = false;
      }
      break;
    }
    case 1:
      if (!f) break;
      timer += seconds();
      if (timer < fallingWaiting) break;
      // At a factor of 1 the depth runs 3, 6, up to 18, then 21. That passes 20, so it is cut back
      // to 20, the document switches to image 1 and the lift follows.
      stampDis += fallingSpd * units();
      if (stampDis > stampHei) {
        stampDis = stampHei;
        f->image_index = 1;
        timer = 0;
        state = 2;
      }
      y = stamping::stampY(f->box(), stampDis);
      break;
    case 2:
      if (!f) break;
      timer += seconds();
      if (timer < risingWaiting) break;
      // The lift ends only when stampDis drops below zero, and timer2 starts on the step after.
      // The max keeps that last negative value from raising the stamp above its starting height.
      if (stampDis >= 0) {
        stampDis -= risingSpd * units();
        y = stamping::stampY(f->box(), std::max(0.0, stampDis));
        break;
      }
      timer2 += seconds();
      if (timer2 > afterRisingWaiting) {
        goHome();
        timer = timer2 = 0;
        stampDis = 0;
        state = 3;
        f->disappear = true;
        // The document is counted before it has slid away, which is why obj_file also checks its
        // alpha before ending the chore.
        f->finishNum += 1;
      }
      break;
    default: break;  // 3: the document gives the stamp back once it has gone
  }
}

}  // namespace fw::game
