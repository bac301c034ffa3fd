// The town's room controllers: the "ChineseOnly" layer, the day-night light, the train
// station's HUD, clock and key-hint pills; and the scenery props' solidity, depths, the
// evening shade and the counter pieces.
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/contracts/services.hpp"
#include "game/town/props/room_controllers.hpp"
#include "game/town/props/scenery_props.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;

namespace {

// The tests start a small room, create a controller or prop in it, and read back the layer,
// globals, instance fields or recorded pills that result. SetUp adds one room with the ChineseOnly
// layer and two plain ones, so a test picks its situation by room name. A room has to be running
// before anything is created in it. Some effects are checked straight after creation, others after
// frames() has run a step, a draw or a room change, and that difference is often the point of the
// test.
class RoomControllers : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::RoomDef d = fw::test::testRoom("room_with_layer");
    fw::LayerDef chinese;
    chinese.type = fw::LayerType::Tiles;
    chinese.name = "ChineseOnly";
    d.layers.push_back(chinese);
    rt.addRoom(d);
    addRooms({"room_bare", "room_next"});
  }
  void TearDown() override {
    // The pill test installs a lambda that refers to its own locals. These are gone by now, so the
    // hook is cleared before the base class takes the world down.
    services().notificationGuide = nullptr;
    GameWorld::TearDown();
  }
  // The id is looked up on each call, so the answer is for the room that is running now.
  bool chineseShown() { return rt.layer_get_visible(rt.layer_get_id("ChineseOnly")); }
};

TEST_F(RoomControllers, EachHidesTheChineseOnlyLayerInEveryLanguage) {
  for (int object : {obj_livingroom_2F_controller::objectIndex(), obj_neighborhood_controller::objectIndex(),
                     obj_trainstation_controller::objectIndex()}) {
    SCOPED_TRACE(fw::objects().get(object)->name);
    ASSERT_TRUE(rt.start(room("room_with_layer")));
    // Restarting the room has to bring the layer back. Without this check a layer left hidden by
    // the previous controller would let one that does nothing pass.
    ASSERT_TRUE(chineseShown());
    // No frame runs before the check below, so the hiding has to happen during creation.
    rt.instance_create_layer(0, 0, "Instances", object);
    EXPECT_FALSE(chineseShown());
  }
}

TEST_F(RoomControllers, ARoomWithoutTheLayerSaysSoAndTheControllerStillWorks) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  // The capture begins after the room has started, so the count covers what the controller's
  // creation logs.
  fw::log::LogCapture log;
  // Set to true first, so that the false below can only come from the controller. It shows that
  // creation went on past the missing layer.
  coreGlobal.timeFlow = true;
  rt.create<obj_trainstation_controller>(0, 0);
  EXPECT_EQ(log.count("no layer ChineseOnly"), 1);
  EXPECT_FALSE(coreGlobal.timeFlow);
}

TEST_F(RoomControllers, LeavingTheStationTurnsHudAndClockOnWhateverTheyWere) {
  // The false round tells turning the two on from putting back what they were: a controller that
  // restored the old values would pass with true and fail here.
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    ASSERT_TRUE(rt.start(room("room_bare")));
    uiGlobal.HUD = before;
    coreGlobal.timeFlow = before;
    rt.create<obj_trainstation_controller>(0, 0);
    EXPECT_FALSE(uiGlobal.HUD);
    EXPECT_FALSE(coreGlobal.timeFlow);
    rt.room_goto(room("room_next"));
    // The room change is requested above, and the frame gives it time to happen before the globals
    // are read.
    frames(1);
    EXPECT_TRUE(uiGlobal.HUD);
    EXPECT_TRUE(coreGlobal.timeFlow);
  }
}

TEST_F(RoomControllers, TheLivingRoomLightGoesOffOnTheFirstStepAndBackAtRoomEnd) {
  // A stand-in day-night light: the controller finds it by name.
  static bool registered = false;
  // The object registry outlives a single test, so the flag keeps a repeated run in the same
  // process from adding the type twice.
  if (!registered) {
    fw::objects().addType("obj_lighting", -1, [] { return std::make_unique<fw::Instance>(); });
    registered = true;
  }
  ASSERT_TRUE(rt.start(room("room_bare")));
  fw::Instance* light = rt.find(rt.instance_create_layer(0, 0, "Instances", fw::objects().find("obj_lighting")));
  // The last check reads the light's id through this pointer after the room change, so the
  // instance has to survive leaving the room.
  light->persistent = true;
  rt.create<obj_livingroom_2F_controller>(0, 0);
  EXPECT_TRUE(light->active()) << "not before the first step";
  frames(1);
  EXPECT_FALSE(light->active());
  rt.room_goto(room("room_next"));
  frames(1);
  EXPECT_TRUE(rt.findAny(light->id())->active());
}

