/*
 * Paints the floor shadows of the stamps and gloves in one pass, whichever of the two drawer
 * objects asks for it. The pass looks up a shadow sprite, visits the owners by type, turns each
 * owner's height into a scale factor and gives that, with the ground point, to the owner's shadow
 * spring, whose placement is then drawn. Nothing is kept between draws, so a shadow follows its
 * owner's current fields.
 */
#include "game/dungeon/enemies/bosses/obj_drawShadow.hpp"

#include "engine/runtime/named.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/dungeon/enemies/bosses/obj_stamp.hpp"
#include "game/dungeon/enemies/bosses/par_boss_stamp_hands.hpp"
#include "game/dungeon/enemies/bosses/par_stamp_hands.hpp"

namespace fw::game {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A shadow fades in with its owner (the older fight's pieces have no fade).
template <typename T>
double ownerAlpha(const T& owner) {
  // Tested at compile time, so an owner type without an alpha member still compiles and counts as
  // 1.
  if constexpr (requires { owner.alpha; })
    return owner.alpha;
  else
    return 1;
}

void drawThrough(const Sprite_Effect& spring, int sprite, double x, double y, double factor, double alpha) {
  // The spring's alpha and the owner's multiply: 0.5 and 0.5 draw at 0.25.
  const SpriteEffectPlacement p = spring.placement(x, y, factor, spring.alpha * alpha);
  draw_sprite_ext(sprite, 0, p.x, p.y, p.xscale, p.yscale, p.angle, p.colour, p.alpha);
}

template <typename Body>
void drawBodies(Runtime& r, int sprite) {
  r.each<Body>([&](Body& b) {
    drawThrough(b.sprite_shadow, sprite, b.X, b.Y, stampShadowScale(b.jumpHeight, b.curJumpHeight), ownerAlpha(b));
  });
}
template <typename Hand>
void drawHands(Runtime& r, int sprite) {
  r.each<Hand>([&](Hand& h) {
    drawThrough(h.sprite_shadow, sprite, h.X, h.Y, handShadowScale(h.fallHeight, h.curFallHeight), ownerAlpha(h));
  });
}

// Every stamp and glove of the room (of either fight), each through its own shadow spring.
void drawStampShadows(Runtime& r) {
  if (const int body = keptSprite<"spr_boss_stamp_shadow">(); body >= 0) {
    drawBodies<obj_boss_stamp>(r, body);
    drawBodies<obj_stamp>(r, body);
  }
  if (const int hand = keptSprite<"spr_boss_stamp_handsShadow">(); hand >= 0) {
    drawHands<par_boss_stamp_hands>(r, hand);
    drawHands<par_stamp_hands>(r, hand);
  }
}

}  // namespace

double stampShadowScale(double jumpHeight, double curJumpHeight) {
  // At 60 of 120 px the ratio is 0.5 and the factor 0.75; a jumpHeight of 0 skips the division.
  return jumpHeight > 0 ? lerp(0.5, 1, (jumpHeight - curJumpHeight) / jumpHeight) : 1;
}

double handShadowScale(double fallHeight, double curFallHeight) {
  // The ratio is not clamped: a glove's wind-up to 64.8 over a fallHeight of 60 gives -0.08, a
  // factor of 0.73.
  return fallHeight > 0 ? lerp(0.75, 1, (fallHeight - curFallHeight) / fallHeight) : 1;
}

void obj_drawShadow::draw() { drawStampShadows(runtime()); }
void obj_boss_drawShadow::draw() { drawStampShadows(runtime()); }

}  // namespace fw::game
