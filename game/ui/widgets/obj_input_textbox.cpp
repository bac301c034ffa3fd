// The text field's creation, step and drawing (see obj_input_textbox.hpp). The editing
// operations live in textbox_edit.cpp.
#include "game/ui/widgets/obj_input_textbox.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/text/utf8.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// The system's buffer of typed characters. The devices keep what was typed in the current
// frame; a field that "empties the buffer" marks that much as used, so the rest of the
// frame's readers see only what came after.
struct TypedMark {
  const input::Devices* devices = nullptr;
  long frame = -1;
  std::size_t used = 0;
};
TypedMark& typedMark() {
  static TypedMark mark;
  return mark;
}

std::string typedPending(const input::Devices& d) {
  const std::string& typed = d.keyboard().typed();
  const TypedMark& m = typedMark();
  if (m.devices != &d || m.frame != d.frame()) return typed;
  return m.used < typed.size() ? typed.substr(m.used) : std::string();
}

void typedEmpty() {
  if (input::Devices* d = input::Devices::currentPtr()) typedMark() = {d, d->frame(), d->keyboard().typed().size()};
}

}  // namespace

// --- creation ----------------------------------------------------------------------------------------

void obj_input_textbox::create() {
  textbox_clipboard().clear();
  drawing = TextboxLook{};
  curt = TextboxState{};
  keys = TextboxKeys{};
  typedEmpty();
}

void obj_input_textbox::cleanUp() {
  if (surface_exists(drawing.su)) surface_free(drawing.su);
  drawing.su = -1;
  setPointerShape(false);
}

void obj_input_textbox::setPointerShape(bool over) {
  input::Devices* d = input::Devices::currentPtr();
  if (d == nullptr) return;
  // The beam over the field; leaving it gives back the shape it replaced (the interface
  // pointer keeps the system one hidden).
  if (over && !cursorChanged_) {
    cursorBefore_ = d->os().systemCursor();
    d->os().setSystemCursor(input::SystemCursor::IBeam);
    cursorChanged_ = true;
  } else if (!over && cursorChanged_) {
    d->os().setSystemCursor(cursorBefore_);
    cursorChanged_ = false;
  }
}

// --- step --------------------------------------------------------------------------------------------
// Each part answers whether it stops the step: the rest waits for the next frame.

void obj_input_textbox::step() {
  input::Devices* d = input::Devices::currentPtr();
  if (d == nullptr) return;
  trackPointer(d->mouse());
  blink();
  if (clickFocus(*d)) return;
  if (wheelScroll(d->mouse())) return;
  if (!curt.fo) return;
  if (typing(*d)) return;
  if (dragSelect(d->mouse())) return;
  const input::Keyboard& kb = d->keyboard();
  if (enterKeys(kb)) return;
  if (arrowKeys(kb)) return;
  if (deleteKeys(kb)) return;
  if (controlKeys(*d)) return;
  homeEndKeys(kb);
}

void obj_input_textbox::trackPointer(const input::Mouse& mouse) {
  const TextboxLook& v = drawing;
  const bool over = point_in_rectangle(mouse.guiX(), mouse.guiY(), v.sx, v.sy, v.sx + v.dw, v.sy + v.dh);
  if (over != curt.vi) {
    curt.vi = over;
    setPointerShape(over);
  }
}

void obj_input_textbox::blink() {
  // 30 frames shown, 31 hidden; the surface is rendered again at each change.
  drawing.dc -= 1;
  if (drawing.dc < -kBlinkFrames) {
    drawing.dc = kBlinkFrames;
    drawing.re = true;
  } else if (drawing.dc == 0) {
    drawing.re = true;
  }
}

bool obj_input_textbox::clickFocus(input::Devices& d) {
  // A click focuses the field under the pointer and unfocuses every other one.
  if (!d.mouse().pressed(keys.ml)) return false;
  curt.fo = curt.vi;
  curt.se = -1;
  drawing.dc = curt.vi ? kBlinkFrames : 0;
  drawing.re = true;
  if (!curt.vi) return true;
  typedEmpty();
  textbox_check_minput(d.keyboard().held(keys.sh));
  curt.br = kDragDelay;
  if (d.os().isAndroid()) d.os().startTextInput();
  return false;
}

