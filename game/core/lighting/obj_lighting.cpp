/*
 * Lays the outdoor light of the day over a room and runs its drifting motes. Each step turns the
 * game time into a tint and into halo and glow strengths, then switches the mote stream when a new
 * part of the day begins. The draw fills a room-sized surface with the tint, cuts the player's
 * halo out of it, adds the glows and puts the result over the room. The instance persists, so each
 * room start drops the old surface and readies the motes for the new room.
 */
#include "game/core/lighting/obj_lighting.hpp"

#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/light_passes.hpp"

namespace fw::game {

namespace {

constexpr std::array<std::string_view, 6> kMoteRooms{"room_neighborhood",   "room_businessRegion",
                                                     "room_businessRegion_cutScenes", "room_trainstation",
                                                     "room_trainstation_cutScenes",   "room_busstation_cutScenes"};

// The motes: specks of light fading in and out over five to seven seconds, drifting left and
// settling ever so slightly.
particles::ParticleType moteType() {
  // The alpha stops run 0, 0.5, 0, so a mote is at most half opaque, midway through its life.
  particles::ParticleType t;
  t.alphaStops = 3;
  t.alpha[0] = 0;
  t.alpha[1] = 0.5;
  t.alpha[2] = 0;
  t.colourStops = 3;
  t.colour[0] = c_white;
  t.colour[1] = c_yellow;
  t.colour[2] = c_grey;
  t.lifeMin = 300;
  t.lifeMax = 450;
  t.dirMin = t.dirMax = 180;
  t.dirWiggle = 5;
  t.orientMin = 0;
  t.orientMax = 359;
  t.speedMin = 0.01;
  t.speedMax = 0.05;
  t.gravity = 0.00005;
  t.gravityDir = 270;
  return t;
}

}  // namespace

obj_lighting::obj_lighting() { persistent = true; }

bool obj_lighting::isMoteRoom(std::string_view room) {
  for (std::string_view r : kMoteRooms)
    if (r == room) return true;
  return false;
}

void obj_lighting::create() {
  depth = kDepth;
  makeMotes();
  part_morning = part_daytime = part_dusk = part_evening = false;
  updateLight(coreGlobal.GameTime);
}

void obj_lighting::makeMotes() {
  if (motes_) return;
  // Drawing from the Effects stream keeps the motes from shifting the numbers that combat or the
  // dungeon floor get.
  motes_ = &runtime().addSystem<particles::ParticleSystem>(rng(Stream::Effects), kMotesDepth, true);
  moteType_ = motes_->addType(moteType());
  emitter_ = motes_->addEmitter();
}

void obj_lighting::cleanUp() {
  freeSurface(ambientLight_surface);
  // A system that has already ended is not removed again; its pointer is just dropped.
  if (motes_ && !motes_->ended()) runtime().removeSystem(*motes_);
  motes_ = nullptr;
}

// The wish is kept even when there is no live system to apply it to, and motesStreaming() answers
// that wish.
void obj_lighting::setStreaming(bool on) {
  streaming_ = on;
  if (motes_ && !motes_->ended()) motes_->stream(emitter_, moteType_, on ? 1 : 0);
}

bool obj_lighting::motesStreaming() const { return streaming_; }

void obj_lighting::updateLight(double t) {
  const Tint tint = outdoorTintAt(t, NightKeys{c_night1, c_night2, darkness_night1, darkness_night2});
  light_color = tint.colour;
  darkness = tint.darkness;
  darkness_aperture = haloStrengthAt(t, maxDarkness_aperture);
  darkness_point = lampGlowAt(t, maxDarkness_point);
}

// Each flag lets its window act once: the first step in Morning starts the stream, and later
// Morning steps leave it alone. So once the flag is set, a stream that roomStart stopped stays
// stopped for the rest of that window.
void obj_lighting::updateMotes(double t) {
  switch (dayWindowAt(t)) {
    case DayWindow::Morning:
      if (!part_morning) setStreaming(true), part_morning = true;
      break;
    case DayWindow::Daytime:
      if (!part_daytime) setStreaming(false), part_daytime = true;
      break;
    case DayWindow::Dusk:
      if (!part_dusk) setStreaming(true), part_dusk = true;
      break;
    case DayWindow::Evening:
      if (!part_evening) setStreaming(false), part_evening = true;
      break;
    case DayWindow::Night: break;
  }
}

void obj_lighting::followPlayer() {
  const std::string& room = runtime().roomName();
  if (room != "room_neighborhood" && room != "room_businessRegion") return;
  if (!motes_ || motes_->ended()) return;
  // The region is three views wide and high, centred on the player. With a 320 x 180 view it
  // reaches 480 pixels to each side and 270 up and down, so motes also appear beyond the view's
  // edges.
  const double hw = 1.5 * coreGlobal._cam_W, hh = 1.5 * coreGlobal._cam_H;
  bool done = false;
  eachTownPlayer(runtime(), [&](Instance& p, TownPlayer&) {
    if (done) return;
    done = true;
    motes_->setRegion(emitter_, p.x - hw, p.y - hh, p.x + hw, p.y + hh);
  });
}

void obj_lighting::step() {
  const double t = coreGlobal.GameTime;
  updateLight(t);
  updateMotes(t);
  followPlayer();
}

void obj_lighting::roomStart() {
  // The room's light surface is made at its first draw: a room where the day's light sleeps
  // (the night's dungeon, 3328 pixels a side) never holds one.
  freeSurface(ambientLight_surface);
  // makeMotes does nothing while motes_ is set, so an ended system must be forgotten first. Past
  // this block motes_ points to a system, which the code below relies on.
  if (!motes_ || motes_->ended()) {
    motes_ = nullptr;
    makeMotes();
  }
  if (!isMoteRoom(runtime().roomName())) {
    setStreaming(false);
    // Stopping the stream only ends new motes; those already drifting are removed here.
    motes_->clear();
    return;
  }
  const DayWindow w = dayWindowAt(coreGlobal.GameTime);
  // The flag for this window may already be set in updateMotes, so a stream stopped by a room
  // without motes has to be started again here.
  if (w == DayWindow::Morning || w == DayWindow::Dusk) setStreaming(true);
}

void obj_lighting::draw() {
  if (!surface_exists(ambientLight_surface)) {
    // Not made yet in this room, or lost with the device: made now (a room too large for
    // one stays unlit).
    ambientLight_surface = makeRoomSurface(runtime());
    if (!surface_exists(ambientLight_surface)) return;
  }
  surface_set_target(ambientLight_surface);
  // darkness is the opacity of the whole sheet: at 0 the tint leaves the room as it is.
  draw_clear_alpha(light_color, darkness);
  bool halo = false;
  eachTownPlayer(runtime(), [&](Instance&, TownPlayer& p) {
    if (halo) return;
    halo = true;
    const double dx = p.drawnX(), dy = p.drawnY();
    // The halo's scale swings between 0.95 and 1.05.
    const double pulse = 1 + 0.05 * std::sin(runtime().current_time() / 500);
    // Cut before the glows are drawn: a cut multiplies the opacity already there, so it would dim
    // a glow close to the player.
    drawHalo(dx, dy - 8, pulse, darkness_aperture);
  });
  runtime().with(par_lightingEntity::objectIndex(), [&](Instance& in) {
    if (in.isA(obj_lighting_project::objectIndex())) return;  // daylight patches are indoor light
    const auto& e = static_cast<par_lightingEntity&>(in);
    drawGlow(e.sprite, e.x, e.y, e.light_color, darkness_point);
  });
  // The surface must stop being the target before it is drawn, or it would be drawn onto itself.
  surface_reset_target();
  draw_surface(ambientLight_surface, 0, 0);
}

}  // namespace fw::game
