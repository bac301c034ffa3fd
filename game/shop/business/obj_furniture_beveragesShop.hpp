#pragma once
// obj_furniture_beveragesShop: one piece of the saved shop layout, made by the shop rooms'
// controllers at (16 + x, 112 + y) of its layout entry. Its maker sets furnitureID,
// direction, grid_x and grid_y and calls init_function(), which takes the picture ("Sprite",
// frame direction / 90) and the collision shape (a one-cell chair shape for chairs, else
// "CollisionSprite") from the furniture table. In the business rooms (room_beveragesShop_0 and
// room_beveragesShop) a chair writes itself into the controller's chair map on every cell of
// its box that meets, per pixel, the shape of any piece built so far (its own included),
// from which the controller finds the day's seats; elsewhere it marks nothing. width and
// height: a chair's box in cells, any other piece's picture box in pixels, both swapped at
// 90 and 270. A piece is solid and sorts by its centre's y.
#include <string>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_furniture_beveragesShop : public par_entity {
  FW_OBJECT(obj_furniture_beveragesShop, par_entity)
 public:
  void init_function();
  // User event 0 runs init_function(), for a maker that placed the piece with its creation
  // values (the shop's cutscene room).
  void userEvent(int n) override {
    if (n == 0) init_function();
  }
  void endStep() override { depth = -y; }
  void draw() override { draw_self(); }
  bool isChair() const { return furnitureType == "Chair"; }

  FW_FIELD(std::string, furnitureID);
  FW_FIELD(std::string, furnitureType);
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, grid_x, -1);
  FW_FIELD(double, grid_y, -1);
  FW_FIELD(double, width, 0);   // chairs: cells; other pieces: pixels (after turning)
  FW_FIELD(double, height, 0);
};

// Makes one piece per usable entry of the saved layout (layout_record.hpp leaves out the
// damaged ones), in the record's order; answers how many.
int buildShopFurniture();

}  // namespace fw::game
