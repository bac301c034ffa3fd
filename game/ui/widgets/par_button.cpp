#include "game/ui/widgets/par_button.hpp"

#include "game/core/audio/sfx.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {
void call(const std::function<void()>& fn) {
  if (fn) fn();
}
}  // namespace

bool par_button::live() const {
  // An owner that names nothing (never set, or destroyed) leaves the button on its own flag.
  if (resolveRef(parent_activation) != nullptr && !refActive(parent_activation)) return false;
  return activation && !ui_input_blocked();
}

void par_button::press(std::function<void()> action, int delayFrames, const char* sound) {
  pressedFrames_ = kPressedLookFrames;
  if (sound && *sound) play_sfx(keptSoundAt(sound));
  if (delayFrames <= 0) {
    actionFrames_ = 0;
    pendingAction_ = nullptr;
    call(action);
    return;
  }
  actionFrames_ = delayFrames;
  pendingAction_ = std::move(action);
}

ButtonLook par_button::look() const {
  if (pressedFrames_ > 0) return ButtonLook::Pressed;
  if (selected || hover) return ButtonLook::Selected;
  return ButtonLook::Normal;
}

void par_button::tickPress() {
  // Counted in frames like an alarm, and also while the button is not live: a window that
  // switches its buttons off on a press still gets its action.
  if (pressedFrames_ > 0) --pressedFrames_;
  if (actionFrames_ > 0 && --actionFrames_ == 0) {
    std::function<void()> action = std::move(pendingAction_);
    pendingAction_ = nullptr;
    call(action);
  }
}

void par_button::step() {
  tickPress();
  if (!live()) {
    hover = false;
    call(deactivation_function);
    return;
  }
  const double cx = ui_cursor_x(), cy = ui_cursor_y();
  call(activation_function);
  const bool parentHovered = resolveRef(parent_hover) == nullptr || refHovered(parent_hover);
  hover = parentHovered && point_in_rectangle(cx, cy, x, y, x + width, y + height);
  call(hover ? hover_function : unhover_function);
  if (alive() && hover && ui_left_pressed()) call(click_function);
}


}  // namespace fw::game
