#pragma once
// Topping bodies: rigid bodies of the drink's world that a topping press drops (three at a
// time). Each counts itself in the cup's part counts when made, splashes once when it first
// meets the liquid while still falling, and uncounts itself when it drops out of the room.
//
//   create      a body of the kind's shape at a random turn; +1 on `key`; the splash window
//               open: timer1 = clamp(((168 - ystart) / 158 + 0.2) * 90, 0, 90), timer2 30
//   begin step  follows its body (x, y and the turn)
//   step        1 below the room by its drawn height: -1 on `key`, destroyed
//               2 while the window is open: timer1 runs down; an unchanged y runs timer2
//                 down (a move sets it back to 30); either at 0 closes the window
//   soundEffects  one of four splashes, once, while the window is open
//   draw_function the sprite on the interface at 4x its room place, at the kind's scale
#include <string>
#include <string_view>

#include "engine/physics/handles.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

struct ToppingKind {
  std::string_view object, key, sprite;
  double drawScale;
  bool round;       // a pearl (circle) or a cube (square)
  double size;      // radius or half side, room pixels
  double density;   // against the liquid's 0.1: pearls sink, jellies float
};

// The eight kinds, in the order the ingredient table lists them.
const ToppingKind* toppingKind(std::string_view object);

double toppingFallWindow(double ystart);

class par_hardbody : public Instance {
  FW_OBJECT(par_hardbody, Instance)
 public:
  FW_FIELD(std::string, key, "");
  FW_FIELD(double, scale, 4);
  FW_FIELD(bool, dropInWater, false);  // true: the splash window is closed
  FW_FIELD(double, timer1Max, 90);
  FW_FIELD(double, timer1, 0);
  FW_FIELD(double, timer2, 30);
  FW_FIELD(double, yPre, 0);
  physics::BodyId body;

  void create() override;
  void beginStep() override;
  void step() override;
  void draw() override {}
  void cleanUp() override;

  void draw_function() const;
  void soundEffects();
  bool splashed() const { return dropInWater; }

 protected:
  virtual std::string_view kindObject() const { return ""; }
  double drawnHeight() const;
};

#define FW_TOPPING_KIND(Name)                        \
  class Name : public par_hardbody {                 \
    FW_OBJECT(Name, par_hardbody)                    \
                                                     \
   protected:                                        \
    std::string_view kindObject() const override {   \
      return #Name;                                  \
    }                                                \
  };

FW_TOPPING_KIND(obj_hardbody_boba)
FW_TOPPING_KIND(obj_hardbody_redbean)
FW_TOPPING_KIND(obj_hardbody_coconutJelly)
FW_TOPPING_KIND(obj_hardbody_brownsugarBoba)
FW_TOPPING_KIND(obj_hardbody_bobo)
FW_TOPPING_KIND(obj_hardbody_sago)
FW_TOPPING_KIND(obj_hardbody_herbalJelly)
FW_TOPPING_KIND(obj_hardbody_poppingBoba)
#undef FW_TOPPING_KIND

}  // namespace fw::game
