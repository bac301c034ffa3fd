/*
 * Answers the widgets' questions by asking the current runtime, verb layer and input devices
 * afresh on each call, keeping no state of its own. When one of these does not exist, the answer
 * is a neutral one: not blocked, position 0, button up, no wheel turn. Owner references go through
 * resolveRef first, and the instance found is then asked through WidgetOwner or, failing that, by
 * variable name. Sprite sizes fall back step by step to the caller's number.
 */
#include "game/ui/widgets/widget_input.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"

namespace fw::game {

namespace {

bool objectExists(int index) {
  Runtime* r = Runtime::currentPtr();
  return r != nullptr && index >= 0 && r->exists(index);
}

// May be null, so the callers below test it before reading a position, button or wheel value.
const input::Mouse* mouse() {
  input::Devices* d = input::Devices::currentPtr();
  return d ? &d->mouse() : nullptr;
}

}  // namespace

bool dialogue_box_open() { return objectExists(keptObject<"obj_textbox">()); }
bool room_transition_running() { return objectExists(keptObject<"obj_transition">()); }
bool ui_input_blocked() { return dialogue_box_open() || room_transition_running(); }

double ui_cursor_x() {
  input::Verbs* v = input::Verbs::currentPtr();
  return v ? v->cursorX() : 0;
}
double ui_cursor_y() {
  input::Verbs* v = input::Verbs::currentPtr();
  return v ? v->cursorY() : 0;
}
double ui_mouse_x() { return mouse() ? mouse()->guiX() : 0; }
double ui_mouse_y() { return mouse() ? mouse()->guiY() : 0; }
bool ui_left_pressed() { return mouse() && mouse()->pressed(input::mouse::Left); }
bool ui_left_released() { return mouse() && mouse()->released(input::mouse::Left); }
bool ui_left_held() { return mouse() && mouse()->held(input::mouse::Left); }
// The wheel counts positive away from the player (up).
int ui_wheel_down() { return mouse() && mouse()->wheelDelta() < 0 ? -mouse()->wheelDelta() : 0; }
// At most one of the two wheel functions is above 0 in a frame: a delta of -3 gives 3 down and 0
// up.
int ui_wheel_up() { return mouse() && mouse()->wheelDelta() > 0 ? mouse()->wheelDelta() : 0; }

// The order matters: a valid instance id is looked up directly, and only otherwise is a value of 0
// or more read as an object index, whose first instance is taken. The value -4 fails both tests
// and gives nullptr.
Instance* resolveRef(InstanceId ref) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr) return nullptr;
  if (ref.valid()) return r->find(ref);
  if (ref.v >= 0) return r->find(r->instance_find(static_cast<int>(ref.v)));
  return nullptr;
}

namespace {
// A cast across to a class that Instance itself does not derive from, so it is checked at run time
// and gives nullptr for an instance that is not a WidgetOwner.
const WidgetOwner* ownerOf(Instance* in) { return dynamic_cast<const WidgetOwner*>(in); }
}  // namespace

bool refActive(InstanceId ref) {
  Instance* in = resolveRef(ref);
  if (in == nullptr) return false;
  if (const WidgetOwner* o = ownerOf(in)) return o->ownerActive();
  return in->getVar("activation").truthy();
}

bool refHovered(InstanceId ref) {
  Instance* in = resolveRef(ref);
  if (in == nullptr) return false;
  if (const WidgetOwner* o = ownerOf(in)) return o->ownerHovered();
  return in->getVar("hover").truthy();
}

int widget_sprite(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }

// Tries the asset's metadata, then the loaded sprite, then the fallback, and moves on whenever a
// width is not above 0. With metadata width 0 and a loaded width of 24 the result is 24.
double widget_sprite_width(int sprite, double fallback) {
  if (sprite < 0) return fallback;
  if (const SpriteMeta* m = assets().sprite(sprite); m && m->width > 0) return m->width;
  const int w = sprite_get_width(sprite);
  return w > 0 ? w : fallback;
}

// Decided apart from the width, so the two sizes of one sprite can come from different sources.
double widget_sprite_height(int sprite, double fallback) {
  if (sprite < 0) return fallback;
  if (const SpriteMeta* m = assets().sprite(sprite); m && m->height > 0) return m->height;
  const int h = sprite_get_height(sprite);
  return h > 0 ? h : fallback;
}

}  // namespace fw::game
