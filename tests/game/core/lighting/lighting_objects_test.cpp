// The lighting objects' logic without drawing: light entities and lamps, the outdoor
// lighting's motes and phase flags through windows, rooms and day ends, the indoor lighting
// and its patches, and the dungeon's hosts.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/particles/particles.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/core/lighting/obj_lighting.hpp"
#include "game/core/lighting/obj_lighting_indoor.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;
using fw::make_colour_rgb;

namespace {

// Game time is counted in seconds from midnight, so h(16.5) is 59400 and h(19) + 300 is 19:05.
constexpr double h(double hours) { return hours * 3600; }

// Supplies the rooms and lookups for the lighting tests. Just one of its rooms, room_below_wall,
// has the layer Tiles_BelowWall, from which high glows take their depth; the others serve to show
// what happens without it.
class Lighting : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRooms({"room_parent", "room_neighborhood", "room_myroom", "room_trainstation", "room_beveragesShop_0"});
    fw::RoomDef below = fw::test::testRoom("room_below_wall", 640, 360);
    fw::LayerDef layer;
    layer.name = "Tiles_BelowWall";
    layer.depth = 150;
    below.layers.push_back(layer);
    rt.addRoom(below);
  }
  // The frame after the request lets the room change take place, so the new room is in force when
  // this returns.
  void go(const char* name) {
    rt.room_goto(room(name));
    frames(1);
  }
  // Finds the lighting by object, taking the first if there are several. With none it looks up
  // kNoInstance, so a test should check the pointer before using it.
  obj_lighting* lighting() {
    return static_cast<obj_lighting*>(rt.findAny(rt.all(obj_lighting::objectIndex()).empty()
                                                     ? fw::kNoInstance
                                                     : rt.all(obj_lighting::objectIndex()).front()));
  }
  fw::Instance* townPlayer(double x, double y) {
    return rt.find(rt.instance_create_layer(x, y, "Instances", fw::objects().find("obj_player")));
  }
};

// Colours are integers with red in the lowest byte: 4235519 is 255 + 160 * 256 + 64 * 65536, an
// orange, and 255 alone is pure red. The record handed over at creation stands for the values a
// room gives an instance.
TEST_F(Lighting, ALightEntityGlowsOrangeUnlessTheRoomGivesItsColour) {
  ASSERT_TRUE(rt.start(room("room_parent")));
  auto* plain = rt.create<obj_lighting_lamp>(10, 10);
  EXPECT_EQ(plain->light_color, 4235519);
  EXPECT_EQ(plain->sprite, propSprite("spr_glow"));
  fw::Record red;
  red.set("light_color", fw::Value(255));
  EXPECT_EQ(rt.create<obj_lighting_lamp>(10, 10, "Instances", &red)->light_color, 255);
  // A colour that is no number keeps the default, with a debug line naming the field.
  fw::log::LogCapture log;
  fw::Record word;
  word.set("light_color", fw::Value("red"));
  EXPECT_EQ(rt.create<obj_lighting_lamp>(10, 10, "Instances", &word)->light_color, 4235519);
  EXPECT_TRUE(log.contains("light_color")) << (log.lines().empty() ? "" : log.lines().front());
}

// The glows are offsets from the lamp's own position, listed in the order in which they are
// visited. The flag says whether they must be high glows.
struct LampCase {
  const char* object;
  std::vector<std::pair<double, double>> glows;
  bool high;
};

class LampGlows : public Lighting, public ::testing::WithParamInterface<LampCase> {};

// The lamp stands at (100, 200), so a glow at (108, 192) is recorded as (8, -8). The lists are
// compared whole: a missing, extra or reordered glow fails as well as a misplaced one.
TEST_P(LampGlows, EachLampSetsOutItsGlowsAtItsBulbs) {
  const LampCase& c = GetParam();
  ASSERT_TRUE(rt.start(room("room_below_wall")));
  rt.instance_create_layer(100, 200, "Instances", fw::objects().find(c.object));
  std::vector<std::pair<double, double>> seen;
  // Asking for the parent object visits ordinary and high glows alike, so a lamp that made the
  // wrong kind is caught by the check inside.
  rt.with(par_lightingEntity::objectIndex(), [&](fw::Instance& g) {
    seen.emplace_back(g.x - 100, g.y - 200);
    EXPECT_EQ(g.isA(obj_lighting_highLamp::objectIndex()), c.high);
    if (c.high) {
      EXPECT_DOUBLE_EQ(g.depth, 150);  // the depth of "Tiles_BelowWall"
    }
    // A high glow takes over the depth of the wall layer but still belongs to the layer it was
    // created on.
    EXPECT_EQ(g.layer(), "Instances");
  });
  EXPECT_EQ(seen, c.glows);
}

