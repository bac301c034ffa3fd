#pragma once
// Collision layers and the footbridge triggers that switch between them.
//
// A room's collision layer number n is its tile layer "Collision_" + n: 1 for the ground,
// 2 for footbridges. A walker keeps its number (layer_index) across rooms; on a room start
// it fetches the same-numbered layer of the new room.
//
// Footbridge triggers: each acts through two opposite edges of its own area (its position and
// its width x height, as the room's rectangle object gives it). Every step, for each town
// player, in this order: touching the first edge sets the first layer, then touching the
// second edge sets the second, so touching both leaves the second; crossing from one edge
// to the other ends on the layer of the edge left last.
//
//   object                           first edge  layer  second edge  layer
//   obj_layerChange_footbridge_1     top         2      bottom       1
//   obj_layerChange_footbridge_2     left        1      right        2
//   obj_layerChange_footbridge_3     left        2      right        1
#include <optional>
#include <string>

#include "engine/collision/geometry.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

// What the triggers need of a walker (the town player keeps it).
class LayeredWalker {
 public:
  virtual int layerNumber() const = 0;
  // Switches to layer n (its tiles block from now on); nothing when already on it.
  virtual void changeLayer(int n) = 0;
  // The box the triggers test, room pixels with edges included.
  virtual collision::Box walkerBox() const = 0;

 protected:
  ~LayeredWalker() = default;
};

// The layer id of "Collision_" + n in the current room, -1 when the room has none.
int collisionLayerId(int n);
std::string collisionLayerName(int n);

class par_layerChange : public Instance {
  FW_OBJECT(par_layerChange, Instance)
 public:
  enum class Side { top, bottom, left, right };
  struct Edge {
    Side side;
    int layer;
  };

  void step() override;

  FW_FIELD(double, width, 16);  // the area, room pixels
  FW_FIELD(double, height, 16);

  collision::Box area() const { return {x, y, x + width - 1, y + height - 1}; }
  // The line along one side of the area (a box one pixel thick).
  collision::Box edge(Side s) const;

 protected:
  virtual Edge firstEdge() const { return {Side::top, 2}; }
  virtual Edge secondEdge() const { return {Side::bottom, 1}; }
};

class obj_layerChange_footbridge_1 : public par_layerChange {
  FW_OBJECT(obj_layerChange_footbridge_1, par_layerChange)
};

class obj_layerChange_footbridge_2 : public par_layerChange {
  FW_OBJECT(obj_layerChange_footbridge_2, par_layerChange)
 protected:
  Edge firstEdge() const override { return {Side::left, 1}; }
  Edge secondEdge() const override { return {Side::right, 2}; }
};

class obj_layerChange_footbridge_3 : public par_layerChange {
  FW_OBJECT(obj_layerChange_footbridge_3, par_layerChange)
 protected:
  Edge firstEdge() const override { return {Side::left, 2}; }
  Edge secondEdge() const override { return {Side::right, 1}; }
};

}  // namespace fw::game
