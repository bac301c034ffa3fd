#pragma once
// AccountForm: what the log-in and the verification windows share beside the frame: two
// one-line text fields (240 x 40, black text, line height 24, offset 2, the field font)
// that follow the panel, and presses from the pointer only ("Interact" never presses a
// button while a field may take typing).
#include <string>
#include <string_view>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/object.hpp"
#include "game/accounts/compliance_window.hpp"

namespace fw::game {

class obj_input_textbox;

class AccountForm : public ComplianceWindow {
  FW_BASE(AccountForm, ComplianceWindow)
 public:
  static constexpr double kFieldW = 240, kFieldH = 40, kFieldGap = 60;
  static constexpr double kFieldLineHeight = 24, kFieldTextOffset = 2;
  // The fields' own font: CJK glyphs, smooth at its size (the game font otherwise).
  static constexpr const char* kFieldFont = "font_input";

  FW_FIELD(InstanceId, textbox_1);
  FW_FIELD(InstanceId, textbox_2);

  void cleanUp() override;

  // The fields' texts ("" without the field).
  std::string fieldText(InstanceId field) const;

 protected:
  // Both fields at the panel's current position, unless one exists already.
  void makeFields();
  void destroyFields();
  // The first field's top-left at (x_bg + width / 4 + 80, y_bg + fieldTop); the second 60 lower.
  void placeFields();
  virtual double fieldTop() const = 0;
  virtual void fieldTexts(std::string_view& placeholder1, std::string_view& placeholder2, double& maxLength2,
                          bool& mask2) const = 0;
};

// Registers the field font when the renderer has none of that name.
void register_field_font();

}  // namespace fw::game