bool obj_input_textbox::wheelScroll(const input::Mouse& mouse) {
  // The text under the pointer scrolls, focused or not; the caret may leave the area.
  const int up = mouse.wheelUp() ? mouse.wheelDelta() : 0;
  const int down = mouse.wheelDown() ? -mouse.wheelDelta() : 0;
  if (!curt.vi || (up == 0 && down == 0)) return false;
  const double maxOx = std::max(0.0, shownWidth(length()) - drawing.dw);
  drawing.ox = std::clamp(drawing.ox + drawing.lh * (down - up), 0.0, maxOx);
  drawing.re = true;
  return true;
}

bool obj_input_textbox::typing(const input::Devices& d) {
  const std::string typed = typedPending(d);
  if (typed.empty()) return false;
  textbox_insert_string(std::string_view(typed));
  typedEmpty();
  return true;
}

bool obj_input_textbox::dragSelect(const input::Mouse& mouse) {
  if (!mouse.held(keys.ml)) return false;
  if (--curt.br < 0) {
    textbox_check_minput(true);
    curt.br = kRepeatFrames;
  }
  return true;
}

bool obj_input_textbox::enterKeys(const input::Keyboard& kb) {
  if (!kb.pressed(keys.en) && !kb.pressed(keys.es)) return false;
  if (curt.fn) curt.fn(text());
  return true;
}

bool obj_input_textbox::arrowKeys(const input::Keyboard& kb) {
  // Act on the press, repeat 40 frames later and then every 4 frames; both arrows at once
  // cancel out.
  const bool pr = kb.pressed(keys.ri), pl = kb.pressed(keys.le);
  if (pr != pl) {
    curt.br = kRepeatDelay;
    textbox_update_cursor(pr ? 1 : -1, kb.held(keys.sh));
  }
  const bool hr = kb.held(keys.ri), hl = kb.held(keys.le);
  if (hr == hl) return false;
  if (--curt.br < 0) {
    textbox_update_cursor(hr ? 1 : -1, kb.held(keys.sh));
    curt.br = kRepeatFrames;
  }
  return true;
}

bool obj_input_textbox::deleteKeys(const input::Keyboard& kb) {
  if (kb.pressed(keys.bs) || kb.pressed(keys.de)) {
    curt.br = kRepeatDelay;
    textbox_delete_string(kb.pressed(keys.de));
  }
  if (!kb.held(keys.bs) && !kb.held(keys.de)) return false;
  if (--curt.br < 0) {
    textbox_delete_string(kb.held(keys.de));
    curt.br = kRepeatFrames;
  }
  return true;
}

bool obj_input_textbox::controlKeys(input::Devices& d) {
  const input::Keyboard& kb = d.keyboard();
  if (!kb.held(keys.ct)) return false;
  // The first of these keys pressed this frame acts.
  if (kb.pressed(keys.na)) {
    if (!curt.tx.empty()) {
      curt.cu = length();
      curt.se = 0;
      textbox_refresh_surface();
    }
  } else if (kb.pressed(keys.nc)) {
    textbox_copy_string();
  } else if (kb.pressed(keys.nx)) {
    // Cut needs a selection: without one it would delete a character and copy nothing.
    if (hasSelection()) {
      textbox_copy_string();
      textbox_delete_string(false);
    }
  } else if (kb.pressed(keys.nv)) {
    std::string paste = d.os().clipboardText();
    if (paste.empty()) paste = textbox_clipboard();
    if (!paste.empty()) textbox_insert_string(std::string_view(paste));
  } else if (kb.pressed(keys.nz)) {
    textbox_records_set(-1);
  } else if (kb.pressed(keys.ny)) {
    textbox_records_set(+1);
  } else {
    return false;
  }
  return true;
}

void obj_input_textbox::homeEndKeys(const input::Keyboard& kb) {
  // Home and End do not touch the history's caret.
  if (kb.pressed(keys.ho)) {
    if (curt.cu != 0) {
      curt.se = kb.held(keys.sh) ? curt.cu : -1;
      curt.cu = 0;
      textbox_refresh_surface();
    }
    return;
  }
  if (kb.pressed(keys.ed) && !curt.tx.empty()) {
    curt.se = (kb.held(keys.sh) && curt.cu != length()) ? curt.cu : -1;
    curt.cu = length();
    textbox_refresh_surface();
  }
}

