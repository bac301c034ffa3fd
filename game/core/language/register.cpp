/*
 * Adds the language controller to the object registry under its own type.
 */
#include "game/core/language/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/language/obj_language.hpp"

namespace fw::game {

void registerLanguageObjects() { objects().add<obj_language>(); }

}  // namespace fw::game