INSTANTIATE_TEST_SUITE_P(Lamps, LampGlows,
                         ::testing::Values(LampCase{"obj_lamp_1", {{8, -8}}, false},
                                           LampCase{"obj_lamp_2", {{11, -10}, {5, -7}}, false},
                                           LampCase{"obj_lamp_3", {{5, -10}, {11, -7}}, false},
                                           LampCase{"obj_highLamp", {{-3, -33}}, true}),
                         [](const auto& info) { return std::string(info.param.object); });

// obj_lamp_3 has two glows and both must receive the cyan, 16776960. The lamp placed without a
// colour leaves its single glow at the default orange, which also shows that the colour does not
// leak from one lamp to the next.
TEST_F(Lighting, ALampPlacedWithAColourGivesItToItsGlows) {
  ASSERT_TRUE(rt.start(room("room_parent")));
  fw::Record cyan;
  cyan.set("light_color", fw::Value(16776960));
  rt.instance_create_layer(0, 0, "Instances", obj_lamp_3::objectIndex(), &cyan);
  rt.create<obj_lamp_1>(50, 0);
  std::vector<int> colours;
  rt.each<obj_lighting_lamp>([&](obj_lighting_lamp& g) { colours.push_back(g.light_color); });
  EXPECT_EQ(colours, (std::vector<int>{16776960, 16776960, 4235519}));
}

// A missing wall layer is logged and is no error: the glow stays at depth 0 and is still usable.
TEST_F(Lighting, AHighGlowInARoomWithoutTheWallLayerKeepsItsDepth) {
  ASSERT_TRUE(rt.start(room("room_parent")));
  fw::log::LogCapture log;
  auto* g = static_cast<fw::Instance*>(rt.create<obj_lighting_highLamp>(0, 0));
  EXPECT_DOUBLE_EQ(g->depth, 0);
  EXPECT_TRUE(log.contains("Tiles_BelowWall"));
}

// The glows are instances of their own. Destroying obj_lamp_2 leaves its two glows lit, and it is
// the room change that removes them.
TEST_F(Lighting, GlowsEndWithTheRoomNotWithTheLamp) {
  ASSERT_TRUE(rt.start(room("room_parent")));
  auto* lamp = rt.create<obj_lamp_2>(50, 50);
  lamp->instance_destroy();
  frames(1);
  EXPECT_EQ(rt.count<obj_lighting_lamp>(), 2);
  go("room_myroom");
  EXPECT_EQ(rt.count<obj_lighting_lamp>(), 0);
}

// Follows one lighting object through a whole day. Streaming is on in the morning and at dusk and
// off otherwise, while the four part flags record which windows have been reached and stay set
// until the day ends.
TEST_F(Lighting, MotesStartAndStopOncePerWindowAndAgainAfterADayEnd) {
  coreGlobal.GameTime = h(8);
  ASSERT_TRUE(rt.start(room("room_parent")));
  rt.create<obj_lighting>(0, 0);
  go("room_neighborhood");
  townPlayer(200, 150);
  obj_lighting* l = lighting();
  ASSERT_TRUE(l && l->motes());
  frames(2);
  EXPECT_TRUE(l->part_morning);
  EXPECT_TRUE(l->motesStreaming());
  EXPECT_GT(l->motes()->count(), 0u);
  // Streaming around the player, 1.5 views each way.
  coreGlobal._cam_W = 320;
  // With a view of 320 by 180, one and a half views are 480 across and 270 down. The extra 1 in
  // the checks is slack at the border.
  coreGlobal._cam_H = 180;
  frames(1);
  for (const auto& p : l->motes()->particles()) {
    EXPECT_NEAR(p.x, 200, 480 + 1);
    EXPECT_NEAR(p.y, 150, 270 + 1);
  }
  struct Step {
    double t;
    bool streaming, morning, daytime, dusk, evening;
  };
  // The clock jumps from row to row with one frame each. Flags add up, so by 19:12 all four are
  // true, while motes stream in the 16:30 row alone. At 23:00 nothing changes any more.
  for (const Step& s : {Step{h(9), false, true, true, false, false}, Step{h(16.5), true, true, true, true, false},
                        Step{h(19.2), false, true, true, true, true}, Step{h(23), false, true, true, true, true}}) {
    coreGlobal.GameTime = s.t;
    frames(1);
    SCOPED_TRACE(s.t);
    EXPECT_EQ(l->motesStreaming(), s.streaming);
    EXPECT_EQ(l->part_morning, s.morning);
    EXPECT_EQ(l->part_daytime, s.daytime);
    EXPECT_EQ(l->part_dusk, s.dusk);
    EXPECT_EQ(l->part_evening, s.evening);
  }
  // A day end clears the flags even while the lighting is switched off, and the next
  // morning's motes start at the first step.
  rt.deactivateObject(obj_lighting::objectIndex());
  dayEnd();
  EXPECT_FALSE(l->part_morning || l->part_daytime || l->part_dusk || l->part_evening);
  rt.activateObject(obj_lighting::objectIndex());
  // The test last set the clock to 23:00, so a morning flag here depends on dayEnd having moved
  // the time on to the morning as well as clearing the flags.
  frames(1);
  EXPECT_TRUE(l->part_morning);
  EXPECT_TRUE(l->motesStreaming());
}

