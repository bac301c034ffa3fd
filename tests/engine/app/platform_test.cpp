// The full platform under the loop, headless: instances without a draw event draw their
// sprite, tile layers draw through the view, the interface draws over the world, and a
// screenshot of the frame lands on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/sprites/image.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace {

// A sprite, no draw event: the platform draws it with its own transform and blend.
class obj_painted : public fw::Instance {
  FW_OBJECT(obj_painted, Instance)
};

// Draws a white square on the interface layer.
class obj_overlay : public fw::Instance {
  FW_OBJECT(obj_overlay, Instance)
 public:
  void drawGui() override {
    fw::draw_set_colour(fw::c_white);
    fw::draw_rectangle(1200, 640, 1240, 680, false);
  }
};

class PlatformGame : public fw::app::Game {
 public:
  fw::VarRegistry reg;
  bool init(fw::app::App& app) override {
    fw::objects().add<obj_painted>();
    fw::objects().add<obj_overlay>();
    // An 8x8 red block with its origin at the centre, and a 16x16 green tile sheet.
    fw::SpriteInfo red;
    red.name = "spr_platform_red";
    red.frames.push_back(fw::Image(8, 8, fw::Rgba{255, 0, 0, 255}));
    red.xorigin = red.yorigin = 4;
    fw::sprites().add(red);
    fw::SpriteInfo tiles;
    tiles.name = "spr_platform_tiles";
    fw::Image sheet(32, 16, fw::Rgba{0, 0, 0, 0});
    for (int y = 0; y < 16; ++y)
      for (int x = 16; x < 32; ++x) sheet.set(x, y, fw::Rgba{0, 255, 0, 255});
    tiles.frames.push_back(sheet);
    fw::sprites().add(tiles);
    fw::SpriteInfo blue;
    blue.name = "spr_platform_blue";
    blue.frames.push_back(fw::Image(16, 8, fw::Rgba{0, 0, 255, 255}));
    fw::sprites().add(blue);

    fw::RoomDef d;
    d.name = "room_platform";
    fw::LayerDef ground;
    ground.type = fw::LayerType::Tiles;
    ground.name = "Ground";
    ground.depth = 100;
    ground.cols = 20;
    ground.rows = 12;
    ground.cells.assign(240, 0);
    ground.cells[0] = 1;  // the sheet's second tile at cell (0, 0)
    ground.tileset = "spr_platform_tiles";
    ground.tilesetColumns = 2;
    d.layers.push_back(ground);
    // A strip repeated across the view but not down it, drifting left 2 pixels a step.
    fw::LayerDef strip;
    strip.type = fw::LayerType::Image;
    strip.name = "Strip";
    strip.depth = 50;
    strip.image = "spr_platform_blue";
    strip.htiled = true;
    strip.xoffset = 5;
    strip.yoffset = 150;
    strip.hspeed = -2;
    d.layers.push_back(strip);
    fw::LayerDef inst;
    inst.name = "Instances";
    d.layers.push_back(inst);
    fw::Value values = fw::Value::record();
    values.rec().set("sprite_index", "spr_platform_red");
    values.rec().set("image_xscale", 2);
    d.instances.push_back({"obj_painted", "Instances", 160, 90, values});
    d.instances.push_back({"obj_overlay", "Instances", 0, 0, {}});
    app.runtime().addRoom(d);
    return true;
  }
  fw::VarRegistry& globals() override { return reg; }
};

}  // namespace

TEST(SdlPlatform, DefaultDrawsTilesAndTheInterfaceReachTheScreenshot) {
  auto dir = std::filesystem::temp_directory_path() / ("fw_platform_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string shot = "2:" + (dir / "frame.png").string();
  const char* argv[] = {"fizzlewick", "--headless", "--fixed-step", "--frames", "3", "--screenshot", shot.c_str(),
                        "--quiet"};
  PlatformGame game;
  fw::app::App app;
  fw::app::SdlPlatform platform;
  ASSERT_EQ(app.run(8, argv, game, &platform), 0);

  fw::Image img;
  ASSERT_TRUE(fw::loadPng((dir / "frame.png").string(), img));
  ASSERT_EQ(img.width(), 1280);
  ASSERT_EQ(img.height(), 720);
  auto is = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    fw::Rgba p = img.at(x, y);
    return p.r == r && p.g == g && p.b == b;
  };
  // The room view is 320x180 shown at x4: the red block, 8x8 at x scale 2 about its centre
  // origin, spans room x 152..167 and y 86..93, that is screen x 608..671, y 344..375.
  EXPECT_TRUE(is(640, 360, 255, 0, 0));
  EXPECT_TRUE(is(610, 346, 255, 0, 0));
  EXPECT_FALSE(is(604, 360, 255, 0, 0));  // past the scaled width
  EXPECT_FALSE(is(640, 378, 255, 0, 0));
  EXPECT_TRUE(is(8, 8, 0, 255, 0));       // the tile at cell (0, 0)
  EXPECT_FALSE(is(72, 8, 0, 255, 0));     // the next cell is empty
  EXPECT_TRUE(is(1220, 660, 255, 255, 255));  // the interface over the world
  // The strip covers room rows 150..157 across the whole view and nothing below them.
  EXPECT_TRUE(is(4, 150 * 4 + 2, 0, 0, 255));
  EXPECT_TRUE(is(1276, 157 * 4 + 2, 0, 0, 255));
  EXPECT_FALSE(is(640, 158 * 4 + 2, 0, 0, 255));
  EXPECT_FALSE(is(640, 149 * 4 + 2, 0, 0, 255));
  std::filesystem::remove_all(dir);
}
