// The five touch layouts as tables, the builders over them, and the host's drawing.
#include "game/ui/input/touch_layouts.hpp"

#include <array>
#include <span>

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

namespace {

// Which of the host's named controls a row fills.
enum class Slot { LeftStick, RightStick, Face1, Face2, Face3, Face4, ShoulderR, ShoulderL, Options, ChangeBullet };

// One row of a layout table. build turns it into a control of the verb layer, copies its place
// into the host's fields for the slot and notes its sprites for drawing.
struct ControlDef {
  Slot slot;
  double x, y, radius;  // interface pixels
  std::array<const char*, 4> verbs;  // a button uses [0]; a stick left, right, up, down
  const char* sprite;
  const char* knob;  // sticks only
};

// The order left, right, up, down matters: build hands the four entries to addStick by position.
constexpr std::array<const char*, 4> kWalk{"Left", "Right", "Up", "Down"};
constexpr std::array<const char*, 4> kSelect{"Left_Select", "Right_Select", "Up_Select", "Down_Select"};
constexpr std::array<const char*, 4> kCursor{"Left_Cursor", "Right_Cursor", "Up_Cursor", "Down_Cursor"};
// Fills the first entry only, since build reads no other for a button.
constexpr std::array<const char*, 4> one(const char* verb) { return {verb, nullptr, nullptr, nullptr}; }

constexpr const char* kLeftBase = "spr_virtualButton_leftStick_bg";
constexpr const char* kLeftKnob = "spr_virtualButton_leftStick";
constexpr const char* kRightBase = "spr_virtualButton_rightStick_bg";
constexpr const char* kRightKnob = "spr_virtualButton_rightStick";

// The four face buttons form a diamond, each 100 pixels from its middle at (1060, 540). Neighbours
// are 141 apart, more than their two radii of 58 together, so the circles do not overlap.
constexpr ControlDef kWalking[] = {
    {Slot::LeftStick, 200, 500, 130, kWalk, kLeftBase, kLeftKnob},
    {Slot::Face1, 1060, 640, 58, one("Roll"), "spr_virtualButton_face1", nullptr},
    {Slot::Face2, 1160, 540, 58, one("Interact"), "spr_virtualButton_face2", nullptr},
    {Slot::Face3, 960, 540, 58, one("Ing_Clear"), "spr_virtualButton_face3", nullptr},
    {Slot::Face4, 1060, 440, 58, one("Ing_Add"), "spr_virtualButton_face4", nullptr},
    {Slot::ShoulderR, 1180, 300, 32, one("InHand_Right"), "spr_virtualButton_shoulderr", nullptr},
    {Slot::ShoulderL, 100, 300, 32, one("InHand_Left"), "spr_virtualButton_shoulderl", nullptr},
    {Slot::Options, 840, 100, 36, one("Menu"), "spr_virtualButton_options", nullptr},
};

// Walking's circles without the options button; the stick selects and face 1 goes back.
constexpr ControlDef kTownMenus[] = {
    {Slot::LeftStick, 200, 500, 130, kSelect, kLeftBase, kLeftKnob},
    {Slot::Face1, 1060, 640, 58, one("Back"), "spr_virtualButton_face1", nullptr},
    {Slot::Face2, 1160, 540, 58, one("Interact"), "spr_virtualButton_face2", nullptr},
    {Slot::Face3, 960, 540, 58, one("Ing_Clear"), "spr_virtualButton_face3", nullptr},
    {Slot::Face4, 1060, 440, 58, one("Ing_Add"), "spr_virtualButton_face4", nullptr},
    {Slot::ShoulderR, 1180, 300, 32, one("InHand_Right"), "spr_virtualButton_shoulderr", nullptr},
    {Slot::ShoulderL, 100, 300, 32, one("InHand_Left"), "spr_virtualButton_shoulderl", nullptr},
};

// Its circles sit where kDungeon has the same slots, so opening a menu there changes what the left
// stick and face 1 do without moving them under the thumbs.
constexpr ControlDef kDungeonMenus[] = {
    {Slot::LeftStick, 200, 500, 130, kSelect, kLeftBase, kLeftKnob},
    {Slot::Face1, 908, 616, 58, one("Back"), "spr_virtualButton_face1", nullptr},
    {Slot::Face2, 1160, 308, 58, one("Interact"), "spr_virtualButton_face2", nullptr},
    {Slot::RightStick, 1080, 500, 130, kCursor, kRightBase, kRightKnob},
};

// Face 1 and face 2 are moved out of the diamond to make room for the right stick. Their centres
// lie about 207 and 208 pixels from the stick's, beyond the 188 that the radii 130 and 58 add up
// to.
constexpr ControlDef kDungeon[] = {
    {Slot::LeftStick, 200, 500, 130, kWalk, kLeftBase, kLeftKnob},
    {Slot::Face1, 908, 616, 58, one("Roll"), "spr_virtualButton_roll", nullptr},
    {Slot::Face2, 1160, 308, 58, one("Interact"), "spr_virtualButton_face2", nullptr},
    {Slot::ChangeBullet, 152, 236, 58, one("ChangeBullet"), "spr_virtualButton_changeBullet", nullptr},
    {Slot::Options, 840, 100, 36, one("Menu"), "spr_virtualButton_options", nullptr},
    {Slot::RightStick, 1080, 500, 130, kCursor, kRightBase, kRightKnob},
};

// Each beat verb matches its button's place in the diamond: face 1 at the bottom is down, face 2
// on the right is right. There is no stick in this layout.
constexpr ControlDef kFishing[] = {
    {Slot::Face1, 1060, 640, 58, one("Down_beat"), "spr_virtualButton_face1", nullptr},
    {Slot::Face2, 1160, 540, 58, one("Right_beat"), "spr_virtualButton_face2", nullptr},
    {Slot::Face3, 960, 540, 58, one("Left_beat"), "spr_virtualButton_face3", nullptr},
    {Slot::Face4, 1060, 440, 58, one("Up_beat"), "spr_virtualButton_face4", nullptr},
};

// Maps the mode numbers that the builders pass and vbuttonMod stores. Other numbers, such as the
// -1 of virtualButton_remove_all, give an empty layout. A new mode needs a case here and a
// decision about selectedUI at the end of build.
std::span<const ControlDef> layout(int mode) {
  switch (mode) {
    case 0: return kWalking;
    case 1: return kTownMenus;
    case 2: return kDungeonMenus;
    case 3: return kDungeon;
    case 4: return kFishing;
    default: return {};
  }
}

int spriteIndex(const char* name) { return assets().findQuiet(AssetKind::Sprite, name); }

bool isStick(Slot s) { return s == Slot::LeftStick || s == Slot::RightStick; }

// Does nothing without a runtime or a host, so the builders can be called where no touch controls
// exist.
void buildOnEveryHost(int mode) {
  Runtime* r = Runtime::currentPtr();
  if (!r || obj_virtualButton::objectIndex() < 0) return;
  r->each<obj_virtualButton>([mode](obj_virtualButton& host) { host.build(mode); });
}

bool inDungeon() {
  const Runtime* r = Runtime::currentPtr();
  return r && r->roomName() == "room_Dungeon";
}

// The first host found, or null; touch_menu_open takes its selectedUI as the answer for the whole
// screen.
obj_virtualButton* host() {
  Runtime* r = Runtime::currentPtr();
  return r && obj_virtualButton::objectIndex() >= 0 ? r->first<obj_virtualButton>() : nullptr;
}

}  // namespace

