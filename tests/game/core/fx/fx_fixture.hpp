#pragma once
// A game world with one bare room and a plain owner object whose fields the effects drive.
#include <string>

#include "engine/runtime/object.hpp"
#include "tests/support/game_world.hpp"

namespace fxtest {

class obj_fx_owner : public fw::Instance {
  FW_OBJECT(obj_fx_owner, Instance)
 public:
  FW_FIELD(double, opacity, 1);
  FW_FIELD(double, draw_y, 0);
  FW_FIELD(std::string, label, "toast");
};

class FxWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::objects().add<obj_fx_owner>();
    addRoom("room_fx");
    ASSERT_TRUE(rt.start(room("room_fx")));
  }
  obj_fx_owner* owner(double depth = 0) {
    return rt.get<obj_fx_owner>(rt.instance_create_depth(0, 0, depth, obj_fx_owner::objectIndex()));
  }
};

}  // namespace fxtest