// The clock stays at 8:00 on entering room_myroom, so it is the room and not the time that stops
// the motes there. Keeping the same particle system means that a pointer to it stays valid across
// rooms.
TEST_F(Lighting, RoomsStopOrStartTheMotes) {
  coreGlobal.GameTime = h(8);
  ASSERT_TRUE(rt.start(room("room_parent")));
  rt.create<obj_lighting>(0, 0);
  go("room_neighborhood");
  obj_lighting* l = lighting();
  frames(5);
  ASSERT_GT(l->motes()->count(), 0u);
  // The player's room: stopped, the live ones gone (the system itself is kept, made once).
  auto* system = l->motes();
  go("room_myroom");
  EXPECT_FALSE(l->motesStreaming());
  EXPECT_EQ(l->motes()->count(), 0u);
  EXPECT_EQ(l->motes(), system);
  // The train station at 17:00: streaming again, but its area is left where it was (no
  // player in these rooms moves it).
  coreGlobal.GameTime = h(17);
  go("room_trainstation");
  EXPECT_TRUE(l->motesStreaming());
}

// At 19:05 the lamp glow is halfway through its ten-minute rise to 0.5, giving 0.25, and the halo
// is a twelfth of the way to 0.75, giving 0.0625. The pause is set before the frame, so these
// values must be updated while the game is paused.
TEST_F(Lighting, TheTintFollowsTheClockEveryStepPausedOrNot) {
  coreGlobal.GameTime = h(19) + 300;
  ASSERT_TRUE(rt.start(room("room_parent")));
  auto* l = rt.create<obj_lighting>(0, 0);
  coreGlobal.gamePause = true;
  frames(1);
  EXPECT_DOUBLE_EQ(l->darkness_point, 0.25);
  EXPECT_DOUBLE_EQ(l->darkness_aperture, 0.0625);
  EXPECT_EQ(l->light_color, outdoorTintAt(h(19) + 300).colour);
}

// At 11:00 the room has no darkness at all but the window patches still have 0.1, so the two
// follow separate schedules. At 19:05 the indoor lamp glow is half of its full 0.8.
TEST_F(Lighting, IndoorLightAndItsPatches) {
  coreGlobal.GameTime = h(11);
  ASSERT_TRUE(rt.start(room("room_myroom")));
  auto* indoor = rt.create<obj_lighting_indoor>(0, 0);
  auto* plain = rt.create<obj_lighting_project_window>(40, 20);
  auto* fading = rt.create<obj_lighting_project_window_fade>(80, 20);
  frames(1);
  EXPECT_DOUBLE_EQ(indoor->darkness, 0);
  EXPECT_DOUBLE_EQ(plain->darkness, 0.1);
  EXPECT_EQ(plain->light_color, make_colour_rgb(251, 255, 177));
  EXPECT_FALSE(plain->fades());
  EXPECT_TRUE(fading->fades());
  coreGlobal.GameTime = h(19) + 300;
  frames(1);
  EXPECT_DOUBLE_EQ(indoor->darkness_point, 0.4);
  EXPECT_DOUBLE_EQ(indoor->depth, -9999);
}

TEST_F(Lighting, TheDungeonHostsOwnARendererEach) {
  ASSERT_TRUE(rt.start(room("room_parent")));
  EXPECT_EQ(bulbRenderer(rt), nullptr);
  // The over host is created first, so each lookup must tell the two kinds apart and cannot simply
  // return the renderer of the oldest host.
  auto* over = rt.create<obj_bulb_over>(0, 0);
  auto* bulb = rt.create<obj_bulb>(0, 0);
  ASSERT_EQ(bulbRenderer(rt), bulb->renderer());
  ASSERT_EQ(bulbOverRenderer(rt), over->renderer());
  EXPECT_EQ(bulb->renderer()->ambient(), make_colour_rgb(200, 200, 200));
  EXPECT_EQ(over->renderer()->ambient(), make_colour_rgb(100, 100, 100));
  EXPECT_DOUBLE_EQ(over->depth, -9000);
  EXPECT_TRUE(bulb->renderer()->hardShadows());
  EXPECT_FALSE(bulb->renderer()->smoothing());
  // Drawn without a renderer the hosts do nothing (a headless test) and free theirs at clean-up.
  frames(1);
  bulb->instance_destroy();
  // The lookup must stop returning the renderer as soon as its host is destroyed, or callers would
  // hold a pointer to a freed object.
  EXPECT_EQ(bulbRenderer(rt), nullptr);
}

}  // namespace
