#pragma once
// A note of beat fishing: it rides the track leftwards at the game's note speed.
//
// Codes (the direction is the code modulo 5: 1 up, 2 down, 3 left, 4 right):
//   1..4    tap         pressed on the check line
//   6..9    hold start  pressed, as a tap; lays a trail every frame until its end arrives
//   11..14  hold end    released on the line; twice the points
//   16..19  trail       laid by the game; eaten while the verb is held at or left of the line
//
// Step: move; a hold end in its first step stops its hold's trail; past the check line by
// half the note sheet's width the note leaves the track, a hold start or end taking its
// hold's notes with it, a trail the rest of its hold. End step: a hold start still laying
// lays its trail. Destroy: a hold end takes its hold's remaining trails; every note, however
// it went, is scored by its distance from the line.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

enum class NoteKind { none, tap, holdStart, holdEnd, trail };

constexpr NoteKind noteKind(int code) {
  if (code >= 1 && code <= 4) return NoteKind::tap;
  if (code >= 6 && code <= 9) return NoteKind::holdStart;
  if (code >= 11 && code <= 14) return NoteKind::holdEnd;
  if (code >= 16 && code <= 19) return NoteKind::trail;
  return NoteKind::none;
}
// 1 up, 2 down, 3 left, 4 right (0 for no note).
constexpr int noteDirection(int code) { return noteKind(code) == NoteKind::none ? 0 : code % 5; }

class obj_beatButton : public Instance {
  FW_OBJECT(obj_beatButton, Instance)
 public:
  static constexpr double kScale = 0.625;  // notes are drawn and collide at this scale

  void step() override;
  void endStep() override;
  void destroyEvent() override;
  void draw() override;

  NoteKind kind() const { return noteKind(buttonType); }

  FW_FIELD(int, buttonType, 0);  // the note code
  FW_FIELD(double, spd, 0);      // pixels per frame unit, the game's note speed at the spawn
  FW_FIELD(bool, keep, false);   // a hold start still laying its trail
  FW_FIELD(bool, endKeep, false);  // a hold end before its first step
  FW_FIELD(InstanceId, par, kNoInstance);  // the hold start of a trail or hold end

 private:
  // Destroys every note whose par is `hold` (except this one).
  void destroyHold(InstanceId hold);
};

// The note sheets by direction (1 up .. 4 right) and the shared sheet whose width sets the
// expiry distance.
int beatButtonSprite(int direction);
int beatButtonSheet();

}  // namespace fw::game
