#include "game/core/language/dialogue_functions.hpp"

#include <cmath>
#include <span>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/dungeon/world/dungeon_start.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/story/cutscene/start_cutscene.hpp"
#include "game/town/obj_time_and_NPCBehaviorPlanning.hpp"

namespace fw::game {

namespace {

using Args = std::span<const Value>;

// A function that takes no arguments and answers nothing.
dialogue::Runner::Function action(void (*fn)()) {
  return [fn](Args) {
    fn();
    return Value();
  };
}

Value arg(Args a, std::size_t i) { return i < a.size() ? a[i] : Value(); }

Value npcTextNodeChange(Args a) {
  const Value id = arg(a, 0), field = arg(a, 1), n = arg(a, 2);
  if (!id.isString() || !field.isString() || !n.isNumber()) {
    log::debug("npc_textNode_change: expects (townsperson id, field name, largest number)");
    return {};
  }
  npc_textNode_change(id.str(), field.str(), static_cast<int>(n.real()));
  return {};
}

Value variableGlobalGet(Args a) {
  const Value name = arg(a, 0);
  if (!name.isString()) {
    log::debug("variable_global_get: expects the name of a global");
    return {};
  }
  return globalRegistry().get(name.str());  // an unknown name is a debug line and undefined
}

Value arrayGet(Args a) {
  const Value array = arg(a, 0), index = arg(a, 1);
  if (!array.isArray() || !index.isNumber() || index.real() < 0 || index.real() != std::floor(index.real()) ||
      index.real() >= static_cast<double>(array.arr().size())) {
    log::debugf("array_get: no element {} in {}", index.debugString(), array.debugString());
    return {};
  }
  return array.at(static_cast<std::size_t>(index.real()));
}

Value startCutscene(Args a) {
  start_cutscene(arg(a, 0), arg(a, 1), arg(a, 2));
  return {};
}

}  // namespace

void textBox_function_load() {
  dialogue::Runner& c = conversation();
  c.registerFunction("beveragesShop_bartending", action(beveragesShop_bartending));
  c.registerFunction("beveragesShop_start", action(beveragesShop_start));
  c.registerFunction("beveragesShop_back", action(beveragesShop_back));
  c.registerFunction("get_ten_boba", action(get_ten_boba));
  c.registerFunction("npc_textNode_change", npcTextNodeChange);
  c.registerFunction("variable_global_get", variableGlobalGet);
  c.registerFunction("array_get", arrayGet);
  c.registerFunction("start_cutscene", startCutscene);
  c.registerFunction("dungeonGame_start", action(dungeonGame_start));
}

}  // namespace fw::game
