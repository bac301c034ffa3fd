/*
 * Runs the fishing rhythm game from the lottery to the player reeling in. create derives all
 * geometry and speeds from the chart, then starts the metronome, whose bar and beat events spawn
 * notes at the right end. step times the song and the ending and passes each verb to judge, which
 * destroys the notes it accepts; their destroyEvent calls back into add_score. The wave's phase,
 * deviation, is shared by spawning and drawing and advances in draw at the notes' own speed, so
 * notes stay on the curve without changing height.
 */
#include "game/minigames/fishing/obj_beatFishing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/globals.hpp"
#include "game/minigames/fishing/obj_beatButton.hpp"
#include "game/minigames/metronome/oMetronome.hpp"
#include "game/minigames/minigames_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/input/touch_layouts.hpp"

namespace fw::game {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr Colour kTrailTint = 128 | (128 << 8) | (128 << 16);  // grey (128, 128, 128)
constexpr Colour kTrackColour = 0xE8F4FF;                        // a pale cream-white (BGR)
// The four beat verbs in the order they are judged, with their directions.
constexpr std::pair<const char*, int> kVerbs[4] = {{"Up_beat", 1}, {"Down_beat", 2}, {"Left_beat", 3}, {"Right_beat", 4}};

}  // namespace

// --- start -----------------------------------------------------------------------------------

void obj_beatFishing::create() {
  Runtime& r = runtime();
  obj_player* player = r.first<obj_player>();
  if (!player) {
    log::debugf("obj_beatFishing: no town player to fish for");
    failed_ = true;
    return;
  }
  // An empty name, for water without fish, falls through to an empty entry and fails below without
  // a second debug line.
  fishName = lotteryFish(player->waters);
  const Value entry = minigamesGlobal.FishLibrary.isRecord() && !fishName.empty()
                          ? minigamesGlobal.FishLibrary.rec().get(fishName)
                          : Value();
  if (!entry.isArray() || entry.arr().size() < 2) {
    if (!fishName.empty()) log::debugf("obj_beatFishing: the fish library has no fish {}", fishName);
    // A failed game stays until its first step. Its destroyEvent then still moves the player on to
    // fishing_lifting, so the player is not left waiting.
    failed_ = true;
    return;
  }
  fishSprite = entry.arr()[0].isNumber() ? entry.arr()[0].real() : -4;
  chart_ = readChart(entry.arr()[1], fishName);
  if (!chart_) {
    failed_ = true;
    return;
  }
  fishBpm = chart_->bpm;
  fishMeter = chart_->meter;

  // The track: centred between the float and the player, 40 pixels above the player.
  Length = displayLen + 2 * extend;
  // With the float at x 200 and the player at 100, the middle is 150, so the track runs from 85 to
  // 215 and the check line stands at 115.
  startX = (player->floatX + player->x) / 2 - Length / 2;
  startY = player->y - 40;
  amplitude = chart_->amplitude;
  frequency = chart_->frequency;
  T = chart_->period;
  // For the shipped chart the wavelength is 130 / 2 = 65 pixels, and one wavelength per period
  // gives lSpd = 65 / 125.64, about 0.517 pixels per frame unit.
  wavelength = Length / frequency;
  aSpd = kTau / T;
  lSpd = wavelength * aSpd / kTau;
  // The check point starts on a crest.
  deviation = std::numbers::pi / 2 - kTau * frequency * (extend + deltaX) / Length;
  checkLineX = startX + extend + deltaX;
  checkLineY = startY;
  lineHei = amplitude + 10;
  checkPointX = checkLineX;
  checkPointY = checkLineY;
  checkPointYCur = waveY(checkLineX);
  cpRadius = 5;
  creatX = startX + Length;
  creatYCur = waveY(creatX);

  // The metronome's first bar spawns at once, so the chart, the spawn point, lSpd and these
  // counters must be set before it starts. The first bar_event turns bar 0 into bar 1.
  bar = 0;
  beat = -1;
  if (oMetronome* m = start_metronome_mute(*this, fishBpm, chart_->meter, "oMetronomeActivator"))
    metronome = m->id();

  // The distance is creatX - checkLineX, 100 pixels here, which takes about 193.3 frame units at
  // 0.517.
  delayTime = (displayLen + extend - deltaX) / lSpd;
  delayTimer = 0;
  scale = scaleM;
  alpha = alphaM;
  effecfTime = effecfTimeM;
  isEffect = false;
  fullScore = chart_->fullScore;
  Score = 0;

  if (audio::Mixer* m = mixer()) m->setGroupGain(audio::Group::Music, 0);
  virtualButton_create_fishing();
}

