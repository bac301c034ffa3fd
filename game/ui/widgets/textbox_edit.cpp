// The text field's editing operations and its history (see obj_input_textbox.hpp).
#include <algorithm>
#include <cmath>

#include "engine/input/devices.hpp"
#include "engine/text/utf8.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/widgets/obj_input_textbox.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// The field holds its text as code points, so caret, selection and length limits are plain
// indices. UTF-8 is produced only for measuring and for handing text out.
std::string encode(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) utf8::append(out, c);
  return out;
}

// Measures in the field's font, leaving the caller's font as it was.
struct FontScope {
  // Members are initialised before the constructor's body runs, so this reads the caller's font
  // before draw_set_font replaces it.
  std::string keep = draw_get_font();
  explicit FontScope(const std::string& font) { draw_set_font(font); }
  ~FontScope() { draw_set_font(keep); }
};

}  // namespace

std::string& textbox_clipboard() {
  // One string shared by all callers and handed out by reference, so assigning to the result
  // changes the clipboard.
  static std::string clipboard;
  return clipboard;
}

// --- reading ---------------------------------------------------------------------------------------

std::string obj_input_textbox::text() const { return encode(curt.tx); }

std::u32string obj_input_textbox::shownText() const {
  // One star per code point keeps caret and selection indices valid for the masked text.
  return curt.mask ? std::u32string(curt.tx.size(), U'*') : curt.tx;
}

double obj_input_textbox::shownWidth(int chars) const {
  const std::u32string shown = shownText();
  // Counts beyond the text are accepted: for "hello", 3 measures "hel" and 9 measures the whole
  // word.
  chars = std::clamp(chars, 0, static_cast<int>(shown.size()));
  if (chars == 0) return 0;
  FontScope font(drawing.ft);
  return string_width(encode(std::u32string_view(shown).substr(0, static_cast<std::size_t>(chars))));
}

// --- text --------------------------------------------------------------------------------------------

std::u32string obj_input_textbox::format_nowrap(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text)
    if (c != U'\n' && c != U'\r' && c != U'\t') out.push_back(c);
  return out;
}

void obj_input_textbox::textbox_insert_string(std::string_view utf8) { textbox_insert_string(utf8::decode(utf8)); }

void obj_input_textbox::textbox_insert_string(std::u32string_view text) {
  // Replacing a selection leaves two history entries, one after the deletion and one after the
  // insertion, so undoing it takes two steps.
  if (hasSelection()) textbox_delete_string(false);  // records its own state
  const std::u32string clean = format_nowrap(text);
  curt.tx.insert(static_cast<std::size_t>(curt.cu), clean);
  // The caret moves before the cut so that textbox_max_length can pull it back. Inserting "XYZ" at
  // the end of "abc" with a limit of 4 leaves "abcX", and the caret goes from 6 to 4.
  curt.cu += static_cast<int>(clean.size());
  // Cut at the end: characters after the caret go before the inserted ones.
  textbox_max_length();
  textbox_records_add(curt.tx, curt.cu);
  textbox_refresh_surface();
}

void obj_input_textbox::textbox_delete_string(bool forward) {
  if (hasSelection()) {
    // The caret may lie on either side of the anchor curt.se. Anchor 4 and caret 1 erase three
    // characters from index 1, and the caret ends at 1. A selection is removed whichever direction
    // was asked for.
    const int lo = std::min(curt.se, curt.cu), hi = std::max(curt.se, curt.cu);
    curt.tx.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
    curt.cu = lo;
    curt.se = -1;
  } else if (forward) {
    // At the end nothing goes, but the state is still recorded.
    if (curt.cu < length()) curt.tx.erase(static_cast<std::size_t>(curt.cu), 1);
  } else {
    // Deleting backwards at the start returns before the history is touched.
    if (curt.cu == 0) return;
    curt.tx.erase(static_cast<std::size_t>(curt.cu - 1), 1);
    curt.cu -= 1;
  }
  curt.se = -1;
  textbox_records_add(curt.tx, curt.cu);
  textbox_refresh_surface();
}

void obj_input_textbox::textbox_copy_string() {
  // Masked text is not copied, so what is shown as stars does not reach either clipboard.
  if (!hasSelection() || curt.mask) return;
  const int lo = std::min(curt.se, curt.cu), hi = std::max(curt.se, curt.cu);
  const std::string copied =
      encode(std::u32string_view(curt.tx).substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo)));
  // The shared string is filled even when no input devices exist to reach the system clipboard.
  textbox_clipboard() = copied;
  if (input::Devices* d = input::Devices::currentPtr()) d->os().setClipboardText(copied);
}

void obj_input_textbox::textbox_max_length() {
  if (!(curt.ml > 0)) return;  // not a positive number (NaN included): no limit
  // Fractions are cut off, so 5.7 allows five characters.
  const int limit = static_cast<int>(std::floor(curt.ml));
  if (length() > limit) curt.tx.resize(static_cast<std::size_t>(limit));
  if (curt.cu > limit) curt.cu = limit;
}

// --- caret -------------------------------------------------------------------------------------------

