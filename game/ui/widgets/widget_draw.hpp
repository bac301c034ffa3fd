#pragma once
// Drawing shared by the widgets' kinds: a button in one of its three looks, a panel, and
// the shapes a paged scroll bar falls back to when its sprites are missing. Every function
// leaves the draw colour and alpha as it found them.
//
// Sprites are drawn at the interface layer's pixel-art scale: a button sprite's frame 0 is
// the normal look, 1 the selected look, 2 the pressed look.
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

// A button's look filling (x, y, w, h): the sprite's frame stretched over it (its nine-slice
// keeps the corners), or a rounded box in the look's shade when the sprite is -4. The
// pressed fallback is drawn 4 pixels lower, as a pressed sprite shows it.
void draw_button_look(int sprite, ButtonLook look, double x, double y, double w, double h);
// A panel filling (x, y, w, h): the sprite stretched (nine-slice), or a framed box.
void draw_panel(int sprite, double x, double y, double w, double h);

// Paged scroll bar fallbacks.
void draw_fallback_track(double x, double y, double w, double h);
void draw_fallback_arrow(double x, double y, double w, double h, bool up);
void draw_fallback_thumb(double x, double y, double w, double h);

}  // namespace fw::game