// --- builders ------------------------------------------------------------------------------------

void virtualButton_create() { buildOnEveryHost(0); }
void virtualButton_create_selected() { buildOnEveryHost(inDungeon() ? 2 : 1); }
void virtualButton_create_dungeon() { buildOnEveryHost(3); }
void virtualButton_create_fishing() { buildOnEveryHost(4); }

void virtualButton_remove_all() {
  // Cleared here as well as in build, because with no host left build would not run and the
  // controls would stay active.
  if (input::Verbs* verbs = input::Verbs::currentPtr()) verbs->touchControls().clear();
  buildOnEveryHost(-1);
}

// Returns whether a menu layout was already up, and the caller hands that to touch_menu_close.
// With nested menus the outer one gets false and the inner one true, so only closing the outer one
// brings the walking controls back.
bool touch_menu_open() {
  const obj_virtualButton* h = host();
  const bool kept = h && h->selectedUI;
  if (!kept) virtualButton_create_selected();
  return kept;
}

void touch_menu_close(bool keptSelectedUI) {
  if (keptSelectedUI) return;
  // The room is looked up at closing time, so the layout suits the room the player is in now. Both
  // builders also clear selectedUI.
  if (inDungeon()) {
    virtualButton_create_dungeon();
  } else {
    virtualButton_create();
  }
}

// --- host ------------------------------------------------------------------------------------------

void obj_virtualButton::create() {
  depth = kDepth;
  const input::Devices* d = input::Devices::currentPtr();
  // Without a device layer the host leaves too, just as on a system other than Android.
  if (!d || !d->os().isAndroid()) {
    // Keys, mouse and pads play the desktop game; no controls cover its screen.
    instance_destroy();
    // Keeps a host that is being destroyed from going on to the set-up below.
    return;
  }
  // -1 stands for no layout: drawGui draws nothing until a builder has run.
  vbuttonMod = -1;
  selectedUI = false;
  alpha = 0.5;
  forget();
}

