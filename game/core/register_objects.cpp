/*
 * Registers the game's object types group by group, adding single types directly and leaving
 * families to their own register functions. The drinks objects are not named here: their module
 * registers them through its registerObjects hook.
 */
#include "game/core/register_objects.hpp"

#include "engine/runtime/object.hpp"
#include "game/accounts/register.hpp"
#include "game/core/audio/register.hpp"
#include "game/core/debug/obj_test_scene.hpp"
#include "game/core/display/register.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/language/register.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/core/title/register.hpp"
#include "game/production/obj_farming.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/story/quest/obj_questSystem.hpp"
#include "game/town/obj_player.hpp"
#include "game/town/obj_time_and_NPCBehaviorPlanning.hpp"
#include "game/ui/input/register.hpp"
#include "game/ui/widgets/register.hpp"
#include "game/ui/items/register.hpp"

namespace fw::game {

// A new type gets its line here or in its family's register function, below the type it derives
// from. The helpers take no argument, so the registry reference here serves the direct adds only.
void registerAllObjects() {
  ObjectRegistry& o = objects();
  // Core
  o.add<obj_save_and_load>();
  registerTitleObjects();
  o.add<obj_game>();
  registerAudioObjects();
  registerTravelObjects();
  registerDisplayObjects();
  o.add<obj_test_scene>();
  // Interface kit
  registerInputObjects();
  registerWidgetObjects();
  registerItemObjects();
  // Town life
  o.add<obj_player, par_entity>();
  o.add<obj_time_and_NPCBehaviorPlanning>();
  // Story, shop, production
  o.add<obj_questSystem>();
  o.add<obj_levelManager>();
  o.add<obj_farming>();
  // Accounts and compliance
  registerAccountObjects();
}

}  // namespace fw::game
