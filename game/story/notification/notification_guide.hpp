#pragma once
// The key-hint pill: a key glyph and a localised text on the toast background, drawn at
// the bottom right by screens that show hints ("F Confirm"). Pills have no state: a
// screen draws its row every interface draw, right to left, each call answering the
// pill's width so the next one stands 10 pixels to its left.
//
// Sizes, with s the text scale (as drawn, text_scale.hpp) and g the glyph scale
// (interface pixels):
//   width  = round(glyph width x g + 5 + text width x s + 40)
//   height = round(max(glyph height x g, text height x s) + 40)
//   text   right-aligned 20 px inside the right edge, vertically centred
//   glyph  at right x - (text width x s + 25), its own origin (the glyphs' is right-middle)
//   accessory mirrored 10 px inside the right edge
// Other modules reach it through draw_notification_guide in game/core/contracts.
#include "game/core/contracts/services.hpp"

namespace fw::game {

double drawNotificationGuide(const KeyHintPill& pill);

}  // namespace fw::game
