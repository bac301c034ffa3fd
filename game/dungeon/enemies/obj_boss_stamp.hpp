#pragma once
// obj_boss_stamp: the stamp boss, in its least form: what its death means to the rest of the
// game. When its health runs out it dies (event_dead): the global defeatBoss is set, the
// quests hear "globalVariable" (a quest waiting on defeatBoss reads it at once), and the
// floor's exit obj_export appears where the boss started. Its attacks are the enemies'.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_boss_stamp : public Instance {
  FW_OBJECT(obj_boss_stamp, Instance)
 public:
  void step() override;
  // Once: the flag, the posting, the exit; then the boss is gone.
  void event_dead();

  FW_FIELD(double, Health, 100);

 private:
  bool dead_ = false;
};

}  // namespace fw::game
