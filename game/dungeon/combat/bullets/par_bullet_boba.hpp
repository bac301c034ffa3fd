#pragma once
// par_bullet_boba: the pearls that fly straight and rebound off walls and enemies a limited
// number of times (boba, big boba, bobo, sago, popping boba).
//
//   flight step      (not while paused) the drawn sprite turns to the heading, the bullet
//                    moves by its velocity x the frame factor, ends past its range, then
//                    meets the walls
//   contacts         the edges of its box that touch (walls: three tile points per edge or
//                    the solid piece on the edge line with Collider set; an enemy: its exact
//                    shape):
//                      none                  nothing
//                      no rebound left       hit effect, the bullet ends
//                      A all four / B one    steps back along its path while they still
//                        opposite pair       touch; free then: a full reversal
//                      C any other set       the side rules at once
//                    side rules: a side counts when its opposite does not touch; a counted
//                    side reverses its axis, squashes the sprite and pushes the bullet out
//                    pixel by pixel (against walls at most 16: more ends it silently);
//                    a rebound plays the hit effect and the rebound sound and counts one
//   squash springs   the drawn sprite's scales spring back to 1; the box keeps its launch
//                    orientation
//   drawing          outlined in white (the freeze bonus: a pulsing blue)
//   freeze trail     a particle stream behind the bullet, only with the freeze bonus
#include <cstdint>
#include <optional>

#include "engine/collision/geometry.hpp"

#include "game/core/fx/sprite_effect.hpp"
#include "game/dungeon/combat/bullets/par_bullet.hpp"

namespace fw::particles {
class ParticleSystem;
}

namespace fw::game {

class par_bullet_boba : public par_bullet {
  FW_OBJECT(par_bullet_boba, par_bullet)
 public:
  par_bullet_boba();

  FW_FIELD(double, reboundTimes, 0);
  FW_FIELD(double, xScale, 0.4);  // the squash pair of a rebound
  FW_FIELD(double, yScale, 1.5);
  FW_FIELD(double, bounce, 0.1);        // damping of the squash springs
  FW_FIELD(double, oscillations, 1);    // per second
  FW_FIELD(double, rateOutline, 0);     // the freeze outline's pulse
  FW_FIELD(double, spdOutline, 0.003);  // per millisecond
  Sprite_Effect sprite;

  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void cleanUp() override;
  void contact_event(Instance& victim) override;
  FireRoutine fireRoutine() const override { return FireRoutine::HoldToFire; }

  // Edges of the box, as bits.
  enum Edge : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };
  // The wall contact on the present position (what the flight step runs).
  void wallContact();

 protected:
  // The outline's thickness, resolution and roundness (the plain boba's is thicker).
  virtual double outlineThickness() const { return 1; }
  virtual double outlineResolution() const { return 1; }
  virtual double outlineRoundness() const { return 0; }
  // The freeze trail's particles: life, size at birth and its change, rate a step.
  struct Trail {
    double lifeMin, lifeMax, sizeMin, sizeMax, sizeIncr, rate;
  };
  virtual Trail freezeTrail(double bulletSize) const;

 private:
  // `here`: the bullet's box where it stands now (ownBox()).
  template <typename Probe>
  void contact(Probe& probe, bool walls, double effectDepth, const std::optional<collision::Box>& here);
  void squash(double a, double b);
  void reboundDone();
  void buildTrail();
  void placeTrail();

  // The collision box at the present position (see ownBox in the source).
  std::optional<collision::Box> ownBox();
  bool boxKnown_ = false;
  double boxAngle_ = 0, boxXs_ = 1, boxYs_ = 1;
  int boxMask_ = -1;
  std::optional<collision::Box> boxRel_;

  particles::ParticleSystem* trail_ = nullptr;
  int trailEmitter_ = -1, trailType_ = -1;
};

// The sprite drawn through the outline shader with a spring record's shift, scales (times
// the caller's image scales), angle, colour and alpha.
void draw_sprite_effect_outline_ext(const Instance& self, int sprite, double subimage, double x, double y,
                                    const Sprite_Effect& effect, double thickness = 1, int outlineColour = 0,
                                    double outlineAlpha = 1, double tolerance = 0, double resolution = 1,
                                    double roundness = 1, bool useUvs = true);

}  // namespace fw::game
