/*
 * Turns elapsed runtime milliseconds into bar and beat user events. A spawner passes the tempo,
 * bar length and activator name as values that create reads; create makes the activator, and step
 * compares the elapsed time with a running due time and sends event 0 or 1. The beat-fishing
 * activator turns those events into calls on the first obj_beatFishing it finds. The metronome
 * owns its activator and destroys it in cleanUp.
 */
#include "game/minigames/metronome/oMetronome.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/minigames/fishing/obj_beatFishing.hpp"

namespace fw::game {

namespace {

double clockMs(const Runtime& r) { return r.current_time(); }

// Clock readings are sums of frame lengths: a due time met exactly must not miss by a
// rounding error and slip a frame.
constexpr double kSlackMs = 1e-6;

// A click once, at priority 10, not looped.
void playClick(int sound) {
  audio::Mixer* m = mixer();
  if (m && sound >= 0) m->play(sound, audio::PlayParams{.priority = 10});
}

}  // namespace

void oMetronome::create() {
  // Guards the division below: zero gives no finite beat length, and a negative tempo would make a
  // tick due on every step.
  if (bpm <= 0) {
    log::debugf("{}: a tempo of {} beats a minute; 60 is used", object_name(), bpm);
    bpm = 60;
  }
  if (time_signature < 1) time_signature = 1;
  bpm_ms = 60000 / bpm;
  bpm_ms_current = bpm_ms;
  if (sounding()) click(true);
  // The creation announces the first beat of the first bar, so the next tick is beat 2, or
  // another bar when a bar holds one beat.
  beat = time_signature >= 2 ? 2 : 1;
  timer_start = clockMs(runtime());
  timer = 0;
  const int kind = objects().find(activator_name);
  if (kind < 0) {
    log::debugf("{}: no activator object {}; the beats go nowhere", object_name(), activator_name);
    return;
  }
  activator = runtime().instance_create_depth(x, y, depth, kind);
  send(0);
}

void oMetronome::step() {
  Runtime& r = runtime();
  timer = clockMs(r) - timer_start;
  // At 120 beats a minute the first due time is 500. With 16 ms frames a timer of 512 gives 496
  // and waits, while 528 gives 512 and ticks.
  if (timer - r.frameMicros() / 1000 + kSlackMs < bpm_ms_current) return;
  const bool bar = beat == 1;
  if (sounding()) click(bar);
  send(bar ? 0 : 1);
  bpm_ms_current += bpm_ms;
  // With a time_signature of 4 the beat runs 2, 3, 4, 1 after create, so every fourth tick is a
  // bar.
  beat = beat >= time_signature ? 1 : beat + 1;
}

void oMetronome::cleanUp() {
  if (activator != kNoInstance) runtime().destroy(activator);
  activator = kNoInstance;
}

void oMetronome::click(bool bar) const {
  playClick(bar ? keptSound<"sndMetronomeHigh">() : keptSound<"sndMetronomeLow">());
}

void oMetronome::send(int event) {
  // The activator is looked up by id on each send, so a beat is dropped quietly when there is
  // none.
  if (Instance* a = runtime().find(activator)) a->userEvent(event);
}

void oMetronomeActivator::userEvent(int n) {
  obj_beatFishing* game = runtime().first<obj_beatFishing>();
  if (!game) return;
  if (n == 0) game->bar_event();
  if (n == 1) game->beat_event();
}

namespace {

// The placeholder lives only for this call: its id goes into the new metronome's values and is
// compared with original_id afterwards. A failed creation or a mismatch gives nullptr.
oMetronome* spawn(const Instance& caller, int kind, double bpm, int time_signature, std::string_view activator_name) {
  Runtime& r = caller.runtime();
  const InstanceId empty = r.instance_create_depth(caller.x, caller.y, caller.depth, oEmpty::objectIndex());
  Record values;
  values.set("bpm", Value(bpm));
  values.set("time_signature", Value(static_cast<double>(time_signature)));
  values.set("activator_name", Value(std::string(activator_name)));
  values.set("original_id", Value(empty.real()));
  // The values go in with the creation call because create uses the tempo and the activator name
  // at once; set afterwards, they would come too late for it.
  const InstanceId made = r.instance_create_depth(caller.x, caller.y, caller.depth, kind, &values);
  r.destroy(empty);
  auto* m = r.get<oMetronome>(made);
  return m && m->original_id == empty ? m : nullptr;
}

}  // namespace

oMetronome* start_metronome(const Instance& caller, double bpm, int time_signature, std::string_view activator_name) {
  return spawn(caller, oMetronome::objectIndex(), bpm, time_signature, activator_name);
}

void start_metronome_fast(const Instance& caller, double bpm, int time_signature, std::string_view activator_name) {
  spawn(caller, oMetronome::objectIndex(), bpm, time_signature, activator_name);
}

oMetronome* start_metronome_mute(const Instance& caller, double bpm, int time_signature,
                                 std::string_view activator_name) {
  return spawn(caller, oMetronomeMute::objectIndex(), bpm, time_signature, activator_name);
}

void start_metronome_mute_fast(const Instance& caller, double bpm, int time_signature,
                               std::string_view activator_name) {
  spawn(caller, oMetronomeMute::objectIndex(), bpm, time_signature, activator_name);
}

void registerMetronomeObjects() {
  ObjectRegistry& o = objects();
  o.add<oEmpty>();
  o.add<oMetronome>();
  o.add<oMetronomeMute>();
  o.add<oMetronomeActivator>();
}

}  // namespace fw::game
