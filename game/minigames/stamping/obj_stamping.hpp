#pragma once
// The stamping chore, played with the mouse (or touch):
//
//   obj_seal_myroom  the stamp on the old room's desk: Interact takes the player to
//                    room_stamping, and the chore brings it back to where it stood
//   obj_file         the pile of ten documents and its top one: the box to stamp pulsing
//                    orange, a stamped document sliding away, the next one 2 px further right
//                    and down after every third; 2 s after the tenth, one wipe back to
//                    room_myroom_old. While its room is shown the town player, the day-night
//                    light and the HUD are put away.
//   obj_seal         the stamp: dragged by the mouse (state 0); dropped with its face centre
//                    on the box it presses down (1), lifts (2) and waits for the document to
//                    go (3); dropped anywhere else it goes home to (255, 82)
//
// Waits and movements run at the frame-time factor (waits in seconds: factor / 60 a step).
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/minigames/stamping/stamp_rules.hpp"

namespace fw::game {

class obj_seal_myroom : public par_entity {
  FW_OBJECT(obj_seal_myroom, par_entity)
 public:
  obj_seal_myroom();
  void interactive_event() override;
  void draw() override;
};

class obj_seal;

class obj_file : public Instance {
  FW_OBJECT(obj_file, Instance)
 public:
  static constexpr double kLeaveWait = 0.5;  // s before a stamped document slides away
  static constexpr double kEnding = 2;       // s between the last document and the return

  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;
  void roomEnd() override;

  FW_FIELD(double, sealX, 0);
  FW_FIELD(double, sealY, 0);
  FW_FIELD(double, sealW, stamping::kBoxW);
  FW_FIELD(double, sealH, stamping::kBoxH);
  FW_FIELD(bool, displayFra, true);
  FW_FIELD(double, curvePos, 0);
  FW_FIELD(double, curveSpd, 0.008);
  FW_FIELD(bool, disappear, false);
  FW_FIELD(double, disappearCD, kLeaveWait);
  FW_FIELD(double, disappearAlp, 1);
  FW_FIELD(double, disappearSpd, 0.02);
  FW_FIELD(double, moveSpd, 4);
  FW_FIELD(double, fileNum, stamping::kDocuments);
  FW_FIELD(double, finishNum, 0);
  FW_FIELD(double, endingCD, kEnding);

  stamping::Box box() const { return {sealX, sealY, sealW, sealH}; }

 private:
  void leaveStep();
  obj_seal* seal();

  bool started_ = false, playerOff_ = false, returned_ = false;
  bool hudBefore_ = true, taskbarBefore_ = true, numrollBefore_ = true;
  int heap_ = -4, frame_ = -4;
};

class obj_seal : public Instance {
  FW_OBJECT(obj_seal, Instance)
 public:
  void create() override;
  void step() override;

  FW_FIELD(double, state, 0);
  FW_FIELD(bool, drag, false);
  FW_FIELD(double, sealCenX, 0);
  FW_FIELD(double, sealCenY, 0);
  FW_FIELD(double, stampHei, stamping::kStampHeight);
  FW_FIELD(double, stampDis, 0);
  FW_FIELD(double, fallingSpd, 3);
  FW_FIELD(double, risingSpd, 1);
  FW_FIELD(double, fallingWaiting, 0.5);
  FW_FIELD(double, risingWaiting, 1);
  FW_FIELD(double, afterRisingWaiting, 0.5);
  FW_FIELD(double, timer, 0);
  FW_FIELD(double, timer2, 0);
  InstanceId file = InstanceId(noone);  // the document being pressed

  void goHome();
  // A drop at the stamp's present place: onto a document's box (true) or home.
  bool drop();
};

// The point the chore returns the player to in room_myroom_old: where it stood at the desk's
// stamp, else in front of the desk.
struct StampingReturn {
  double x = 104, y = 120, direction = 90;
};
StampingReturn& stampingReturn();

}  // namespace fw::game
