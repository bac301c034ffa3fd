/*
 * Gives dialogue scripts read access to run-state globals and array elements, then hands the
 * shared runner to the installed modules so that they can add functions of their own.
 */
#include "game/core/language/dialogue_functions.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/module.hpp"

namespace fw::game {

namespace {

Value variableGlobalGet(DialogueArgs a) {
  const Value name = dialogueArg(a, 0);
  if (!name.isString()) {
    log::debug("variable_global_get: expects the name of a global");
    return {};
  }
  return globalRegistry().get(name.str());  // an unknown name is a debug line and undefined
}

// The index must be a whole number from 0 to size - 1, checked before the cast to an unsigned
// size. With three elements, 2 answers the last one, while 3, -1 and 1.5 answer undefined.
Value arrayGet(DialogueArgs a) {
  const Value array = dialogueArg(a, 0), index = dialogueArg(a, 1);
  if (!array.isArray() || !index.isNumber() || index.real() < 0 || index.real() != std::floor(index.real()) ||
      index.real() >= static_cast<double>(array.arr().size())) {
    log::debugf("array_get: no element {} in {}", index.debugString(), array.debugString());
    return {};
  }
  return array.at(static_cast<std::size_t>(index.real()));
}

}  // namespace

dialogue::Runner::Function dialogueAction(void (*fn)()) {
  return [fn](DialogueArgs) {
    fn();
    return Value();
  };
}

// A caller may ask for an argument the script left out: it arrives as undefined, which the
// caller's kind check then turns away.
Value dialogueArg(DialogueArgs a, std::size_t i) { return i < a.size() ? a[i] : Value(); }

void textBox_function_load() {
  dialogue::Runner& c = conversation();
  c.registerFunction("variable_global_get", variableGlobalGet);
  c.registerFunction("array_get", arrayGet);
  forEachModule(&GameModule::registerDialogueFunctions, c);
}

}  // namespace fw::game
