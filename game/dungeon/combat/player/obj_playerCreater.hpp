#pragma once
// obj_playerCreater: the mark in the start room's prefab where the night's player appears.
// Its creation makes one obj_player_dungeonGame at its place on "Instances"; it removes itself
// at its first step.
//
// obj_hurtEffect_player: the red edge over the whole view when the player is hurt (the
// damage contract makes one per hit). Depth -9998; its alpha starts at 0.65 and falls to 0
// over 20 frame units, held while the game is paused; gone at 0.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_playerCreater : public Instance {
  FW_OBJECT(obj_playerCreater, Instance)
 public:
  void create() override;
  void step() override;
  void draw() override {}
};

class obj_hurtEffect_player : public Instance {
  FW_OBJECT(obj_hurtEffect_player, Instance)
 public:
  static constexpr double kStartAlpha = 0.65;
  static constexpr double kFrames = 20;  // frame units to fade out
  void create() override;
  void step() override;
  void draw() override;
};

}  // namespace fw::game
