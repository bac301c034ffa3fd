// The drink simulation of the make stations: what a pour, a topping press, the sweep and
// the reset do to the drink's counts; which input pours where; the toppings' splash and
// rest windows; and how much the cup holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/input/mouse.hpp"
#include "game/drinks/sim/cup_shape.hpp"
#include "tests/game/drinks/drink_world.hpp"

namespace g = fw::game;
using drinktest::DrinkWorld;

namespace {

// A button of the shelf: only its hover matters to the pour.
class obj_test_shelf_button : public fw::Instance {
  FW_OBJECT(obj_test_shelf_button, Instance)
 public:
  // PourInput writes this in the input callback of each step, so the pour sees the hover together
  // with that step's mouse and keys.
  FW_FIELD(bool, hover, false);
};

// The key the tests hold for ing add.
constexpr int kZ = 'Z';

}  // namespace

// --- the liquid body's opacity ----------------------------------------------------------------

struct TransparencyCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores and
  // must differ from row to row.
  const char* name;
  double milk, tea, matcha, other;
  double expected;
};

// The opacity is worked out from a set of counts alone, so these cases need no room and no physics
// world.
class LiquidTransparency : public ::testing::TestWithParam<TransparencyCase> {};

TEST_P(LiquidTransparency, MilkIsOpaqueAndTeasAreALittleClear) {
  const TransparencyCase& c = GetParam();
  g::PartCounts p;
  p.set("Ingredient_0001", c.milk);
  p.set("Ingredient_0002", c.tea);
  p.set("Ingredient_0007", c.matcha);
  // A topping stands in for the rest of the cup: it should add neither opacity nor weight, so a
  // cup of toppings alone gives 0, the same as an empty one.
  p.set("Ingredient_0003", c.other);
  EXPECT_NEAR(g::liquidTransparency(p), c.expected, 1e-9);
}