// One input situation and the sprites expected for it, listed in the order of hints[0] to
// hints[2]. The family matters for a gamepad; the other sources pass an empty one.
struct PillCase {
  InputSource source;
  const char* family;
  const char* roll;
  const char* interact;
  const char* move;
};

class StationPills : public RoomControllers, public ::testing::WithParamInterface<PillCase> {};

TEST_P(StationPills, GlyphsFollowTheInputSourceAndPadFamily) {
  const PillCase c = GetParam();
  const auto hints = trainstationHints(c.source, c.family);
  // The text keys are the same for every source and pad; the glyphs alone vary.
  EXPECT_EQ(hints[0].textKey, "hud_guide_PSCon_roll");
  EXPECT_EQ(hints[1].textKey, "hud_guide_PSCon_interact");
  EXPECT_EQ(hints[2].textKey, "hud_guide_PSCon_move");
  EXPECT_EQ(hints[0].glyph, c.roll);
  EXPECT_EQ(hints[1].glyph, c.interact);
  EXPECT_EQ(hints[2].glyph, c.move);
  // The arrow-keys sprite is drawn at full size and a stick at half, so the Xbox stick expects
  // 0.5. The std::string makes this a comparison of text, not of pointers.
  EXPECT_DOUBLE_EQ(hints[2].glyphScale, std::string(c.move) == "spr_vk_Direction" ? 1.0 : 0.5);
}

// Mouse and None share the keyboard glyphs, and Touch borrows the Xbox ones. Both "ps5" and "psx"
// lead to the ps set, while a family without a set of its own, such as "steam deck", falls back to
// the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Sources, StationPills,
    ::testing::Values(
        PillCase{InputSource::Keyboard, "", "spr_vk_Space", "spr_vk_F", "spr_vk_Direction"},
        PillCase{InputSource::Mouse, "", "spr_vk_Space", "spr_vk_F", "spr_vk_Direction"},
        PillCase{InputSource::None, "", "spr_vk_Space", "spr_vk_F", "spr_vk_Direction"},
        PillCase{InputSource::Touch, "", "spr_gp_face1_xbox", "spr_gp_face2_xbox", "spr_gp_stickl_xbox"},
        PillCase{InputSource::Gamepad, "ps5", "spr_gp_face1_ps", "spr_gp_face2_ps", "spr_gp_stickl_ps"},
        PillCase{InputSource::Gamepad, "psx", "spr_gp_face1_ps", "spr_gp_face2_ps", "spr_gp_stickl_ps"},
        PillCase{InputSource::Gamepad, "xbox 360", "spr_gp_face1_xbox", "spr_gp_face2_xbox", "spr_gp_stickl_xbox"},
        PillCase{InputSource::Gamepad, "switch", "spr_gp_face1_switch", "spr_gp_face2_switch",
                 "spr_gp_stickl_switch"},
        PillCase{InputSource::Gamepad, "steam deck", "spr_vk_Space", "spr_vk_F", "spr_vk_Direction"}));

TEST_F(RoomControllers, PillsChainRightToLeftOnlyWhileGuideIsSet) {
  struct Drawn {
    double x, y;
    int glyph;
    std::string text;
  };
  std::vector<Drawn> drawn;
  // Records each pill and reports a width of 100. The controller places the next pill by that
  // width, so the positions below depend on it.
  services().notificationGuide = [&](const KeyHintPill& p) {
    drawn.push_back({p.rightX, p.bottomY, p.glyph, std::string(p.key)});
    return 100.0;
  };
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* station = rt.create<obj_trainstation_controller>(0, 0);
  // The guide is still as creation left it, so this frame must draw no pill.
  frames(1);
  EXPECT_TRUE(drawn.empty());
  station->guide = true;
  inputGlobals().input_source = InputSource::Keyboard;
  frames(1);
  ASSERT_EQ(drawn.size(), 3u);
  const double W = coreGlobal._gui_W, H = coreGlobal._gui_H;
  EXPECT_EQ(drawn[0].text, "hud_guide_PSCon_roll");
  EXPECT_DOUBLE_EQ(drawn[0].x, W - 20);
  // The chain starts at W - 10 and moves left by width plus gap, 110 a pill; each pill's right
  // edge lies another 10 in. That gives W - 20, W - 130 and W - 240.
  EXPECT_DOUBLE_EQ(drawn[1].x, W - 10 - 100 - 10 - 10);
  EXPECT_DOUBLE_EQ(drawn[2].x, W - 10 - 2 * (100 + 10) - 10);
  for (const Drawn& d : drawn) EXPECT_DOUBLE_EQ(d.y, H - 5);
  EXPECT_EQ(drawn[2].glyph, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_vk_Direction"));
}

// --- scenery props ------------------------------------------------------------------------------

struct SolidCase {
  const char* object;
  bool solid;
};

class PropSolidity : public RoomControllers, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(PropSolidity, ColliderDefault) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* e = rt.get<fw::game::par_entity>(rt.instance_create_layer(50, 50, "Instances", fw::objects().find(GetParam().object)));
  // An object of another kind or an unknown name stops the test here instead of being
  // dereferenced.
  ASSERT_NE(e, nullptr);
  // No frame has run, so this is the value creation gives.
  EXPECT_EQ(e->Collider, GetParam().solid) << e->object_name();
}