// The sine is subtracted because y grows downwards, so a crest lies above startY. At the start the
// check line's phase is pi / 2, which gives startY - 12 for an amplitude of 12.
double obj_beatFishing::waveY(double px) const {
  return startY - std::sin(frequency * kTau * (px - startX) / Length + deviation) * amplitude;
}

// --- the chart ---------------------------------------------------------------------------------

void obj_beatFishing::bar_event() {
  bar += 1;
  beat = 0;
  readBeat();
}

void obj_beatFishing::beat_event() {
  beat += 1;
  readBeat();
}

void obj_beatFishing::readBeat() {
  if (!chart_) return;
  if (const int code = chart_->code(static_cast<int>(bar), static_cast<int>(beat)); code != 0) beatButton_creat(code);
}

obj_beatButton* obj_beatFishing::beatButton_creat(int code) {
  const NoteKind kind = noteKind(code);
  // Codes between the ranges, such as 5 or 10, also end here.
  if (kind == NoteKind::none) return nullptr;
  Runtime& r = runtime();
  auto* note = r.get<obj_beatButton>(r.instance_create_depth(creatX, creatYCur, depth - 1, obj_beatButton::objectIndex()));
  if (!note) return nullptr;
  note->sprite_index = beatButtonSprite(noteDirection(code));
  note->image_xscale = note->image_yscale = obj_beatButton::kScale;
  note->buttonType = code;
  note->spd = lSpd;
  if (kind == NoteKind::holdStart) note->keep = true;
  if (kind == NoteKind::holdEnd) {
    note->endKeep = true;
    // Leftwards from the spawn point to the first place where the nearest note is a trail of
    // this direction: the one laid in the last frame. The probe stops at the track's left
    // end, and a hold end with no trail to find stays unlinked.
    const int trail = code + 5;
    for (double px = creatX; px >= startX; px -= 1) {
      obj_beatButton* nearest = nullptr;
      double best = std::numeric_limits<double>::infinity();
      r.each<obj_beatButton>([&](obj_beatButton& n) {
        if (&n == note) return;
        const double d = std::hypot(n.x - px, n.y - creatYCur);
        if (d < best) {
          best = d;
          nearest = &n;
        }
      });
      if (!nearest) break;
      if (nearest->buttonType == trail) {
        note->par = nearest->par;
        break;
      }
    }
  }
  return note;
}

void obj_beatFishing::layTrail(const obj_beatButton& holdStart) {
  Runtime& r = runtime();
  auto* t = r.get<obj_beatButton>(
      r.instance_create_depth(creatX, creatYCur, holdStart.depth + 1, obj_beatButton::objectIndex()));
  if (!t) return;
  t->sprite_index = holdStart.sprite_index;
  t->image_xscale = t->image_yscale = obj_beatButton::kScale;
  t->image_blend = kTrailTint;
  // Hold start 9 lays trails of code 19, keeping the direction. Each is spawned at the wave's
  // present height, so the row of trails follows the curve.
  t->buttonType = holdStart.buttonType + 10;
  t->spd = lSpd;
  t->par = holdStart.id();
}

// --- scoring -----------------------------------------------------------------------------------

double obj_beatFishing::distancePoints(double d) {
  // The bounds are inclusive: 1 pixel gives 14, 1.5 gives 12, 5 gives 10 and 5.5 nothing. d must
  // be an absolute distance, since a negative one would count as a perfect hit.
  if (d <= 1) return 14;
  if (d <= 3) return 12;
  if (d <= 5) return 10;
  return 0;
}

