#pragma once
// A small runtime for the instance collision tests: a room with an instance layer and a
// 4 x 3 "Collision" tile layer, a few objects (one with a child) and sprites registered in
// both the runtime's sprite table and the sprite set, under the same indexes.
//
// Collision layer (16-pixel cells), solid: (1, 0), (3, 1), (1, 2).
//   . # . .
//   . . . #
//   . # . .
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace ctest {

class par_block : public fw::Instance {
  FW_OBJECT(par_block, Instance)
};
class obj_wall : public par_block {
  FW_OBJECT(obj_wall, par_block)
};
class obj_crate : public fw::Instance {
  FW_OBJECT(obj_crate, Instance)
};

// Pixel art for precise sprites: one string per row, '#' solid, anything else clear.
inline fw::Image art(const std::vector<std::string>& rows) {
  fw::Image img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') img.set(x, y, {255, 255, 255, 255});
  return img;
}

class CollisionWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::objects().add<obj_wall>();
    fw::objects().add<obj_crate>();
    fw::assets().reset();
    fw::sprites().clear();

    block = addSprite("spr_block", 16, 16, 0, 0, {0, 0, 15, 15});
    centred = addSprite("spr_centred", 16, 16, 8, 8, {0, 0, 15, 15});
    thin = addSprite("spr_thin", 4, 2, 0, 0, {0, 0, 3, 1});
    empty = addSprite("spr_empty", 8, 8, 0, 0, {0, 0, -1, -1});
    ring = addSprite("spr_ring", 4, 4, 0, 0, {0, 0, 3, 3}, {art({"####", "#..#", "#..#", "####"})});
    // Frame 0 solid on its left column only, frame 1 on its right column only.
    sides = addSprite("spr_sides", 4, 4, 0, 0, {0, 0, 3, 3},
                      {art({"#...", "#...", "#...", "#..."}), art({"...#", "...#", "...#", "...#"})});

    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    fw::RoomDef d;
    d.name = "room_collision";
    d.width = 64;
    d.height = 48;
    fw::LayerDef tiles;
    tiles.type = fw::LayerType::Tiles;
    tiles.name = "Collision";
    tiles.cols = 4;
    tiles.rows = 3;
    tiles.cells = {0, 7, 0, 0,  //
                   0, 0, 0, 2,  //
                   0, 1, 0, 0};
    d.layers.push_back(tiles);
    fw::LayerDef instances;
    instances.name = "Instances";
    d.layers.push_back(instances);
    rt.addRoom(d);
    ASSERT_TRUE(rt.start(0));
    collisionLayer = rt.layer_get_id("Collision");
    instanceLayer = rt.layer_get_id("Instances");
  }
  void TearDown() override { fw::Runtime::setCurrent(nullptr); }

  // A box sprite when `frames` is empty, else a precise one made from them.
  int addSprite(const std::string& name, int w, int h, double ox, double oy, fw::PixelBox box,
                std::vector<fw::Image> frames = {}) {
    fw::SpriteInfo info;
    info.name = name;
    info.width = w;
    info.height = h;
    info.xorigin = ox;
    info.yorigin = oy;
    info.bbox = box;
    info.mask = frames.empty() ? fw::MaskKind::Box : fw::MaskKind::Precise;
    info.frames = std::move(frames);
    const int inSet = fw::sprites().add(std::move(info));
    fw::SpriteMeta m;
    m.name = name;
    m.width = w;
    m.height = h;
    m.frames = std::max(1, fw::sprites().get(inSet)->frameCount());
    m.xorigin = ox;
    m.yorigin = oy;
    m.bboxLeft = box.left;
    m.bboxTop = box.top;
    m.bboxRight = box.right;
    m.bboxBottom = box.bottom;
    m.precise = !fw::sprites().get(inSet)->masks.empty();
    const int inRuntime = fw::assets().addSprite(m);
    EXPECT_EQ(inSet, inRuntime) << name;
    return inRuntime;
  }

  template <typename T>
  T* place(double x, double y, int sprite) {
    T* in = rt.create<T>(x, y);
    in->sprite_index = sprite;
    return in;
  }

  fw::Runtime rt;

 public:  // the cases' tables name the sprites by member pointer
  int block = -1, centred = -1, thin = -1, empty = -1, ring = -1, sides = -1;
  int collisionLayer = -1, instanceLayer = -1;
};

inline int wallObj() { return obj_wall::objectIndex(); }
inline int parObj() { return par_block::objectIndex(); }
inline int crateObj() { return obj_crate::objectIndex(); }

}  // namespace ctest
