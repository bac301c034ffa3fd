#pragma once
// obj_beatFishing: the rhythm game that decides whether a bite becomes a catch.
//
// A sine track of 130 pixels is laid 40 pixels above the player, centred between the player
// and the float. Notes spawn at its right end on the silent metronome's bar and beat events
// and ride left at lSpd = Length / (frequency x T) to the check line 30 pixels from the left
// end; the song starts as the first note reaches the line (delayTime frame units after the
// start). The four beat verbs press, release and hold notes there; every note removed is
// scored by its distance from the line (14, 12, 10 within 1, 3, 5 pixels, else 0; twice for
// a hold end, nothing for a trail). 2 x delayTime after the bar event past the chart's last
// bar the game ends: at half the chart's full score or more the player's fishSprite becomes
// the fish's, and the player reels in (fishing_lifting).
//
//   create      the fish by lottery on the player's water; geometry; bar 0, beat -1; the
//               metronome (its first bar spawns at once); music group silent; fishing touch
//               layout
//   step        wave heights; lead-in and song; run-out; presses, releases, holds
//   draw        check point, check line, wave, pulse; the phase moves on
//   destroy     metronome; music volume back; the catch; the player reels in; walking layout
//   clean-up    at a room end with the game running: volume and layout back as well
//
// The song is in the sound-effect group, so silencing the music does not silence it.
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/minigames/fishing/fishing_tables.hpp"

namespace fw::game {

class obj_beatButton;

class obj_beatFishing : public Instance {
  FW_OBJECT(obj_beatFishing, Instance)
 public:
  void create() override;
  void step() override;
  void draw() override;
  void destroyEvent() override;
  void cleanUp() override;

  // The metronome's activator calls these.
  void bar_event();
  void beat_event();
  // Spawns a note of that code at the spawn point; nullptr for code 0.
  obj_beatButton* beatButton_creat(int code);
  // Lays a hold start's trail at the spawn point.
  void layTrail(const obj_beatButton& holdStart);
  // Every note scores as it goes.
  void add_score(const obj_beatButton& note);
  // Restarts the check point's pulse.
  void check_effect();
  // The wave's height at x now.
  double waveY(double x) const;
  // Points for a note d pixels from the line: 14, 12, 10 or 0.
  static double distancePoints(double d);
  // The notes whose boxes cross the check line, nearest to its upper end first.
  std::vector<obj_beatButton*> notesOnLine() const;

  FW_FIELD(double, displayLen, 100);
  FW_FIELD(double, extend, 15);
  FW_FIELD(double, Length, 130);
  FW_FIELD(double, deltaX, 15);
  FW_FIELD(double, segment, 120);
  FW_FIELD(double, startX, 0);
  FW_FIELD(double, startY, 0);
  FW_FIELD(double, amplitude, 12);
  FW_FIELD(double, frequency, 2);
  FW_FIELD(double, T, 125.64);
  FW_FIELD(double, wavelength, 65);
  FW_FIELD(double, aSpd, 0);
  FW_FIELD(double, lSpd, 0);
  FW_FIELD(double, deviation, 0);
  FW_FIELD(double, checkLineX, 0);
  FW_FIELD(double, checkLineY, 0);
  FW_FIELD(double, lineHei, 22);
  FW_FIELD(double, checkPointX, 0);
  FW_FIELD(double, checkPointY, 0);
  FW_FIELD(double, checkPointYCur, 0);
  FW_FIELD(double, cpRadius, 5);
  FW_FIELD(double, creatX, 0);
  FW_FIELD(double, creatYCur, 0);
  FW_FIELD(double, bar, 0);
  FW_FIELD(double, beat, -1);
  FW_FIELD(double, delayTime, 0);
  FW_FIELD(double, delayTimer, 0);
  FW_FIELD(bool, isMusic, false);
  FW_FIELD(double, Score, 0);
  FW_FIELD(double, fullScore, 0);
  FW_FIELD(double, scaleM, 0.1);
  FW_FIELD(double, scaleSpd, 0.02);
  FW_FIELD(double, alphaM, 1);
  FW_FIELD(double, alphaSpd, 0.2);
  FW_FIELD(double, effecfTimeM, 5);
  FW_FIELD(double, scale, 0.1);
  FW_FIELD(double, alpha, 1);
  FW_FIELD(double, effecfTime, 5);
  FW_FIELD(bool, isEffect, false);
  FW_FIELD(std::string, fishName, "");
  FW_FIELD(double, fishSprite, -4);
  FW_FIELD(double, fishBpm, 0);
  FW_FIELD(double, fishMeter, 0);
  FW_FIELD(InstanceId, metronome, kNoInstance);

 private:
  void readBeat();
  void restoreSoundAndTouch();
  void judge(int direction, bool pressed, bool released, bool held);

  std::optional<FishChart> chart_;
  bool failed_ = false;    // no fish to play for: the game ends at its first step
  bool restored_ = false;  // the music and the touch layout are back
};

}  // namespace fw::game
