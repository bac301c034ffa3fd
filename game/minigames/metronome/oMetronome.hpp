#pragma once
// A beat clock on real time: it tells its activator, through user events, when each bar
// begins (event 0) and when each further beat of the bar falls (event 1).
//
//   create   bpm_ms = 60000 / bpm; the sounding kind clicks high; beat = 2; the clock's
//            start; the activator of kind activator_name made and sent its first bar at once
//   step     timer = clock - start; a tick is due once timer minus the frame just ended is at
//            least bpm_ms_current. A tick sends a bar (beat 1) or a beat (the sounding kind
//            clicks high or low first), moves bpm_ms_current on by bpm_ms and the beat on,
//            wrapping after time_signature. One tick a step at most: after a long frame the
//            missed ticks follow one a step, on the grid of whole bpm_ms from the start.
//   destroy  the activator goes with it
//
// The clock is the runtime's current_time (milliseconds; frame-derived under --fixed-step,
// so scripted runs repeat) and the frame's length its frameMicros. A bar of one beat sends a
// bar on every tick.
//
// Spawners: the values are in place before the metronome's create runs. An oEmpty stand-in
// is made first and its id kept in original_id, as the returning spawners find the
// metronome by it.
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

// The placeholder a spawner makes before the metronome.
class oEmpty : public Instance {
  FW_OBJECT(oEmpty, Instance)
};

class oMetronome : public Instance {
  FW_OBJECT(oMetronome, Instance)
 public:
  void create() override;
  void step() override;
  void cleanUp() override;

  FW_FIELD(double, bpm, 120);
  FW_FIELD(double, time_signature, 4);
  FW_FIELD(std::string, activator_name, "");
  FW_FIELD(double, bpm_ms, 500);          // one beat, milliseconds
  FW_FIELD(double, bpm_ms_current, 500);  // the next tick's due time since the start
  FW_FIELD(double, beat, 2);              // the next tick's place in the bar, 1..time_signature
  FW_FIELD(double, timer_start, 0);
  FW_FIELD(double, timer, 0);
  FW_FIELD(InstanceId, activator, kNoInstance);
  FW_FIELD(InstanceId, original_id, kNoInstance);

 protected:
  virtual bool sounding() const { return true; }

 private:
  void click(bool bar) const;
  void send(int event);
};

// The silent kind (beat fishing's).
class oMetronomeMute : public oMetronome {
  FW_OBJECT(oMetronomeMute, oMetronome)
 protected:
  bool sounding() const override { return false; }
};

// Beat fishing's activator: a bar calls bar_event, a beat beat_event of the running game.
class oMetronomeActivator : public Instance {
  FW_OBJECT(oMetronomeActivator, Instance)
 public:
  void userEvent(int n) override;
};

// Made at the caller's position and depth. The returning kinds answer the new metronome
// (nullptr when none was made); the _fast kinds answer nothing.
oMetronome* start_metronome(const Instance& caller, double bpm, int time_signature, std::string_view activator_name);
void start_metronome_fast(const Instance& caller, double bpm, int time_signature, std::string_view activator_name);
oMetronome* start_metronome_mute(const Instance& caller, double bpm, int time_signature,
                                 std::string_view activator_name);
void start_metronome_mute_fast(const Instance& caller, double bpm, int time_signature,
                               std::string_view activator_name);

void registerMetronomeObjects();

}  // namespace fw::game
