/*
 * Creates, places, reads and destroys the two text boxes of an account window. A derived window
 * supplies the placeholders, the second box's limit and masking, and the vertical offset through
 * fieldTexts and fieldTop. makeFields keeps the ids of the boxes, and the other methods look them
 * up again on each call, so a box that is gone is skipped or reads as empty text.
 */
#include "game/accounts/account_form.hpp"

#include <filesystem>

#include "engine/runtime/runtime.hpp"
#include "engine/text/font_library.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/widgets/obj_input_textbox.hpp"

namespace fw::game {

namespace {

constexpr const char* kFieldFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kFieldFontSize = 20;

}  // namespace

void register_field_font() {
  FontLibrary& fonts = text_renderer().fonts();
  if (fonts.has(AccountForm::kFieldFont)) return;
  // With the error code, exists() reports failure as false instead of throwing, and the Unifont
  // fallback at size 16 is used.
  std::error_code ec;
  if (std::filesystem::exists(kFieldFontPath, ec))
    fonts.add(AccountForm::kFieldFont, {kFieldFontPath, kFieldFontSize, true});
  else
    fonts.add(AccountForm::kFieldFont, {FontLibrary::kUnifontPath, 16, false});
}

void AccountForm::makeFields() {
  Runtime& r = runtime();
  // Checks for a text box of this type anywhere in the runtime, not just this form's own; if there
  // is one, both ids stay as they were.
  if (r.exists<obj_input_textbox>()) return;
  register_field_font();
  std::string_view ph1, ph2;
  double max2 = 0;
  bool mask2 = false;
  fieldTexts(ph1, ph2, max2, mask2);
  const double fx = x_bg + width / 4 + 80, fy = y_bg + fieldTop();
  auto noEnter = [](const std::string&) {};
  if (auto* f = textbox_create(fx, fy, kFieldW, kFieldH, "", ph1, 0, kFieldFont, noEnter, this)) {
    textbox_set_font(*f, kFieldFont, c_black, kFieldLineHeight, kFieldTextOffset);
    textbox_1 = f->id();
  }
  if (auto* f = textbox_create(fx, fy + kFieldGap, kFieldW, kFieldH, "", ph2, max2, kFieldFont, noEnter, this)) {
    // Only the second field can be masked or given a length limit; the first is created with 0 as
    // its limit.
    f->curt.mask = mask2;
    textbox_set_font(*f, kFieldFont, c_black, kFieldLineHeight, kFieldTextOffset);
    textbox_2 = f->id();
  }
}

void AccountForm::destroyFields() {
  // Works on the object type rather than the two stored ids, so the ids are reset afterwards.
  runtime().destroyObject(obj_input_textbox::objectIndex());
  textbox_1 = textbox_2 = kNoInstance;
}

void AccountForm::placeFields() {
  // Must match the formula in makeFields, or the boxes jump on the first move. With x_bg 100 and
  // width 400, fx is 100 + 100 + 80 = 280.
  const double fx = x_bg + width / 4 + 80, fy = y_bg + fieldTop();
  if (auto* f = runtime().get<obj_input_textbox>(textbox_1)) textbox_set_position(*f, fx, fy, false);
  if (auto* f = runtime().get<obj_input_textbox>(textbox_2)) textbox_set_position(*f, fx, fy + kFieldGap, false);
}

std::string AccountForm::fieldText(InstanceId field) const {
  const auto* f = runtime().get<obj_input_textbox>(field);
  return f ? textbox_return(*f) : std::string();
}

void AccountForm::cleanUp() {
  destroyFields();
  ComplianceWindow::cleanUp();
}

}  // namespace fw::game
