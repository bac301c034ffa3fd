#pragma once
// mainMenu_button: a button of the book's system page, a record the book owns (not an
// instance). The book paints it onto the system page's face of its surface; it tests its
// own input while it is drawn, against its rectangle on the open book in interface space.
//
// A button fires on the frame its press begins (Interact with it selected, or a left click
// inside it) while the book and the button are both active and it has an action; then
// sfx_UI_select plays. Looks: frame 2 while held, the label 4 pixels below the centre;
// frame 1 when selected and frame 0 otherwise, the label 4 above. An inactive button shows
// frame 0.
#include <functional>
#include <string>

#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

struct mainMenu_button {
  static constexpr double kArtScale = 4;
  static constexpr double kLabelScale = 2;  // the 16-pixel font at twice its size
  // Without the sprite: interface pixels.
  static constexpr double kFallbackW = 240, kFallbackH = 56;

  mainMenu_button() = default;
  // offsets from the left page area's corner; the centre from the open book's page corner
  // (pageLeft, pageTop) in interface space.
  mainMenu_button(double offsetX, double offsetY, int sprite, int index, std::function<void()> action,
                  double pageLeft, double pageTop);

  double buttonX = 0, buttonY = 0;
  int spr = -4;  // three frames: normal, selected, pressed
  double width = kFallbackW, height = kFallbackH;
  double x = 0, y = 0;  // centre, interface pixels
  int button_index = 0;
  std::function<void()> func;
  bool activation = false;

  // The label's localisation key: 0 back to the title, 1 end the game.
  std::string labelKey() const;
  bool inside(const WindowPointer& p) const;
  // w.activation is the book's, w.current_button its selected_menu.
  bool button_pressed(const ButtonWindow& w) const;
  bool button_pressing(const ButtonWindow& w) const;
  bool button_released(const ButtonWindow& w) const;
  bool choose_button(ButtonWindow& w) const;
  void update_position(double nx, double ny) {
    x = nx;
    y = ny;
  }
  // Draws the button at its place on the page whose corner is (pLeft, pUp) on the surface
  // and runs its action when pressed; with `paint` false only the input part runs.
  void Draw(ButtonWindow& w, double pLeft, double pUp, bool paint = true);

 private:
  void drawLabel(double cx, double cy) const;
};

}  // namespace fw::game