void obj_beatFishing::add_score(const obj_beatButton& note) {
  const double points = distancePoints(std::abs(note.x - checkLineX));
  // The built-in chart has 15 taps, 5 hold starts and 5 hold ends, so a perfect run is 20 x 14 + 5
  // x 28 = 420, its full score.
  switch (note.kind()) {
    case NoteKind::holdEnd: Score += 2 * points; break;
    case NoteKind::trail: break;
    default: Score += points; break;
  }
}

void obj_beatFishing::check_effect() {
  // Everything is reset even during a pulse, so quick presses restart it instead of adding up.
  isEffect = true;
  scale = scaleM;
  alpha = alphaM;
  effecfTime = effecfTimeM;
}

std::vector<obj_beatButton*> obj_beatFishing::notesOnLine() const {
  // The band reaches amplitude + 10 to either side of startY, 22 pixels here, so it covers the
  // wave at every phase.
  const double top = checkLineY - lineHei, bottom = checkLineY + lineHei;
  std::vector<std::pair<double, obj_beatButton*>> found;
  runtime().each<obj_beatButton>([&](obj_beatButton& n) {
    const auto box = collision::instanceBox(n);
    if (!box || box->left > checkLineX || box->right < checkLineX || box->top > bottom || box->bottom < top) return;
    found.emplace_back(std::hypot(n.x - checkLineX, n.y - top), &n);
  });
  // The stable sort keeps notes at equal distances in the order they were visited, so judge's
  // choice between them does not depend on the sort.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<obj_beatButton*> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

// --- step ----------------------------------------------------------------------------------------

void obj_beatFishing::step() {
  Runtime& r = runtime();
  if (failed_) {
    r.destroy(id());
    return;
  }
  const double f = coreGlobal.Delta_time;
  creatYCur = waveY(creatX);
  checkPointYCur = waveY(checkLineX);
  // The song starts as the first bar's first note reaches the line.
  if (!isMusic) {
    delayTimer += f;
    if (delayTimer >= delayTime) {
      if (audio::Mixer* m = mixer(); m && chart_->song >= 0) m->play(chart_->song, audio::PlayParams{.priority = 0});
      isMusic = true;
      // The run-out below counts on the same timer, so it has to start again from 0.
      delayTimer = 0;
    }
  }
  // The run-out after the bar event past the last bar.
  if (bar >= static_cast<double>(chart_->elements())) {
    delayTimer += f;
    if (delayTimer >= 2 * delayTime) {
      r.destroy(id());
      return;
    }
  }
  const input::Verbs* v = input::Verbs::currentPtr();
  // Only judging needs the verbs; the song and the ending above go on without them.
  if (!v) return;
  for (const auto& [verb, dir] : kVerbs)
    if (v->pressed(verb)) judge(dir, true, false, false);
  for (const auto& [verb, dir] : kVerbs)
    if (v->released(verb)) judge(dir, false, true, false);
  for (const auto& [verb, dir] : kVerbs)
    if (v->held(verb)) judge(dir, false, false, true);
}

void obj_beatFishing::judge(int direction, bool pressed, bool released, bool held) {
  Runtime& r = runtime();
  if (pressed) check_effect();
  // The list is gathered anew on each call, so no pointer is kept across a destroy made by an
  // earlier verb.
  const std::vector<obj_beatButton*> notes = notesOnLine();
  if (pressed) {
    // One note a press: the first of this direction from the line's top.
    for (obj_beatButton* n : notes)
      if (noteDirection(n->buttonType) == direction &&
          (n->kind() == NoteKind::tap || n->kind() == NoteKind::holdStart)) {
        // Destroying a hold start ends its trail laying and scores it as a tap, but leaves the
        // trails already laid to be eaten while the verb is held.
        r.destroy(n->id());
        return;
      }
  } else if (released) {
    // Releases search from the far end of the list, so the hold end farthest from the line's top
    // goes first. Its destroyEvent takes the remaining trails of its hold.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
      if ((*it)->kind() == NoteKind::holdEnd && noteDirection((*it)->buttonType) == direction) {
        r.destroy((*it)->id());
        return;
      }
  } else if (held) {
    // A trail may touch the line with its box before its centre arrives; it is eaten only once its
    // centre is on the line or left of it.
    std::vector<InstanceId> eaten;
    for (obj_beatButton* n : notes)
      if (n->kind() == NoteKind::trail && noteDirection(n->buttonType) == direction && n->x <= checkLineX)
        eaten.push_back(n->id());
    for (InstanceId id : eaten)
      if (r.exists(id)) r.destroy(id);
  }
}

// --- draw ----------------------------------------------------------------------------------------

void obj_beatFishing::draw() {
  if (failed_) return;
  const double f = coreGlobal.Delta_time;
  const int point = keptSprite<"spr_checkPoint">();
  draw_sprite_ext(point, 0, checkPointX, checkPointYCur, 0.1, 0.1, 0, c_white, 1);
  draw_set_colour(kTrackColour);
  // The check line stops at the check point's ring.
  draw_line(checkLineX - 1, checkLineY - lineHei - 1, checkLineX - 1, checkPointYCur - cpRadius - 1);
  draw_line(checkLineX - 1, checkLineY + lineHei - 1, checkLineX - 1, checkPointYCur + cpRadius - 1);
  // The wave, open where it passes through the ring.
  const int pieces = static_cast<int>(segment);
  auto inRing = [&](double px, double py) { return std::hypot(px - checkPointX, py - checkPointYCur) <= cpRadius; };
  double px = startX, py = waveY(px);
  // With 120 segments this draws up to 119 pieces, the last ending at 119 x 130 / 120, about 128.9
  // pixels from startX. A piece is left out only when both its ends lie in the ring.
  for (int i = 1; i < pieces; ++i) {
    const double nx = startX + i * Length / segment, ny = waveY(nx);
    if (i == 1 || !(inRing(px, py) && inRing(nx, ny))) draw_line(px - 1, py - 1, nx - 1, ny - 1);
    px = nx;
    py = ny;
  }
  // The draw colour is shared state, so it goes back to white for whatever is drawn next.
  draw_set_colour(c_white);
  if (isEffect) {
    draw_sprite_ext(point, 0, checkPointX, checkPointYCur, scale, scale, 0, c_white, alpha);
    // At one frame unit per draw the pulse shows five times, its scale going from 0.1 to 0.18 and
    // its alpha from 1 to 0.2.
    effecfTime -= f;
    if (effecfTime <= 0) {
      isEffect = false;
      scale = scaleM;
      alpha = alphaM;
      effecfTime = effecfTimeM;
    } else {
      scale += scaleSpd * f;
      alpha -= alphaSpd * f;
    }
  }
  // This shifts the wave left by lSpd pixels per frame unit, a full turn every T. A frame without
  // a draw would leave the wave behind the notes.
  deviation += aSpd * f;
}

// --- end -----------------------------------------------------------------------------------------

void obj_beatFishing::restoreSoundAndTouch() {
  if (restored_) return;
  restored_ = true;
  if (metronome != kNoInstance && runtime().exists(metronome)) runtime().destroy(metronome);
  metronome = kNoInstance;
  bgm_restore_music_volume();
  virtualButton_create();
}

void obj_beatFishing::destroyEvent() {
  Runtime& r = runtime();
  if (r.exists(metronome)) r.destroy(metronome);
  metronome = kNoInstance;
  bgm_restore_music_volume();
  obj_player* player = r.first<obj_player>();
  if (player) {
    // The failed_ test matters: a game that failed in create has Score and fullScore both 0, which
    // would pass as a catch. With a full score of 420 the catch needs 210.
    if (!failed_ && Score >= fullScore * 0.5) player->fishSprite = fishSprite;
    player->setState(obj_player::State::fishing_lifting);
  }
  virtualButton_create();
  // Marks the restoring as done, so a cleanUp after this does not repeat it.
  restored_ = true;
}

void obj_beatFishing::cleanUp() {
  // A room that ends with the game running: the music and the walking layout come back.
  restoreSoundAndTouch();
}

}  // namespace fw::game
