/*
 * Plays sprite animations on small instances by moving image_index by hand. A creator makes the
 * instance, then fills in its sprite, angle and, for the interface ones, scales. From there each
 * step asks animationFrameStep how far to move and passes the result to the one-shot or the loop
 * helper, while the buff marker keeps a counter of its own. Pausing and speed come from
 * coreGlobal, which the steps read afresh.
 */
#include "game/core/fx/obj_animationEffect.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {

constexpr double kStepsPerSecond = 60;

// The player steps the frame itself.
void startPlayer(Instance& in) {
  in.image_speed = 0;
  in.image_index = 0;
}

void drawOnInterface(const Instance& in, double xscale, double yscale) {
  if (in.sprite_index < 0) return;
  // The scales are passed in because the interface draws larger than the instance's own
  // image_xscale and image_yscale say.
  draw_sprite_ext(in.sprite_index, in.image_index, in.x, in.y, xscale, yscale, in.image_angle, in.image_blend,
                  in.image_alpha);
}

// Advances a one-shot by `frames`; past the last frame it ends.
void playOnce(Instance& in, double frames) {
  in.image_index += frames;
  // Frames count from 0, so a 6-frame sprite ends when the index reaches 6 and frame 5 still gets
  // its full time. A count of 0 ends the instance on its first unpaused step.
  if (in.image_index >= animationFrameCount(in)) in.instance_destroy();
}

// Advances a loop by `frames`; past the last frame it starts again at exactly 0.
void playLoop(Instance& in, double frames) {
  in.image_index += frames;
  // The overshoot is dropped: 5.9 + 0.3 in a 6-frame loop gives 0, not 0.2.
  if (in.image_index >= animationFrameCount(in)) in.image_index = 0;
}

template <typename T>
T* make(double x, double y, double depth, int sprite, double angle) {
  Runtime* rt = Runtime::currentPtr();
  if (!rt) return nullptr;
  T* e = rt->get<T>(rt->instance_create_depth(x, y, depth, T::objectIndex()));
  if (!e) return nullptr;
  // Must be set before the instance's first step: without a sprite the frame count is 0 and a
  // one-shot would destroy itself at once.
  e->sprite_index = sprite;
  e->image_angle = angle;
  return e;
}

}  // namespace

double animationFrameStep(const Instance& effect) {
  if (coreGlobal.gamePause) return 0;
  const SpriteMeta* m = assets().sprite(effect.sprite_index);
  if (!m) return 0;
  // A sprite at 15 frames per second moves 15 / 60 = 0.25 frames a step at factor 1, and 0.5 at
  // factor 2.
  return m->fps / kStepsPerSecond * coreGlobal.Delta_time;
}

int animationFrameCount(const Instance& effect) {
  const SpriteMeta* m = assets().sprite(effect.sprite_index);
  return m ? m->frames : 0;
}

// --- world one-shot and loop ---------------------------------------------------------------

void obj_animationEffect::create() {
  acceleration = 1;
  startPlayer(*this);
}

void obj_animationEffect::step() {
  // The frame step is already 0 while paused, but playOnce would still destroy an instance whose
  // frame count is 0, so the pause has to return before it.
  if (coreGlobal.gamePause) return;
  playOnce(*this, animationFrameStep(*this) * acceleration);
}

void obj_animationEffect_sustain::create() {
  acceleration = 1;
  startPlayer(*this);
}

void obj_animationEffect_sustain::step() {
  if (coreGlobal.gamePause) return;
  // The factor applies on top of the frame time: an acceleration of 1.5 turns a step of 0.25
  // frames into 0.375.
  playLoop(*this, animationFrameStep(*this) * acceleration);
}

// --- interface one-shot and loop -------------------------------------------------------------

void obj_animationEffect_gui::create() { startPlayer(*this); }

void obj_animationEffect_gui::step() {
  if (coreGlobal.gamePause) return;
  playOnce(*this, animationFrameStep(*this));
}

// The fourfold scale is worked out at each draw and not stored, so image_xscale keeps the value
// the creator set.
void obj_animationEffect_gui::drawGui() { drawOnInterface(*this, guiXScale(), guiYScale()); }

void obj_animationEffect_sustain_gui::create() { startPlayer(*this); }

void obj_animationEffect_sustain_gui::step() {
  if (coreGlobal.gamePause) return;
  playLoop(*this, animationFrameStep(*this));
}

void obj_animationEffect_sustain_gui::drawGui() { drawOnInterface(*this, guiXScale(), guiYScale()); }

// --- buff marker ------------------------------------------------------------------------------

void obj_animationEffect_buff::create() {
  localImage = 0;
  startPlayer(*this);
}

// Counts up to the last frame and holds it. The shown frame never passes the last one, so a
// large frame-time factor cannot wrap the drawing back to the first frame.
void obj_animationEffect_buff::step() {
  if (coreGlobal.gamePause) return;
  const int last = animationFrameCount(*this) - 1;
  // A one-frame sprite gives last = 0 and a missing one -1; both return here and leave image_index
  // alone.
  if (localImage >= last) return;
  localImage += animationFrameStep(*this);
  // With 6 frames last is 5: from 4.8 a step of 0.5 brings localImage to 5.3, and the shown frame
  // is held at 5. The next step returns early.
  image_index = localImage < last ? localImage : last;
}

// --- anti-silhouette --------------------------------------------------------------------------

void obj_animationEffect_antiSilhouette::create() { startPlayer(*this); }

void obj_animationEffect_antiSilhouette::step() {
  if (coreGlobal.gamePause) return;
  // Time passes whether or not a pass draws the effect, so one that stays unseen still ends.
  playOnce(*this, animationFrameStep(*this));
}

// --- creators ----------------------------------------------------------------------------------

obj_animationEffect* animation_creat(int sprite, double x, double y, double depth, double angle) {
  return make<obj_animationEffect>(x, y, depth, sprite, angle);
}

obj_animationEffect_sustain* animation_sustain_creat(int sprite, double x, double y, double depth, double angle) {
  return make<obj_animationEffect_sustain>(x, y, depth, sprite, angle);
}

obj_animationEffect_gui* animation_creat_gui(int sprite, double x, double y, double depth, double xscale,
                                             double yscale, double angle) {
  auto* e = make<obj_animationEffect_gui>(x, y, depth, sprite, angle);
  // make answers nullptr when there is no runtime or no instance came of it, and that null goes on
  // to the caller.
  if (e) {
    e->image_xscale = xscale;
    e->image_yscale = yscale;
  }
  return e;
}

obj_animationEffect_sustain_gui* animation_sustain_creat_gui(int sprite, double x, double y, double depth,
                                                             double xscale, double yscale, double angle) {
  auto* e = make<obj_animationEffect_sustain_gui>(x, y, depth, sprite, angle);
  if (e) {
    e->image_xscale = xscale;
    e->image_yscale = yscale;
  }
  return e;
}

obj_animationEffect_antiSilhouette* animation_antiSilhouette_creat(int sprite, double x, double y, double angle) {
  return make<obj_animationEffect_antiSilhouette>(x, y, 0, sprite, angle);
}

void registerAnimationEffectObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_animationEffect>();
  o.add<obj_animationEffect_sustain>();
  o.add<obj_animationEffect_gui>();
  o.add<obj_animationEffect_sustain_gui>();
  o.add<obj_animationEffect_buff>();
  o.add<obj_animationEffect_antiSilhouette>();
}

}  // namespace fw::game