// --- drawing -----------------------------------------------------------------------------------------

void obj_input_textbox::drawGui() {
  TextboxLook& v = drawing;
  if (!surface_exists(v.su)) {
    v.su = surface_create(static_cast<int>(v.dw) + 1, static_cast<int>(v.dh) + 1);
    v.re = true;
  }
  const Colour keepColour = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  draw_set_colour(v.co);
  draw_set_alpha(1);
  draw_rectangle(v.sx - 1, v.sy - 1, v.sx + v.dw + 1, v.sy + v.dh + 1, true);
  // The text area is rendered only when something changed; other frames reuse it.
  if (v.re && surface_set_target(v.su)) {
    renderSurface();
    surface_reset_target();
    v.re = false;
  }
  draw_surface(v.su, v.sx, v.sy);
  draw_set_colour(keepColour);
  draw_set_alpha(keepAlpha);
}

void obj_input_textbox::renderSurface() {
  const TextboxLook& v = drawing;
  const std::string keepFont = draw_get_font();
  const int keepH = draw_get_halign(), keepV = draw_get_valign();
  draw_clear_alpha(c_black, 0);
  draw_set_font(v.ft);
  draw_set_colour(v.co);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  const double dy = (v.dh - v.lh) / 2;
  if (hasSelection()) {
    draw_set_alpha(0.6);
    draw_rectangle(shownWidth(curt.se) - v.ox, dy, shownWidth(curt.cu) - v.ox, dy + v.lh, false);
  }
  std::string shown;
  if (curt.tx.empty()) {
    for (char32_t c : curt.ph) utf8::append(shown, c);
    draw_set_alpha(0.6);
  } else {
    for (char32_t c : shownText()) utf8::append(shown, c);
    draw_set_alpha(1);
  }
  draw_text(-v.ox, dy + v.ry, shown);
  draw_set_alpha(1);
  if (caretShown()) {
    const double cx = shownWidth(curt.cu) - v.ox;
    draw_rectangle(cx, dy, cx + 1, dy + v.lh, false);
  }
  draw_set_font(keepFont);
  draw_set_halign(keepH);
  draw_set_valign(keepV);
}

// --- operations on a field -------------------------------------------------------------------------

obj_input_textbox* textbox_create(double x, double y, double width, double height, std::string_view text,
                                  std::string_view placeholder, double maxLength, std::string_view font,
                                  TextboxEnter enter, const Instance* caller) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr) return nullptr;
  const double depth = (caller ? caller->depth : 0) - 1;
  auto* field =
      r->get<obj_input_textbox>(r->instance_create_depth(0, 0, depth, obj_input_textbox::objectIndex()));
  if (field == nullptr) return nullptr;
  field->drawing.sx = field->x = x;
  field->drawing.sy = field->y = y;
  field->drawing.dw = width;
  field->drawing.dh = height;
  field->drawing.ft = std::string(font);
  field->curt.ph = utf8::decode(placeholder);
  field->curt.ml = maxLength;
  field->curt.fn = std::move(enter);
  field->textbox_insert_string(text);
  return field;
}

void textbox_set_font(obj_input_textbox& field, std::string_view font, Colour colour, double lineHeight,
                      double textOffset) {
  field.drawing.ft = std::string(font);
  field.drawing.co = colour;
  field.drawing.lh = lineHeight;
  field.drawing.ry = textOffset;
  field.textbox_refresh_surface();
}

void textbox_set_position(obj_input_textbox& field, double x, double y, bool relative) {
  // The instance's own position mirrors the area's corner, so a dump shows where it stands.
  if (relative) {
    field.drawing.sx += x;
    field.drawing.sy += y;
  } else {
    field.drawing.sx = x;
    field.drawing.sy = y;
    field.drawing.re = true;
  }
  field.x = field.drawing.sx;
  field.y = field.drawing.sy;
}

std::string textbox_return(const obj_input_textbox& field) { return field.text(); }

}  // namespace fw::game
