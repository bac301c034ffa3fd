#pragma once
// obj_input_textbox: a single-line text field on the interface layer (account name,
// password, the identity verification's name and number). Made by textbox_create; the
// textbox_* operations work on the field they are called on.
//
// It offers focus by click, typing, a blinking caret, caret keys with repeat, selection with
// Shift, by dragging and by select-all, copy, cut and paste through the system clipboard
// (with a program-wide copy, textbox_clipboard()), undo and redo over the last 64 states,
// horizontal scrolling that keeps the caret in view, scrolling by the wheel, a placeholder,
// a maximum length and a callback for Enter and Escape. On Android a click into the field
// opens the on-screen keyboard.
//
// Positions in the text (caret, selection anchor, length, maximum length) count characters
// (code points), never bytes. The field takes input every step, also under a dialogue box
// or a room wipe; timings count frames and ignore the frame-time factor.
//
// A secret field (curt.mask) shows one "*" per character, measures the caret, selection and
// scroll on that row of stars, and never puts its text on either clipboard.
//
// Sections of the sources: obj_input_textbox.cpp holds creation, the step and the drawing;
// textbox_edit.cpp the editing operations and the history.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/devices.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/colour.hpp"

namespace fw::game {

// The enter callback; it takes the text (UTF-8).
using TextboxEnter = std::function<void(const std::string& text)>;

// How the field looks.
struct TextboxLook {
  int su = -1;         // surface holding the rendered text area
  bool re = false;     // redraw mark: render the surface again at the next interface draw
  int dc = 30;         // caret blink counter, frames; the caret shows while above 0
  std::string ft;      // font ("" the default font)
  Colour co = c_black; // border, text, placeholder, selection and caret
  double sx = 32, sy = 32;   // top-left of the text area on the interface layer
  double dw = 160, dh = 38;  // size of the text area
  double ox = 0;       // pixels of the text scrolled out to the left
  double ry = 0;       // extra downward offset of the text
  double lh = 22;      // line height: caret and selection height, and the wheel's step
};

// The field's state.
struct TextboxState {
  bool fo = false;       // has the focus
  bool vi = false;       // the pointer is over the field
  std::u32string tx;     // the text, one line
  std::u32string ph;     // placeholder, shown while the text is empty
  int cu = 0;            // caret: characters before it
  int se = -1;           // selection anchor, -1 for none; the selection lies between se and cu
  double ml = 80;        // maximum length in characters; not a positive number: no limit
  std::vector<std::pair<std::u32string, int>> hr;  // history of [text, caret]
  int rl = 64;           // the most history records kept
  int cr = -1;           // index of the current record
  int br = 0;            // frames left before a held key or a drag acts again
  TextboxEnter fn;       // the enter callback
  bool mask = false;     // secret field
};

// Key codes the field reads.
struct TextboxKeys {
  int ho = 36, ed = 35, bs = 8, de = 46, ct = 17;
  int na = 65, nx = 88, nc = 67, nv = 86, nz = 90, ny = 89;
  int le = 37, ri = 39;
  int ml = 1;  // left mouse button
  int en = 13, sh = 16, es = 27;
};

// The last text copied from any field (global.clipboard); every new field empties it.
std::string& textbox_clipboard();

class obj_input_textbox : public Instance {
  FW_OBJECT(obj_input_textbox, Instance)
 public:
  static constexpr int kBlinkFrames = 30;
  static constexpr int kRepeatDelay = 40;   // frames from a key press to its first repeat
  static constexpr int kRepeatFrames = 3;   // countdown between repeats (acts every 4 frames)
  static constexpr int kDragDelay = 5;      // frames from a press to the first drag update

  TextboxLook drawing;
  TextboxState curt;
  FW_FIELD_AT(mask, curt.mask);
  TextboxKeys keys;

  // --- editing operations (textbox_edit.cpp) ------------------------------------------------
  // Removes every line feed, carriage return and tab.
  static std::u32string format_nowrap(std::u32string_view text);
  // Typing, pasting and the initial text: replaces the selection (one history record for
  // that), inserts at the caret, cuts at the maximum length, records the state.
  void textbox_insert_string(std::u32string_view text);
  void textbox_insert_string(std::string_view utf8);
  // Deletes the selection, or one character forward or backward (nothing at all, not even
  // a record, for a backward delete at the start).
  void textbox_delete_string(bool forward);
  // The selection onto both clipboards (never for a secret field).
  void textbox_copy_string();
  // Caret by keys: a step of -1 or +1, extending the selection while `extend`.
  void textbox_update_cursor(int step, bool extend);
  void textbox_check_hinput(int step);
  // Caret by pointer: the character boundary nearest the mouse.
  void textbox_check_minput(bool extend);
  // Keeps the caret in view, restarts the blink and marks the surface for redraw.
  void textbox_refresh_surface();
  void textbox_max_length();
  // History: add a record (dropping the redo branch and, past the limit, the oldest), set
  // the current record's caret, step through the history (-1 undo, +1 redo).
  void textbox_records_add(const std::u32string& text, int caret);
  void textbox_records_rec(int caret);
  void textbox_records_set(int step);

  // --- reading ---------------------------------------------------------------------------------
  std::string text() const;  // UTF-8
  int length() const { return static_cast<int>(curt.tx.size()); }
  bool hasSelection() const { return curt.se >= 0 && curt.se != curt.cu; }
  // The characters the field shows: the text, or a row of "*" for a secret field.
  std::u32string shownText() const;
  // Width of the first `chars` shown characters in the field's font.
  double shownWidth(int chars) const;
  bool caretShown() const { return curt.fo && drawing.dc > 0; }

  // --- events ----------------------------------------------------------------------------------
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void cleanUp() override;

 private:
  // The parts of the step, in their order; each answers whether it ends the step.
  void trackPointer(const input::Mouse& mouse);
  void blink();
  bool clickFocus(input::Devices& d);
  bool wheelScroll(const input::Mouse& mouse);
  bool typing(const input::Devices& d);
  bool dragSelect(const input::Mouse& mouse);
  bool enterKeys(const input::Keyboard& kb);
  bool arrowKeys(const input::Keyboard& kb);
  bool deleteKeys(const input::Keyboard& kb);
  bool controlKeys(input::Devices& d);
  void homeEndKeys(const input::Keyboard& kb);

  void setPointerShape(bool over);
  void renderSurface();
  bool cursorChanged_ = false;
  input::SystemCursor cursorBefore_ = input::SystemCursor::Default;
};

// Makes a field one depth in front of `caller` (depth -1 without one) with the text area at
// (x, y) sized width x height, inserts the initial text (history record 0, caret after it)
// and returns it. maxLength 0 or below: no limit. font "": the default font.
obj_input_textbox* textbox_create(double x, double y, double width, double height, std::string_view text,
                                  std::string_view placeholder, double maxLength, std::string_view font,
                                  TextboxEnter enter, const Instance* caller = nullptr);
// Font, colour, line height and text offset, then the view refreshed.
void textbox_set_font(obj_input_textbox& field, std::string_view font, Colour colour, double lineHeight,
                      double textOffset);
// relative: adds (x, y) to the area's corner; otherwise places it there and marks a redraw.
// The field's instance x, y follow the corner.
void textbox_set_position(obj_input_textbox& field, double x, double y, bool relative);
std::string textbox_return(const obj_input_textbox& field);

}  // namespace fw::game
