#pragma once
// A game world whose room has collision layers drawn as text: '#' is a solid 16-pixel cell,
// anything else free. The room also holds the game's real sprites (ramp masks, the player's
// box), and a box sprite of 16 x 16 pixels for solid test entities.
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/globals.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"

namespace fw::test {

inline LayerDef tileLayer(const std::string& name, const std::vector<std::string>& rows) {
  LayerDef l;
  l.type = LayerType::Tiles;
  l.name = name;
  l.visible = false;
  l.rows = static_cast<int>(rows.size());
  l.cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& r : rows)
    for (int c = 0; c < l.cols; ++c) l.cells.push_back(c < static_cast<int>(r.size()) && r[c] == '#' ? 1 : 0);
  return l;
}

class CollisionWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    loadGameSprites();
    SpriteMeta box;
    box.name = "spr_test_block";
    box.width = box.height = 16;
    box.bboxRight = box.bboxBottom = 15;
    block = assets().addSprite(box);
    game::coreGlobal.Delta_time = 1;
  }

  // Enters a room of 20 x 12 cells with these layers.
  void enter(const std::vector<LayerDef>& layers) {
    RoomDef d = testRoom("room_collision", 320, 192);
    for (const LayerDef& l : layers) d.layers.push_back(l);
    rt.addRoom(d);
    ASSERT_TRUE(rt.start(rt.findRoom("room_collision")));
  }

  // A 16 x 16 entity whose top-left corner is at (x, y).
  game::par_entity* entityAt(double x, double y, bool solid) {
    auto* e = rt.create<game::par_entity>(x, y, "Instances");
    e->sprite_index = block;
    e->Collider = solid;
    return e;
  }

  int block = -4;
};

}  // namespace fw::test
