#pragma once
// A runtime with one room, the game's verb table and the input objects, driven frame by
// frame the way the app does: new input frame, events, verb layer, then the game's frame.
#include <gtest/gtest.h>

#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/register.hpp"
#include "tests/support/input_world.hpp"

class InputWorld : public fw::test::InputWorldBase {
 protected:
  void SetUp() override {
    fw::game::registerInputObjects();
    fw::game::resetInputGlobals();
    InputWorldBase::SetUp();
  }
};