// Resets the stored places, radii and control ids to -1 and empties the drawing list. It leaves
// the verb layer alone, so callers clear the touch controls themselves. A new slot's fields have
// to join these lists, or they would keep values from the previous layout.
void obj_virtualButton::forget() {
  for (double* f : {&leftStickX, &leftStickY, &leftStickRadius, &rightStickX, &rightStickY, &rightStickRadius,
                    &face1X, &face1Y, &face2X, &face2Y, &face3X, &face3Y, &face4X, &face4Y, &shoulderrX,
                    &shoulderrY, &shoulderlX, &shoulderlY, &optionsX, &optionsY, &changeBulletX, &changeBulletY})
    *f = -1;
  for (int* h : {&vbutton_leftStick, &vbutton_rightStick, &vbutton_face1, &vbutton_face2, &vbutton_face3,
                 &vbutton_face4, &vbutton_shoulderr, &vbutton_shoulderl, &vbutton_options, &vbutton_changeBullet})
    *h = -1;
  shown_.clear();
}

// Replaces the whole layout: old controls and fields go first, then each table row is added in
// order. Slots that the new layout lacks therefore stay at -1.
void obj_virtualButton::build(int mode) {
  input::Verbs* verbs = input::Verbs::currentPtr();
  if (verbs) verbs->touchControls().clear();
  forget();
  for (const ControlDef& c : layout(mode)) {
    // Stays -1 when there is no verb layer; the places are still recorded, but there is no control
    // to press.
    int id = -1;
    if (verbs) {
      id = isStick(c.slot) ? verbs->touchControls().addStick(c.x, c.y, c.radius, c.verbs[0], c.verbs[1], c.verbs[2],
                                                             c.verbs[3])
                           : verbs->touchControls().addButton(c.x, c.y, c.radius, c.verbs[0]);
    }
    switch (c.slot) {
      case Slot::LeftStick: leftStickX = c.x, leftStickY = c.y, leftStickRadius = c.radius, vbutton_leftStick = id; break;
      case Slot::RightStick:
        rightStickX = c.x, rightStickY = c.y, rightStickRadius = c.radius, vbutton_rightStick = id;
        break;
      case Slot::Face1: face1X = c.x, face1Y = c.y, vbutton_face1 = id; break;
      case Slot::Face2: face2X = c.x, face2Y = c.y, vbutton_face2 = id; break;
      case Slot::Face3: face3X = c.x, face3Y = c.y, vbutton_face3 = id; break;
      case Slot::Face4: face4X = c.x, face4Y = c.y, vbutton_face4 = id; break;
      case Slot::ShoulderR: shoulderrX = c.x, shoulderrY = c.y, vbutton_shoulderr = id; break;
      case Slot::ShoulderL: shoulderlX = c.x, shoulderlY = c.y, vbutton_shoulderl = id; break;
      case Slot::Options: optionsX = c.x, optionsY = c.y, vbutton_options = id; break;
      case Slot::ChangeBullet: changeBulletX = c.x, changeBulletY = c.y, vbutton_changeBullet = id; break;
    }
    // The table order is also the drawing order, so later rows are drawn over earlier ones.
    // Buttons get noone as their knob, which drawGui does not use for them.
    shown_.push_back({id, spriteIndex(c.sprite), c.knob ? spriteIndex(c.knob) : noone});
  }
  vbuttonMod = mode;
  // Modes 4 and -1 match neither test, so fishing and a removal leave selectedUI as it was.
  if (mode == 1 || mode == 2) selectedUI = true;
  if (mode == 0 || mode == 3) selectedUI = false;
}

void obj_virtualButton::drawGui() {
  const input::Verbs* verbs = input::Verbs::currentPtr();
  if (vbuttonMod < 0 || !verbs) return;
  for (const Shown& s : shown_) {
    const input::TouchControl* c = verbs->touchControls().find(s.control);
    // An id that the verb layer no longer knows is passed over, so a control cleared elsewhere
    // also disappears from the screen.
    if (!c) continue;
    // The place comes from the live control, not from the table or the host's fields.
    draw_sprite_ext(s.sprite, 0, c->x, c->y, kArtScale, kArtScale, 0, c_white, alpha);
    // The knob is offset by the stick's reading times its radius: a stickX of 0.5 with radius 130
    // puts it 65 pixels right of the centre.
    if (c->kind == input::TouchControl::Kind::Stick)
      draw_sprite_ext(s.knob, 0, c->x + c->stickX * c->radius, c->y + c->stickY * c->radius,
                      kArtScale, kArtScale, 0, c_white, alpha);
  }
}

void obj_virtualButton::cleanUp() {
  // A host that left at creation (desktop) owns no controls; the verb layer's stay.
  if (vbuttonMod < 0 && shown_.empty()) return;
  // The controls belong to the verb layer and would outlive the host, still answering touches with
  // nothing drawn.
  if (input::Verbs* verbs = input::Verbs::currentPtr()) verbs->touchControls().clear();
  forget();
}


}  // namespace fw::game
