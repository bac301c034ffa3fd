#pragma once
// The counter stations of the business room and their older relatives. Each is a world
// entity that is not solid; every step it works out whether it can be used, and while it
// can it draws a one-pixel outline (yellow when it is the player's selection, white
// otherwise). In the cut-scene rooms the stations keep the InteractiveEvent a cutscene
// gives them, so they light up while the manager explains them; elsewhere they are off.
//
//   obj_cups            empty hands: a cup ("Ingredient_0000")
//   obj_liquidMilk      a drink in hand: milk ("Ingredient_0001")
//   obj_liquidBlackTea  a drink in hand: black tea ("Ingredient_0002")
//   obj_liquidMatcha    a drink in hand: matcha ("Ingredient_0007"); dark in cut-scene rooms
//   obj_sink            always: pours the drink away (silently with empty hands)
//   obj_cashRegister    a counter prop, never used (a cut-scene lights it in the older room only)
//   obj_menu            older board (room_beveragesShop only): shows the menu over a pause
//   obj_iceMachine, obj_liquidMilkTea   older taps of room_beveragesShop ("ice", "liquidMilkTea")
//   obj_coffeeMachine   older, never switched on ("cream")
// The topping box (obj_ingredientsBox.hpp) is a station with its own carousel.
#include <string>
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

enum class ShopRoom { Business, Cutscene, Other };
// The kind of the current room for the stations.
ShopRoom shopRoomKind();
bool inOldBusinessRoom();  // room_beveragesShop, the older business room

// The shared behaviour of a station: the step that sets InteractiveEvent and the outlined draw.
class shop_station : public par_entity {
  FW_BASE(shop_station, par_entity)
 public:
  shop_station();
  void create() override;
  void step() override;
  void endStep() override { par_entity::endStep(); }
  void draw() override;

  // Usable in the business rooms this step.
  virtual bool usable() const { return false; }
  // What it does with InteractiveEvent in the cut-scene rooms: keep it (true) or switch off.
  virtual bool keepsInCutscene() const { return true; }
  // The station's picture, shown unless the room gave it another.
  virtual const char* picture() const { return ""; }

 protected:
  // Adds the station's ingredient to the drink in hand and recomputes its picture; answers
  // whether the drink failed.
  bool addIngredient(const std::string& id);
  double outlineTolerance = 1;
};

class obj_cups : public shop_station {
  FW_OBJECT(obj_cups, shop_station)
 public:
  const char* picture() const override { return "spr_station_cups"; }
  bool usable() const override;
  void interactive_event() override;
};

// The three taps share their rule and action.
class par_liquidTap : public shop_station {
  FW_BASE(par_liquidTap, shop_station)
 public:
  bool usable() const override;
  void interactive_event() override;
  FW_FIELD(std::string, ingredient);
};

class obj_liquidMilk : public par_liquidTap {
  FW_OBJECT(obj_liquidMilk, par_liquidTap)
 public:
  const char* picture() const override { return "spr_station_milk"; }
  obj_liquidMilk() { ingredient = "Ingredient_0001"; }
};

class obj_liquidBlackTea : public par_liquidTap {
  FW_OBJECT(obj_liquidBlackTea, par_liquidTap)
 public:
  const char* picture() const override { return "spr_station_blackTea"; }
  obj_liquidBlackTea() { ingredient = "Ingredient_0002"; }
};

class obj_liquidMatcha : public par_liquidTap {
  FW_OBJECT(obj_liquidMatcha, par_liquidTap)
 public:
  const char* picture() const override { return "spr_station_matcha"; }
  obj_liquidMatcha() { ingredient = "Ingredient_0007"; }
  bool keepsInCutscene() const override { return false; }
};

class obj_sink : public shop_station {
  FW_OBJECT(obj_sink, shop_station)
 public:
  const char* picture() const override { return "spr_station_sink"; }
  bool usable() const override { return true; }
  void interactive_event() override;
};

class obj_cashRegister : public shop_station {
  FW_OBJECT(obj_cashRegister, shop_station)
 public:
  const char* picture() const override { return "spr_station_cashRegister"; }
  void interactive_event() override {}
  // Lit by a cut-scene only in the older shop's cut-scene room.
  bool keepsInCutscene() const override;
};

class obj_menu : public shop_station {
  FW_OBJECT(obj_menu, shop_station)
 public:
  obj_menu() { InteractiveEvent = true; }
  const char* picture() const override { return "spr_station_menu"; }
  bool usable() const override;
  bool keepsInCutscene() const override { return false; }
  void step() override;
  void interactive_event() override;
  void drawGui() override;
  FW_FIELD(bool, showing, false);
};

// The older taps: they add their id and play nothing.
class par_oldTap : public shop_station {
  FW_BASE(par_oldTap, shop_station)
 public:
  bool usable() const override;
  bool keepsInCutscene() const override { return false; }
  void interactive_event() override;
  FW_FIELD(std::string, ingredient);
};

class obj_iceMachine : public par_oldTap {
  FW_OBJECT(obj_iceMachine, par_oldTap)
 public:
  obj_iceMachine() { ingredient = "ice"; }
  const char* picture() const override { return "spr_station_iceMachine"; }
};

// Shows frame 0 while off, 1 while usable and 2 while usable and selected; no outline.
class obj_liquidMilkTea : public par_oldTap {
  FW_OBJECT(obj_liquidMilkTea, par_oldTap)
 public:
  obj_liquidMilkTea() { ingredient = "liquidMilkTea"; }
  const char* picture() const override { return "spr_station_milkTea"; }
  void draw() override;
};

class obj_coffeeMachine : public par_oldTap {
  FW_OBJECT(obj_coffeeMachine, par_oldTap)
 public:
  obj_coffeeMachine() { ingredient = "cream"; }
  const char* picture() const override { return "spr_station_coffeeMachine"; }
  bool usable() const override { return false; }
};

// Sets the outline shader for an interactable: yellow when selected, white otherwise.
void beginOutline(bool selected, double tolerance);
void endOutline();

}  // namespace fw::game
