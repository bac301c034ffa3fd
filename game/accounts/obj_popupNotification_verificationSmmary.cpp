/*
 * Shows the minors' rules in a one-button window and, once it closes, picks the next step from the
 * account's age band.
 */
#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/accounts/accounts_globals.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/accounts/obj_popupNotification_verification.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/title_buttons.hpp"

namespace fw::game {

namespace T = compliance_text;

namespace {

constexpr double kPanelW = 800, kPanelH = 512;

}  // namespace

void obj_popupNotification_verificationSmmary::create() {
  layOutWithConfirm("spr_popup_summary", kPanelW, kPanelH);
  machine_.label = "minors' summary";
  // The frame is made before its text is set, and the machine starts when both are in place.
  makeTextFrame();
  set_text(T::kSummaryTitle, T::kSummarySubtitle, T::kSummaryBody);
  startMachine();
}

void obj_popupNotification_verificationSmmary::followUp() {
  // -1 marks an account without a verified band; other values go straight back to the title.
  if (accountsGlobal.age != -1) {
    title_set_activation(true);
    virtualButton_create_selected();
    title_refresh_continue();
  } else {
    // The title's input is not switched on along this path, since another window follows at once.
    runtime().create<obj_popupNotification_verification>(0, 0, "Instances");
  }
}

}  // namespace fw::game