INSTANTIATE_TEST_SUITE_P(
    Props, PropSolidity,
    ::testing::Values(SolidCase{"obj_flower_7", false},
                      SolidCase{"obj_bridge_neighborhood", false},
                      SolidCase{"obj_stairs_livingroom_wall", true},
                      SolidCase{"obj_resort_nursingHome_0", true},
                      SolidCase{"obj_postOffice_counter_0", true},
                      SolidCase{"obj_postOffice_lamp", false},
                      SolidCase{"obj_bunShop_counter_0", true},
                      SolidCase{"obj_bunShop_paperSack", false},
                      SolidCase{"obj_bunShop_steamer_1", false}));

TEST_F(RoomControllers, PropsSortedByTheirFootUseMinusY) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* flower = rt.create<obj_flower_7>(40, 77);
  auto* wall = rt.create<obj_stairs_livingroom_wall>(40, 91);
  auto* bridge = rt.create<obj_bridge_neighborhood>(40, 16);
  // Depth is read after a frame. It is minus y, so the wall at 91 gets -91 and sorts below the
  // flower's -77.
  frames(1);
  EXPECT_DOUBLE_EQ(flower->depth, -77);
  EXPECT_DOUBLE_EQ(wall->depth, -91);
  EXPECT_DOUBLE_EQ(bridge->depth, -16);
}

TEST_F(RoomControllers, ABunShopCounterAnywhereSetsOutItsFivePiecesOverIt) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* counter = rt.create<obj_bunShop_counter_0>(150, 120);
  // The offsets are from the counter's own position, and order is how far the piece's depth lies
  // below the counter's.
  struct Piece {
    int object;
    double dx, dy;
    int order;
  };
  // With the counter at (150, 120) the paper sack belongs at (143, 38). Sorted by its own y it
  // would get depth -38, so the pieces take their depth from the counter instead.
  const Piece pieces[] = {{obj_bunShop_paperSack::objectIndex(), -7, -82, 1},
                          {obj_bunShop_thermalCabinet::objectIndex(), 3, -70, 2},
                          {obj_bunShop_cashRegister::objectIndex(), -1, -54, 3},
                          {obj_bunShop_steamer_0::objectIndex(), -9, -56, 4},
                          {obj_bunShop_steamer_1::objectIndex(), -19, -15, 5}};
  frames(1);
  for (const Piece& p : pieces) {
    SCOPED_TRACE(fw::objects().get(p.object)->name);
    // Exactly one piece of each kind, which also makes the lookup below sure to find it.
    ASSERT_EQ(rt.count(p.object), 1);
    const fw::Instance* in = rt.find(rt.instance_find(p.object));
    EXPECT_DOUBLE_EQ(in->x, 150 + p.dx);
    EXPECT_DOUBLE_EQ(in->y, 120 + p.dy);
    EXPECT_DOUBLE_EQ(in->depth, counter->depth - p.order) << "over the counter whatever its y";
  }
}

TEST_F(RoomControllers, APostOfficeCounterSetsOutItsLampEnvelopeAndPlant) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* counter = rt.create<obj_postOffice_counter_0>(112, 96);
  frames(1);
  auto* lamp = rt.first<obj_postOffice_lamp>();
  auto* envelope = rt.first<obj_postOffice_envelope>();
  auto* plant = rt.first<obj_postOffice_plant_0>();
  ASSERT_TRUE(lamp && envelope && plant);
  // From the counter at (112, 96) the offsets are (-46, -20) for the lamp, (20, -42) for the
  // envelope and (41, -56) for the plant.
  EXPECT_DOUBLE_EQ(lamp->x, 66);
  EXPECT_DOUBLE_EQ(lamp->y, 76);
  EXPECT_DOUBLE_EQ(envelope->x, 132);
  EXPECT_DOUBLE_EQ(envelope->y, 54);
  EXPECT_DOUBLE_EQ(plant->x, 153);
  EXPECT_DOUBLE_EQ(plant->y, 40);
  EXPECT_DOUBLE_EQ(lamp->depth, counter->depth - 1);
}

TEST_F(RoomControllers, TheRoomShadeTurnsToItsEveningFrameAt1830) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* shade = rt.create<obj_shadow_myroom>(0, 0);
  // 18:30 is 18 * 3600 + 1800 = 66600 seconds. The values are 18:29, one second before the change,
  // the change itself, which already counts as evening, and a time late in the evening.
  for (double t : {66540.0, 66599.0, 66600.0, 80000.0}) {
    coreGlobal.GameTime = t;
    frames(1);
    EXPECT_EQ(shade->image_index, t >= 66600 ? 1 : 0) << t;
  }
}

}  // namespace
