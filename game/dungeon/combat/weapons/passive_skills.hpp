#pragma once
// Passive skills: the levels the player owns (dungeonGlobal.curPassiveSkills) applied onto
// the run's bullet modifiers (dungeonGlobal.attributePromotion), which every player bullet
// reads when it is made.
//
//   skillsFunction_init      the nine effects under their keys (dungeonGlobal.skillsFunction
//                            holds them as functions for scripts; C++ calls the typed table)
//   curPassiveSkills_execute modifiers back to neutral, then every owned skill's effect at
//                            its level, then the gun re-reads its bullet kind
//   curPassiveSkills_add     one level more of a skill (at most its maxLevel, 5), then apply
//
// An effect adds the bonus of levels 1 to 5 once; level 0, a level above 5 or one that is not
// a whole number adds nothing. A saved key without an effect is a debug line and skipped.
#include <functional>
#include <string>
#include <string_view>

#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

void skillsFunction_init();
void attributePromotion_init();
void curPassiveSkills_execute();
void curPassiveSkills_add(std::string_view key);

// Applies one effect by key at a level onto `into`; false when no effect has that key.
bool applySkillEffect(std::string_view key, double level, AttributePromotion& into);

// Filled by the gun when it exists: its BulletName ("" while there is none), and the call
// that makes it re-read its bullet kind after the modifiers changed.
struct GunHooks {
  std::function<std::string()> bulletName;
  std::function<void()> rereadBulletKind;
};
GunHooks& gunHooks();

}  // namespace fw::game
