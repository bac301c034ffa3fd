#pragma once
// The cup in the physics world: seven wall bodies per make station, each one piece of the
// glass (cup_shape.hpp) with its origin at the cup centre, moved every step to where the
// station's cup is (its cupX, cupY in interface pixels, a quarter of that in the room), so
// the walls slide with the station and what lies in the cup slides along. The recipe
// room's walls follow obj_bartending_makeStation, the free room's
// obj_bartending_makeStation_free; each wall keeps its station's handle and reads the cup
// through CupHolder.
//
// obj_cup_top is the picture of the cup's front rim, drawn on the interface over the drink.
#include <string_view>

#include "engine/physics/handles.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

// A make station as its cup walls and the pour see it: the cup centre in interface pixels
// and the cup's rim (obj_cup_top).
class CupHolder {
 public:
  virtual double cupCentreX() const = 0;
  virtual double cupCentreY() const = 0;
  virtual InstanceId cupRim() const = 0;

 protected:
  ~CupHolder() = default;
};

// The first instance of the station object `literal` names (kept by address), through the
// handle `kept`, as a CupHolder; nullptr while there is none or it is not one.
const CupHolder* cupHolder(const char* literal, InstanceId& kept);

class par_cupWall : public Instance {
  FW_OBJECT(par_cupWall, Instance)
 public:
  FW_FIELD(double, posScale, 0.25);
  FW_FIELD(InstanceId, station);  // kept by the step: the station whose cup the wall follows
  physics::BodyId body;

  void create() override;
  void step() override;
  void draw() override {}
  void cleanUp() override;

 protected:
  virtual std::string_view piece() const { return ""; }
  // A literal: its object index is kept by address.
  virtual const char* stationObject() const { return "obj_bartending_makeStation"; }
};

class par_cupWall_free : public par_cupWall {
  FW_OBJECT(par_cupWall_free, par_cupWall)

 protected:
  const char* stationObject() const override { return "obj_bartending_makeStation_free"; }
};

#define FW_CUP_WALL(Name, Parent, Piece)                                \
  class Name : public Parent {                                          \
    FW_OBJECT(Name, Parent)                                             \
                                                                        \
   protected:                                                           \
    std::string_view piece() const override { return Piece; }          \
  };

FW_CUP_WALL(obj_cupWall_left1, par_cupWall, "left1")
FW_CUP_WALL(obj_cupWall_left2, par_cupWall, "left2")
FW_CUP_WALL(obj_cupWall_right1, par_cupWall, "right1")
FW_CUP_WALL(obj_cupWall_right2, par_cupWall, "right2")
FW_CUP_WALL(obj_cupWall_bottom1, par_cupWall, "bottom1")
FW_CUP_WALL(obj_cupWall_bottom2, par_cupWall, "bottom2")
FW_CUP_WALL(obj_cupWall_bottom3, par_cupWall, "bottom3")
FW_CUP_WALL(obj_cupWall_free_left1, par_cupWall_free, "left1")
FW_CUP_WALL(obj_cupWall_free_left2, par_cupWall_free, "left2")
FW_CUP_WALL(obj_cupWall_free_right1, par_cupWall_free, "right1")
FW_CUP_WALL(obj_cupWall_free_right2, par_cupWall_free, "right2")
FW_CUP_WALL(obj_cupWall_free_bottom1, par_cupWall_free, "bottom1")
FW_CUP_WALL(obj_cupWall_free_bottom2, par_cupWall_free, "bottom2")
FW_CUP_WALL(obj_cupWall_free_bottom3, par_cupWall_free, "bottom3")
#undef FW_CUP_WALL

// The recipe room's seven, then the free room's, in the order the stations create them.
inline constexpr std::string_view kCupWallObjects[7] = {"obj_cupWall_left1",   "obj_cupWall_left2",
                                                        "obj_cupWall_right1",  "obj_cupWall_right2",
                                                        "obj_cupWall_bottom1", "obj_cupWall_bottom2",
                                                        "obj_cupWall_bottom3"};
inline constexpr std::string_view kCupWallFreeObjects[7] = {
    "obj_cupWall_free_left1",   "obj_cupWall_free_left2",   "obj_cupWall_free_right1", "obj_cupWall_free_right2",
    "obj_cupWall_free_bottom1", "obj_cupWall_free_bottom2", "obj_cupWall_free_bottom3"};

class obj_cup_top : public Instance {
  FW_OBJECT(obj_cup_top, Instance)
 public:
  void create() override;
  void draw() override {}
  void drawGui() override;
};

}  // namespace fw::game