void obj_input_textbox::textbox_check_hinput(int step) {
  curt.cu = std::clamp(curt.cu + step, 0, length());
  // Moving the caret updates the current history entry instead of adding one, so a later undo or
  // redo returns to the last caret position in that text.
  textbox_records_rec(curt.cu);
}

void obj_input_textbox::textbox_update_cursor(int step, bool extend) {
  if (extend) {
    // The anchor is the end of the selection that stays put. Extending right from caret 2 gives
    // anchor 2 and caret 3; extending left again brings the caret back to 2, and the selection is
    // dropped instead of staying empty.
    const int anchor = curt.se >= 0 ? curt.se : curt.cu;
    textbox_check_hinput(step);
    curt.se = curt.cu == anchor ? -1 : anchor;
    textbox_refresh_surface();
  } else if (curt.se >= 0) {
    // The first press only drops the selection; the caret stays where it is.
    curt.se = -1;
    drawing.re = true;
  } else {
    textbox_check_hinput(step);
    textbox_refresh_surface();
  }
}

void obj_input_textbox::textbox_check_minput(bool extend) {
  if (curt.tx.empty()) return;
  const int n = length();
  std::vector<double> w(static_cast<std::size_t>(n) + 1);
  // Entry i holds the width of the first i characters, from 0 up to the full text. Measuring them
  // once spares the walk below from measuring again at each comparison.
  for (int i = 0; i <= n; ++i) w[static_cast<std::size_t>(i)] = shownWidth(i);
  auto at = [&](int i) { return w[static_cast<std::size_t>(i)]; };

  // Converts the pointer to a distance from the start of the text: a pointer at 130, with sx 100
  // and ox 40, gives 70.
  const double px = ui_mouse_x() - drawing.sx + drawing.ox;
  const int before = curt.cu;
  int c = std::clamp(curt.cu, 0, n);
  // Walk from the caret toward the pointer while it lies beyond the middle of the next
  // character; a pointer exactly on a middle stays on the old caret's side.
  if (px > at(c)) {
    while (c < n && px > (at(c) + at(c + 1)) / 2) ++c;
  } else {
    while (c > 0 && px < (at(c - 1) + at(c)) / 2) --c;
  }
  if (extend) {
    // Without a selection the caret's position before the click becomes the anchor.
    const int anchor = curt.se >= 0 ? curt.se : before;
    curt.se = c == anchor ? -1 : anchor;
  }
  curt.cu = c;
  textbox_records_rec(curt.cu);
  textbox_refresh_surface();
}

void obj_input_textbox::textbox_refresh_surface() {
  // Scrolls just far enough to keep the caret inside the visible width. With dw 100 and ox 0, a
  // caret at 130 moves ox to 30.
  const double c = shownWidth(curt.cu);
  if (c - drawing.ox < 0) {
    drawing.ox = c;
  } else if (c - drawing.ox > drawing.dw) {
    drawing.ox = c - drawing.dw;
  }
  // Limits the scroll so that no gap opens after the text. If deleting shortens it to 110 with dw
  // 100, an ox of 30 falls back to 10; text narrower than the field returns to 0.
  const double m = shownWidth(length()) - drawing.dw;
  drawing.ox = m < 0 ? 0 : std::clamp(drawing.ox, 0.0, m);
  drawing.dc = kBlinkFrames;
  drawing.re = true;
}

// --- history -----------------------------------------------------------------------------------------

void obj_input_textbox::textbox_records_add(const std::u32string& text, int caret) {
  auto& hr = curt.hr;
  // A new edit discards the states that could still be redone. With five entries and cr at 2,
  // entries 3 and 4 go and the new state becomes entry 3. The clamp keeps the range valid for an
  // empty history.
  hr.erase(hr.begin() + std::clamp(curt.cr + 1, 0, static_cast<int>(hr.size())), hr.end());
  hr.emplace_back(text, caret);
  while (static_cast<int>(hr.size()) > std::max(1, curt.rl)) hr.erase(hr.begin());
  // Set after the trimming, because removing the oldest entries shifts the indices of the rest. At
  // least the newest state is kept, even when rl is 0 or negative.
  curt.cr = static_cast<int>(hr.size()) - 1;
}

void obj_input_textbox::textbox_records_rec(int caret) {
  // With no current entry, as in an empty history, there is nothing to update.
  if (curt.cr >= 0 && curt.cr < static_cast<int>(curt.hr.size()))
    curt.hr[static_cast<std::size_t>(curt.cr)].second = caret;
}

void obj_input_textbox::textbox_records_set(int step) {
  const int target = curt.cr + step;
  // Stepping past either end leaves text, caret and history position unchanged.
  if (target < 0 || target >= static_cast<int>(curt.hr.size())) return;
  const auto& [text, caret] = curt.hr[static_cast<std::size_t>(target)];
  curt.tx = text;
  // The text is replaced first because the caret is clamped to the length of the restored text.
  curt.cu = std::clamp(caret, 0, length());
  curt.se = -1;
  curt.cr = target;
  textbox_refresh_surface();
}

}  // namespace fw::game