// The mixed row is an average weighted by drops, milk counting 1 and tea 0.9: (300 * 1 + 100 *
// 0.9) / 400 = 0.975. The last two rows have no liquid to divide by and must still come out as 0.
INSTANTIATE_TEST_SUITE_P(Cups, LiquidTransparency,
                         ::testing::Values(TransparencyCase{"only_milk", 40, 0, 0, 0, 1},
                                           TransparencyCase{"only_black_tea", 0, 40, 0, 0, 0.9},
                                           TransparencyCase{"only_matcha", 0, 0, 12, 0, 0.9},
                                           TransparencyCase{"three_milk_to_one_tea", 300, 100, 0, 0, 0.975},
                                           TransparencyCase{"toppings_only", 0, 0, 0, 6, 0},
                                           TransparencyCase{"empty_cup", 0, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the counts ----------------------------------------------------------------------------------

class DrinkCounts : public DrinkWorld {
 protected:
  // The shelf button is a type of this test alone, so it is registered here before PourInput
  // creates one through the runtime.
  void SetUp() override {
    DrinkWorld::SetUp();
    fw::objects().add<obj_test_shelf_button>();
  }
};

TEST_F(DrinkCounts, HoldingIngAddPoursOneDropPerStepWhateverTheFrameTime) {
  auto* c = enter();
  select(*c, "Ingredient_0001");
  g::coreGlobal.Delta_time = 2.5;  // a slow machine: still one drop per step
  holdKey(kZ);
  frames(60);
  releaseKey(kZ);
  // Steps with the key up: a pour that ran on after the release would push the totals past 60.
  frames(5);
  EXPECT_EQ(count("Ingredient_0001"), 60);
  // A drop is held in three places, the part count, the controller's list and the liquid body, and
  // all three must agree.
  EXPECT_EQ(c->SoftbodyList.size(), 60u);
  EXPECT_EQ(c->world()->liquid().count(), 60u);
  // The frame time is global, so it is put back for the tests that follow.
  g::coreGlobal.Delta_time = 1;
}

TEST_F(DrinkCounts, OneToppingPressCountsThreeAtOnceAndEachLeavesOnceWhenItFallsOut) {
  auto* c = enter("room_beveragesShop_bartending_free", false);  // no cup: everything falls through
  auto* rim = rt.create<g::obj_cup_top>(320, 360, "Instances_4");
  station = rt.create<drinktest::obj_bartending_makeStation_free>(0, 0);
  station->cup_top = rim->id();
  select(*c, "Ingredient_0003");
  // The key goes down for a single step, which makes this one press; the count and the bodies are
  // checked before the release.
  frame([&] { holdKey(kZ); });
  EXPECT_EQ(count("Ingredient_0003"), 3);
  EXPECT_EQ(rt.count<g::par_hardbody>(), 3);
  releaseKey(kZ);
  // Watch each step: the count falls by one exactly when a body goes.
  int lastBodies = 3;
  // The step limit ends the loop even if a body never leaves; the check after it then fails
  // instead of the test hanging.
  for (int i = 0; i < 400 && lastBodies > 0; ++i) {
    frame();
    const int bodies = rt.count<g::par_hardbody>();
    EXPECT_EQ(count("Ingredient_0003"), bodies);
    lastBodies = bodies;
  }
  EXPECT_EQ(lastBodies, 0);
}

TEST_F(DrinkCounts, ADropThatMissesTheCupIsUncountedAtTheFirstSweepBelowTheRoom) {
  auto* c = enter("room_beveragesShop_bartending_free", false);
  select(*c, "Ingredient_0002");
  c->pourOne(100, 170, true);
  ASSERT_EQ(count("Ingredient_0002"), 1);
  bool seenBelow = false;
  // The position is read before the step, while the drop is still listed. After the step that
  // sweeps it the list is empty, and entry 0 would no longer exist.
  for (int i = 0; i < 60 && count("Ingredient_0002") > 0; ++i) {
    fw::physics::ParticleInfo info;
    if (c->world()->liquid().read(c->SoftbodyList[0], info) && info.position.y > 180) seenBelow = true;
    frame();
  }
  EXPECT_TRUE(seenBelow);
  EXPECT_EQ(count("Ingredient_0002"), 0);
  EXPECT_TRUE(c->SoftbodyList.empty());
  EXPECT_EQ(c->world()->liquid().count(), 0u);
}

TEST_F(DrinkCounts, TheSweepSkipsNoEntryWhenDropsInARowLeave) {
  auto* c = enter("room_beveragesShop_bartending_free", false);
  select(*c, "Ingredient_0001");
  // The five that must go stand next to each other at the front of the list. A forward loop that
  // erased an entry and still moved on would drop the first, third and fifth and leave 5 entries
  // instead of 3.
  for (int i = 0; i < 5; ++i) c->pourOne(20 + 10 * i, 400, true);  // already below the room
  for (int i = 0; i < 3; ++i) c->pourOne(20 + 10 * i, 20, true);
  ASSERT_EQ(count("Ingredient_0001"), 8);
  // Called directly, with no step in between, so the drops are still where they were put and only
  // the sweep can change the totals.
  c->sweep();
  EXPECT_EQ(count("Ingredient_0001"), 3);
  EXPECT_EQ(c->SoftbodyList.size(), 3u);
  EXPECT_EQ(c->world()->liquid().count(), 3u);
}

TEST_F(DrinkCounts, TheResetEmptiesEverythingAndNothingPoursUntilTheNextChoice) {
  auto* c = enter();
  select(*c, "Ingredient_0001");
  holdKey(kZ);
  frames(20);
  releaseKey(kZ);
  frame();
  // A topping is added to the milk so that the reset has both kinds to clear: drops in the liquid
  // and separate bodies.
  select(*c, "Ingredient_0005");
  frame([&] { holdKey(kZ); });
  releaseKey(kZ);
  // Without these the checks after the reset would also pass on a cup that had never been filled.
  ASSERT_GT(count("Ingredient_0001"), 0);
  ASSERT_GT(count("Ingredient_0005"), 0);
  c->ingredient_init();
  frame();
  // The reset may leave entries in the counts as long as each is zero; the test does not ask for
  // an empty map.
  for (const auto& [id, n] : g::drinksGlobal.partCount.parts) EXPECT_EQ(n, 0) << id;
  EXPECT_TRUE(c->SoftbodyList.empty());
  EXPECT_EQ(c->world()->liquid().count(), 0u);
  EXPECT_EQ(rt.count<g::par_hardbody>(), 0);
  EXPECT_EQ(c->creatFunction, g::SpawnRoutine::none);
  // The key is down again but no routine is chosen, so ten steps must add nothing.
  holdKey(kZ);
  frames(10);
  EXPECT_EQ(c->world()->liquid().count(), 0u);
}

TEST_F(DrinkCounts, PartCountTestIncludesBothBoundsAndCompleteTestHoldsForNoLines) {
  g::drinksGlobal.partCount.set("Ingredient_0001", 150);
  EXPECT_TRUE(g::partCount_test("Ingredient_0001", 150, 150));
  EXPECT_TRUE(g::partCount_test("Ingredient_0001", 100, 150));
  EXPECT_FALSE(g::partCount_test("Ingredient_0001", 100, 149));
  // This ingredient was never set here, and a missing entry reads as zero.
  EXPECT_TRUE(g::partCount_test("Ingredient_0009", 0, 0));
  g::drinksGlobal.buttonList_notice.clear();
  EXPECT_TRUE(g::complete_test());
}

// --- where a pour goes, by input source --------------------------------------------------------

struct PourCase {
  const char* name;
  g::InputSource source;
  bool mouseHeld, overShelf, ingAdd;
  int drops;        // after 10 steps
  bool atTheCup;    // the drops fell from the pour point (else from the mouse)
};

// DrinkCounts is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PourInput : public DrinkCounts, public ::testing::WithParamInterface<PourCase> {};

TEST_P(PourInput, TheMouseDecidesWhileHeldAndIngAddPoursAtTheCup) {
  const PourCase& pc = GetParam();
  auto* c = enter();
  auto* shelf = rt.create<obj_test_shelf_button>(0, 0);
  // The pour finds the shelf's buttons through this global list of ids, so the button must be in
  // it for its hover to count.
  g::drinksGlobal.button_ingredient_free = {shelf->id()};
  select(*c, "Ingredient_0002");
  g::uiGlobal.input_source = pc.source;
  devices.mouseMove(1000, 200);  // room (250, 50): far right of the cup
  for (int i = 0; i < 10; ++i) {
    frame([&] {
      if (pc.mouseHeld) devices.mouseButton(fw::input::mouse::Left, true);
      if (pc.ingAdd) holdKey(kZ);
      shelf->hover = pc.overShelf;
    });
    // Put back after each step, so that the next one starts from the case's source whatever this
    // step's input did to it.
    g::uiGlobal.input_source = pc.source;
  }
  EXPECT_EQ(static_cast<int>(c->world()->liquid().count()), pc.drops);
  if (pc.drops > 0) {
    // The pour point is near x = 80 and the mouse is at 250 in the room, 170 away, so a band of 10
    // tells the two apart. The position is read only when drops are expected.
    const double x = c->world()->liquid().positionAt(0).x;
    EXPECT_EQ(std::fabs(x - 80) < 10, pc.atTheCup) << x;
  }
  // The list is global and would otherwise keep the id of a button that belongs to this test's
  // world.
  g::drinksGlobal.button_ingredient_free.clear();
}

// The gamepad rows hold the mouse button down on purpose, to show that it neither pours nor blocks
// ing add there. With the mouse as source, the held button over a shelf button stops ing add as
// well.
INSTANTIATE_TEST_SUITE_P(
    Sources, PourInput,
    ::testing::Values(PourCase{"mouse_held_pours_at_the_mouse", g::InputSource::Mouse, true, false, false, 10, false},
                      PourCase{"mouse_over_a_shelf_button_pours_nothing_even_with_ing_add", g::InputSource::Mouse,
                               true, true, true, 0, false},
                      PourCase{"ing_add_on_the_keyboard_pours_at_the_cup", g::InputSource::Keyboard, false, false,
                               true, 10, true},
                      PourCase{"gamepad_ignores_the_mouse", g::InputSource::Gamepad, true, false, false, 0, false},
                      PourCase{"gamepad_ing_add_pours_at_the_cup", g::InputSource::Gamepad, true, false, true, 10,
                               true},
                      PourCase{"touch_ing_add_pours_at_the_cup", g::InputSource::Touch, false, false, true, 10,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the selection --------------------------------------------------------------------------------

TEST_F(DrinkCounts, ChoosingSetsTheRoutineOfTheRoomAndElsewhereLeavesItAlone) {
  auto* c = enter("room_beveragesShop_bartending_new", false);
  g::drinksGlobal.selected = fw::Value(std::string("Ingredient_0002"));
  c->creat_ingredients();
  EXPECT_EQ(c->creatFunction, g::SpawnRoutine::creat_softbody);
  EXPECT_TRUE(c->softbody);
  // The first part sits in the lowest byte: 150 + 72 * 256 + 38 * 65536 = 2508950.
  EXPECT_EQ(c->color, 150 | (72 << 8) | (38 << 16));
  EXPECT_DOUBLE_EQ(c->alpha, 0.85);
  // The category is an index into softKeys and must lead back to the ingredient's id.
  EXPECT_EQ(c->softKeys[static_cast<std::size_t>(c->category)], "Ingredient_0002");
  g::drinksGlobal.selected = fw::Value(std::string("Ingredient_0006"));
  c->creat_ingredients();
  EXPECT_EQ(c->creatFunction, g::SpawnRoutine::creat_hardbody);
  EXPECT_EQ(c->ingObj.str(), "obj_hardbody_brownsugarBoba");

  auto* elsewhere = enter("room_elsewhere", false);
  // The routine is preset to the liquid one and a topping is chosen, so a choice that took effect
  // here would show as creat_hardbody.
  elsewhere->creatFunction = g::SpawnRoutine::creat_softbody;
  g::drinksGlobal.selected = fw::Value(std::string("Ingredient_0003"));
  elsewhere->creat_ingredients();
  EXPECT_EQ(elsewhere->creatFunction, g::SpawnRoutine::creat_softbody);
}

TEST_F(DrinkCounts, BadIngredientRowsAreOneDebugLineEachAndPourNothing) {
  // Three ways to be bad: too few numbers, parts that are not numbers, and a type that is neither
  // liquid nor topping, with an empty last column.
  g::coreGlobal.Localdata_BeveragesShop_Ingredient = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Creat_Bartending\n"
      "Ingredient_0001,milk,Liquid,\"250,246\"\n"
      "Ingredient_0002,tea,Liquid,\"a,b,c,1\"\n"
      "Ingredient_0009,ice,Ice,\n"));
  auto* c = enter("room_beveragesShop_bartending_new", false);
  for (const char* id : {"Ingredient_0001", "Ingredient_0002", "Ingredient_0009"}) {
    // A fresh capture for each id, so the single line expected belongs to that row alone.
    fw::log::LogCapture log;
    g::drinksGlobal.selected = fw::Value(std::string(id));
    c->creat_ingredients();
    EXPECT_EQ(log.lines().size(), 1u) << id;
    EXPECT_TRUE(log.contains(id));
    EXPECT_EQ(c->creatFunction, g::SpawnRoutine::none);
  }
}

TEST_F(DrinkCounts, ATableWithoutLiquidsLeavesOnlyTheEmptyCategory) {
  // The table is replaced before the room is entered, because softKeys is checked right after
  // entering.
  g::coreGlobal.Localdata_BeveragesShop_Ingredient = std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv("ID,Name,Type,Creat_Bartending\n"
                          "Ingredient_0005,boba,Topping,obj_hardbody_boba\n"
                          "Ingredient_0006,sago,Topping,obj_hardbody_sago\n"));
  auto* c = enter();
  ASSERT_EQ(c->softKeys.size(), 1u);
  // Category 0 is the empty key and is there even when no liquid is.
  EXPECT_EQ(c->softKeys[0], "");
  frame();  // a draw with no liquid categories to walk
}

// The layers run on whatever the station does: ink painted while pouring keeps moving after
// the station stops pouring, and the free room's reset leaves it where it is.
TEST_F(DrinkCounts, InkKeepsMovingWhileNothingPoursAndTheFreeResetLeavesIt) {
  auto* c = enter();
  select(*c, "Ingredient_0001");
  holdKey(kZ);
  frames(20);
  releaseKey(kZ);
  c->activation = false;  // the station slid away
  // Adds up one component of the material over every cell of the layer, so ink that only moves
  // about leaves the sum nearly alone while ink that is wiped lowers it.
  auto inkOf = [&] {
    double ink = 0;
    for (int y = 0; y < c->fluidLayer->height(); ++y)
      for (int x = 0; x < c->fluidLayer->width(); ++x) ink += c->fluidLayer->material(x, y, 3);
    return ink;
  };
  const double painted = inkOf();
  ASSERT_GT(painted, 1);
  // A copy of the whole field: the total alone could not show movement, since moving ink can keep
  // the same sum.
  const std::vector<std::uint8_t> before = c->fluidLayer->fieldBytes(fw::fluid::Field::Material0);
  frames(60);
  EXPECT_NE(c->fluidLayer->fieldBytes(fw::fluid::Field::Material0), before);  // carried on
  EXPECT_GT(inkOf(), 0.5 * painted);                                          // and kept
  c->ingredient_init();  // the free room's reset and both stations' return
  frame();
  EXPECT_GT(inkOf(), 0.5 * painted);
}

// --- the toppings' windows -------------------------------------------------------------------------

struct WindowCase {
  double ystart, window;
};

class ToppingFallWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ToppingFallWindow, ShortensWithTheHeightItStartsAt) {
  EXPECT_NEAR(g::toppingFallWindow(GetParam().ystart), GetParam().window, 1e-9);
}

// The rows fit a straight line from 90 at height 41.6 down to 0 at 199.6, held flat beyond both
// ends. At 168 that gives 90 * (199.6 - 168) / 158 = 18.
INSTANTIATE_TEST_SUITE_P(Heights, ToppingFallWindow,
                         ::testing::Values(WindowCase{10, 90}, WindowCase{25, 90}, WindowCase{41.6, 90},
                                           WindowCase{168, 18}, WindowCase{199.6, 0}, WindowCase{250, 0}));

TEST_F(DrinkCounts, AToppingAtRestClosesItsWindowAndNeverSplashesAfter) {
  // Nothing is poured in this test, so liquid cannot be what closes the window.
  auto* c = enter();
  (void)c;
  auto* body = static_cast<g::par_hardbody*>(
      rt.find(rt.instance_create_layer(80, 120, "Instances_2", g::obj_hardbody_boba::objectIndex())));
  ASSERT_NE(body, nullptr);
  EXPECT_DOUBLE_EQ(body->timer1, g::toppingFallWindow(120));
  // It lands on the cup's bottom; once still for 30 frame units the window shuts.
  for (int i = 0; i < 200 && !body->splashed(); ++i) frame();
  // True here without any liquid met: the flag says that the window is closed, not that a splash
  // was heard.
  EXPECT_TRUE(body->splashed());
  body->dropInWater = true;
  body->soundEffects();  // a closed window plays nothing and stays closed
  EXPECT_TRUE(body->splashed());
}

TEST_F(DrinkCounts, AFallingToppingSplashesOnceWhenItMeetsTheLiquid) {
  auto* c = enter();
  select(*c, "Ingredient_0001");
  holdKey(kZ);
  // The liquid has to be in the cup, with time to settle, before the topping falls.
  frames(120);
  releaseKey(kZ);
  frames(60);
  // Starting at 20, above 41.6, gives the topping the full window of 90, which leaves time to
  // reach the liquid before it runs out.
  auto* body = static_cast<g::par_hardbody*>(
      rt.find(rt.instance_create_layer(80, 20, "Instances_2", g::obj_hardbody_boba::objectIndex())));
  ASSERT_FALSE(body->splashed());
  bool splashed = false;
  for (int i = 0; i < 120 && !splashed; ++i) {
    frame();
    splashed = body->splashed();
  }
  EXPECT_TRUE(splashed);
  EXPECT_GT(body->timer1, 0);  // closed by the liquid, not by the fall window
}

// --- capacity -----------------------------------------------------------------------------------------

TEST_F(DrinkCounts, TheCupHoldsSevenHundredSettledDropsAndKeepsThem) {
  auto* c = enter();
  select(*c, "Ingredient_0001");
  holdKey(kZ);
  // One drop per step makes 720, a little over the seven hundred of the name.
  frames(720);
  releaseKey(kZ);
  frames(180);  // three seconds to settle
  EXPECT_EQ(count("Ingredient_0001"), 720);
  // The count alone would miss a drop that had left the cup but not yet fallen far enough to be
  // swept, so each position is tested against the cup's shape too.
  int inside = 0;
  const auto& l = c->world()->liquid();
  for (std::size_t i = 0; i < l.count(); ++i)
    inside += g::insideCup(l.positionAt(i).x, l.positionAt(i).y, 80, 90) ? 1 : 0;
  EXPECT_EQ(inside, 720);
}
