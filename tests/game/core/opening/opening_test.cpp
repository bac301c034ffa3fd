// The opening story: its layout, the pages on the timeline, the fades and the slide, the
// hold that skips it, the typewriter by language, and what it puts away and brings back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/files/paths.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/gamepads.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/opening/obj_opening.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace {

using fw::game::coreGlobal;
using fw::game::obj_opening;

// Puts the opening in a headless world where input, the page pictures and the rooms are ready
// before a test begins. start() makes the opening, and frame() then moves input and game time
// forward together.
class OpeningWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    const char* src = std::getenv("FW_SOURCE_DIR");
    fw::files::setGameRoot(src ? src : ".");
    // The current devices and verbs point at this fixture's own members, so TearDown has to clear
    // both before the fixture is destroyed.
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(fw::game::gameVerbTable());
    // Every page shares the first page's size: 960 x 720 on the interface.
    for (const char* name : {"spr_opening_1", "spr_opening_2", "spr_opening_3", "spr_opening_4", "spr_opening_5",
                             "spr_opening_6", "spr_opening_8", "spr_opening_9", "spr_opening_10"}) {
      // No spr_opening_7 is added, because page seven is words with no picture of its own.
      fw::SpriteMeta m;
      m.name = name;
      m.width = 960;
      m.height = 720;
      fw::assets().addSprite(m);
    }
    addRooms({"room_opening", "room_myroom"});
  }
  void TearDown() override {
    // Ending the game takes a frame to carry out, and that frame runs while the conversation and
    // the input pointers are still in place.
    rt.game_end();
    rt.runFrame();
    fw::game::unloadConversation();
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    GameWorld::TearDown();
  }

  // The language goes into Config and its conversation is loaded before the opening is created,
  // because the typing speed depends on the language.
  obj_opening* start(const std::string& language = "English") {
    coreGlobal.Config = std::make_shared<fw::game::ConfigFile>();
    coreGlobal.Config->set("Language", fw::Value(language));
    // EXPECT rather than ASSERT: a failed ASSERT returns nothing, which does not compile in a
    // function with a return value.
    EXPECT_TRUE(fw::game::loadConversation(language));
    EXPECT_TRUE(rt.start(room("room_opening")));
    return rt.create<obj_opening>(0, 0, "Instances");
  }
  // Runs one step with the Interact key up or down. Key events go out only when that state
  // changes, so frame(true) twice is one press that stays down. The order matters: the devices
  // open the frame and take the key, the verbs read it, and then the game runs on the result.
  void frame(bool interact = false) {
    devices.beginFrame();
    if (interact && !held_) devices.keyDown(fw::input::vk::letter('F'));
    if (!interact && held_) devices.keyUp(fw::input::vk::letter('F'));
    held_ = interact;
    verbs.update();
    rt.runFrame();
    // The same wipe can be met in many frames, so ids go into a set: it counts once, and a second
    // wipe would make the size 2.
    if (auto* w = rt.first<fw::game::obj_transition>()) wipes.insert(w->id().v);
  }
  void frames(int n, bool interact = false) {
    for (int i = 0; i < n; ++i) frame(interact);
  }
  // Runs until the timeline has played the moment at `position`.
  void playTo(obj_opening* o, int position) {
    while (o->timeline_position <= position) frame();
  }
  // Borrows the shared conversation runner and stops it again, so that no conversation is left
  // running for the next caller.
  static std::string firstLine(int page) {
    fw::dialogue::Runner& r = fw::game::conversation();
    r.start("opening_" + std::to_string(page));
    std::string t = r.line().text;
    r.stop();
    return t;
  }
  std::string pictureName(const obj_opening* o) const {
    return fw::assets().name(fw::AssetKind::Sprite, o->sprite_opening);
  }

  // Must stay above verbs, which is built from it: members are initialised in the order they are
  // declared.
  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  std::set<std::int64_t> wipes;  // every wipe seen
  bool held_ = false;
};

// The numbers follow from an interface of 1280 x 720 and a picture of 960 x 720. No frame() is
// run, so the layout has to be ready once the instance is created.
TEST_F(OpeningWorld, LaysThePageOutFromTheFirstPicturesSize) {
  obj_opening* o = start();
  EXPECT_DOUBLE_EQ(o->sprite_x_start, 160);  // (1280 - 960) / 2
  EXPECT_DOUBLE_EQ(o->sprite_y_start, -40);  // (720 - 720) / 3 - 40
  EXPECT_DOUBLE_EQ(o->sprite_x, 160);
  // The end of page nine's slide, 360 above the resting place: -40 - 360.
  EXPECT_DOUBLE_EQ(o->sprite_y_end_9, -400);
  EXPECT_DOUBLE_EQ(o->text_x, 280);  // (720 - 160) / 2: the interface height, not its width
  EXPECT_DOUBLE_EQ(o->text_y, 360);
  EXPECT_DOUBLE_EQ(o->line_width, 960);
  EXPECT_DOUBLE_EQ(o->line_height, 240);
  EXPECT_DOUBLE_EQ(o->line_sep, 40);
  EXPECT_DOUBLE_EQ(o->textScale, 0.8);
  // At a frame-time factor of 1 a full fade takes 60 steps, and the skip hold below takes 180.
  EXPECT_DOUBLE_EQ(o->alpha_speed, 1.0 / 60);
  EXPECT_DOUBLE_EQ(o->skipTime, 180);
  EXPECT_EQ(pictureName(o), "spr_opening_1");
  EXPECT_FALSE(fw::game::uiGlobal.HUD);
  EXPECT_FALSE(fw::game::uiGlobal.HUD_taskbar);
  EXPECT_FALSE(coreGlobal.timeFlow);
}

TEST_F(OpeningWorld, TheTimelineHas32MomentsEndingAt5460) {
  start();
  const fw::Timeline* tl = rt.timeline(fw::game::tl_opening());
  ASSERT_NE(tl, nullptr);
  EXPECT_EQ(tl->moments.size(), 32u);
  EXPECT_EQ(tl->lastMoment(), obj_opening::kEndPosition);
  EXPECT_EQ(tl->moments.begin()->first, 0);
}

// The state after each moment: the picture, the alpha it fades to, whether a line shows and
// which page's (0: none).
struct MomentRow {
  const char* picture;
  double alpha;
  bool line;
  int page;
};

// A page with a picture takes three moments: fade in, show the line, fade out with the line still
// up. Page seven also takes three but keeps page six's picture at alpha 0. With the blank start
// and the end that makes 1 + 6 x 3 + 3 + 3 x 3 + 1 = 32 rows.
TEST_F(OpeningWorld, EachMomentTurnsThePagesInOrder) {
  const MomentRow rows[32] = {
      {"spr_opening_1", 0, false, 0},  {"spr_opening_1", 1, false, 0},  {"spr_opening_1", 1, true, 1},
      {"spr_opening_1", 0, true, 1},   {"spr_opening_2", 1, false, 0},  {"spr_opening_2", 1, true, 2},
      {"spr_opening_2", 0, true, 2},   {"spr_opening_3", 1, false, 0},  {"spr_opening_3", 1, true, 3},
      {"spr_opening_3", 0, true, 3},   {"spr_opening_4", 1, false, 0},  {"spr_opening_4", 1, true, 4},
      {"spr_opening_4", 0, true, 4},   {"spr_opening_5", 1, false, 0},  {"spr_opening_5", 1, true, 5},
      {"spr_opening_5", 0, true, 5},   {"spr_opening_6", 1, false, 0},  {"spr_opening_6", 1, true, 6},
      {"spr_opening_6", 0, true, 6},   {"spr_opening_6", 0, false, 0},  {"spr_opening_6", 0, true, 7},
      {"spr_opening_6", 0, true, 7},   {"spr_opening_8", 1, false, 0},  {"spr_opening_8", 1, true, 8},
      {"spr_opening_8", 0, true, 8},   {"spr_opening_9", 1, false, 0},  {"spr_opening_9", 1, true, 9},
      {"spr_opening_9", 0, true, 9},   {"spr_opening_10", 1, false, 0}, {"spr_opening_10", 1, true, 10},
      {"spr_opening_10", 0, true, 10}, {"spr_opening_10", 0, false, 0},
  };
  obj_opening* o = start();
  const fw::Timeline* tl = rt.timeline(o->timeline_index);
  ASSERT_NE(tl, nullptr);
  ASSERT_EQ(tl->moments.size(), 32u);
  int m = 0;
  for (const auto& [position, action] : tl->moments) {
    // Moments come in order of position, and this stops as soon as the current one has played, so
    // the state read below is its work and not that of a later one.
    playTo(o, position);
    SCOPED_TRACE("moment " + std::to_string(m) + " at " + std::to_string(position));
    const MomentRow& row = rows[m];
    EXPECT_EQ(pictureName(o), row.picture);
    // A moment sets the target at once while sprite_alpha needs time to reach it, so the target is
    // what can be compared here.
    EXPECT_DOUBLE_EQ(o->target_alpha, row.alpha);
    EXPECT_EQ(o->drawText, row.line);
    if (row.line) {
      EXPECT_EQ(o->text, firstLine(row.page));
    }
    ++m;
  }
  EXPECT_TRUE(o->ended);
  EXPECT_EQ(wipes.size(), 1u);
}

TEST_F(OpeningWorld, PageSevenIsWordsOverTheEmptyFrame) {
  obj_opening* o = start();
  const fw::Timeline* tl = rt.timeline(o->timeline_index);
  // Counting from 0, moment 20 is where page seven's line appears; moment 19 took page six's line
  // away.
  auto it = std::next(tl->moments.begin(), 20);
  playTo(o, it->first);
  EXPECT_TRUE(o->drawText);
  EXPECT_DOUBLE_EQ(o->sprite_alpha, 0);  // page 6 faded out before it
  EXPECT_FALSE(o->text.empty());
}

class OpeningFade : public OpeningWorld, public ::testing::WithParamInterface<double> {};

TEST_P(OpeningFade, AFadeTakesOneSecondAtAnyFrameRate) {
  const double delta = GetParam();
  obj_opening* o = start();
  coreGlobal.Delta_time = delta;
  const fw::Timeline* tl = rt.timeline(o->timeline_index);
  playTo(o, std::next(tl->moments.begin(), 1)->first);  // page 1 fades in
  // The fade may already have moved in the frame that played the moment, so its start is measured
  // instead of taken as 0.
  const double before = o->sprite_alpha;
  // 30 steps of 1/60 at factor 1, or 15 steps of 2/60 at factor 2: both add 0.5.
  frames(static_cast<int>(30 / delta));  // half a second
  EXPECT_NEAR(o->sprite_alpha - before, 0.5, 1e-9);
  // This makes one and a half seconds in all, so a fade that ran past its target would read above
  // 1.
  frames(static_cast<int>(60 / delta));
  EXPECT_DOUBLE_EQ(o->sprite_alpha, 1);  // and stops exactly at its target
}

INSTANTIATE_TEST_SUITE_P(FrameRates, OpeningFade, ::testing::Values(1.0, 2.0));

TEST_F(OpeningWorld, PageNineSlidesUp360AndPageTenRestsAgain) {
  obj_opening* o = start();
  const fw::Timeline* tl = rt.timeline(o->timeline_index);
  playTo(o, std::next(tl->moments.begin(), 26)->first);
  EXPECT_TRUE(o->sprite_move_y);
  const double start = o->sprite_y_start;
  frames(90);
  // The slide covers 360 in 180 frames, 2 a frame, so the tolerance is one frame's travel.
  EXPECT_NEAR(o->sprite_y, start - 180, 2.0);
  // 190 frames at 2 would be 380, so reaching exactly 360 shows that the slide is held at its end.
  frames(100);
  EXPECT_DOUBLE_EQ(o->sprite_y, start - 360);  // stops exactly at the end, 3 seconds on
  playTo(o, std::next(tl->moments.begin(), 28)->first);
  EXPECT_FALSE(o->sprite_move_y);
  EXPECT_DOUBLE_EQ(o->sprite_y, start);
}

struct SkipCase {
  const char* name;
  double delta;      // frame-time factor
  int hold;          // steps Interact is held
  int thenRelease;   // steps released after
  int holdAgain;     // steps held once more
  bool skipped;
  // The timer grows by the frame-time factor on each held step: 90 steps at 2 reach 180, while 89
  // give 178 and fall short.
  double timer;      // skipTimer at the end
};

class OpeningSkip : public OpeningWorld, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(OpeningSkip, HoldingInteractSkipsOnlyOnceTheHoldIsComplete) {
  const SkipCase& c = GetParam();
  // The id is kept because the pointer from start() would dangle once the room has ended.
  const fw::InstanceId id = start()->id();
  coreGlobal.Delta_time = c.delta;
  // The skip's wipe may end the room (and the opening with it) before the last step, so
  // the opening is read through its id each step and its last values kept.
  struct Seen {
    // Starts as true, so the check for a hidden line passes only if a step really saw the skip
    // hide it.
    bool ended = false, drawText = true;
    double skipTimer = 0;
    std::string camMode;
  } seen;
  auto steps = [&](int n, bool held) {
    for (int i = 0; i < n; ++i) {
      frame(held);
      if (const obj_opening* o = rt.get<obj_opening>(id)) {
        seen = {o->ended, o->drawText, o->skipTimer, coreGlobal._cam_mode};
      }
    }
  };
  steps(c.hold, true);
  steps(c.thenRelease, false);
  steps(c.holdAgain, true);
  // The key stays down here only after a second hold, which is why the broken-off hold ends at 100
  // + 2 = 102.
  steps(2, c.holdAgain > 0);  // the jump plays on the next timeline pass
  EXPECT_EQ(seen.ended, c.skipped);
  EXPECT_DOUBLE_EQ(seen.skipTimer, c.timer);
  EXPECT_EQ(wipes.size(), c.skipped ? 1u : 0u);
  if (c.skipped) {
    EXPECT_FALSE(seen.drawText);
    EXPECT_EQ(seen.camMode, "SMOOTH_TO_TARGET");
  }
}

// A release before 180 clears the timer. Once it gets there it stays at 180, whether the key is
// let go or kept down for 400 more steps. The last argument turns each case's name into the test's
// name, so the names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Holds, OpeningSkip,
    ::testing::Values(SkipCase{"ReleasedAt179Resets", 1, 179, 1, 0, false, 0},
                      SkipCase{"ReleasedAfterTwoAndAHalfSecondsStartsAgainFromNothing", 1, 150, 1, 100, false, 102},
                      SkipCase{"HeldThreeSecondsFromTheFirstFrame", 1, 180, 0, 0, true, 180},
                      SkipCase{"ACompletedHoldIsNeverReset", 1, 180, 30, 0, true, 180},
                      SkipCase{"KeptDownLongAfterMakesNoSecondWipe", 1, 180, 0, 400, true, 180},
                      SkipCase{"AtThirtyFramesASecond90StepsAreThreeSeconds", 2, 90, 0, 0, true, 180},
                      SkipCase{"AtThirtyFramesASecond89StepsAreNot", 2, 89, 1, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypeSpeed {
  const char* language;
  double charsPerFrame;
};

class OpeningTypewriter : public OpeningWorld, public ::testing::WithParamInterface<TypeSpeed> {};

TEST_P(OpeningTypewriter, TypesAtTheLanguagesSpeed) {
  obj_opening* o = start(GetParam().language);
  EXPECT_DOUBLE_EQ(o->typist.speed(), GetParam().charsPerFrame);
  EXPECT_EQ(o->font, coreGlobal.Font);
}

// 0.25 types one character every four frames, 0.6 three characters every five.
INSTANTIATE_TEST_SUITE_P(Languages, OpeningTypewriter,
                         ::testing::Values(TypeSpeed{"Chinese", 0.25}, TypeSpeed{"English", 0.6},
                                           TypeSpeed{"Japanese", 0.6}),
                         [](const auto& info) { return std::string(info.param.language); });

// No opening is created, as the conversation alone is under test. Page seven counts too: it has
// words though no picture.
TEST_F(OpeningWorld, EveryLanguageTellsEveryPage) {
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    ASSERT_TRUE(fw::game::loadConversation(language));
    for (int page = 1; page <= 10; ++page) {
      SCOPED_TRACE(std::string(language) + " page " + std::to_string(page));
      EXPECT_FALSE(firstLine(page).empty());
    }
  }
}

TEST_F(OpeningWorld, PutsThePlayerLightAndMoneyAwayUntilTheRoomEnds) {
  obj_opening* o = start();
  std::vector<fw::InstanceId> kept;
  for (const char* name : {"obj_player", "oNumroll"}) {
    const int object = fw::assets().findQuiet(fw::AssetKind::Object, name);
    ASSERT_GE(object, 0) << name;
    kept.push_back(rt.instance_create_layer(0, 0, "Instances", object));
  }
  // Made after the opening, as the room's other instances are: the first step finds them.
  for (fw::InstanceId id : kept) EXPECT_NE(rt.find(id), nullptr);
  // The putting away has to happen in a step and not at creation, when these two instances did not
  // exist yet.
  frame();
  EXPECT_TRUE(o->init);
  for (fw::InstanceId id : kept) {
    // find() passes over deactivated instances and findAny() does not, so the two answers together
    // mean put away, not destroyed.
    EXPECT_EQ(rt.find(id), nullptr);
    ASSERT_NE(rt.findAny(id), nullptr);
  }
  EXPECT_FALSE(fw::game::uiGlobal.HUD);
  EXPECT_FALSE(coreGlobal.timeFlow);

  // Persistent ones live on into the next room, active again.
  for (fw::InstanceId id : kept) rt.findAny(id)->persistent = true;
  // The change of room is carried out by the next frame, and it is the opening's room ending that
  // brings everything back.
  rt.room_goto(room("room_myroom"));
  frame();
  for (fw::InstanceId id : kept) EXPECT_NE(rt.find(id), nullptr);
  EXPECT_TRUE(fw::game::uiGlobal.HUD);
  EXPECT_TRUE(fw::game::uiGlobal.HUD_taskbar);
  EXPECT_TRUE(coreGlobal.timeFlow);
}

}  // namespace

namespace {

struct GlyphCase {
  const char* family;  // "" for the keyboard
  const char* glyph;
};

class OpeningGlyph : public OpeningWorld, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(OpeningGlyph, TheSkipKeyFollowsTheSourceInUse) {
  start();
  // Before any input the keyboard's key is the default, so each case starts from the same glyph.
  EXPECT_EQ(obj_opening::skipGlyphName(), "spr_vk_F") << "no source yet";
  const std::string family = GetParam().family;
  if (family.empty()) {
    devices.beginFrame();
    devices.keyDown(fw::input::vk::letter('F'));
  } else {
    devices.padConnect(0, family);
    devices.beginFrame();
    devices.padButton(0, fw::input::pad::South, true);
  }
  // The verbs have to take in the press before the glyph can follow its source.
  verbs.update();
  EXPECT_EQ(obj_opening::skipGlyphName(), GetParam().glyph);
}

// Both PlayStation families share one glyph, and "steam deck" gets the keyboard's key even though
// a pad button was pressed.
INSTANTIATE_TEST_SUITE_P(Sources, OpeningGlyph,
                         ::testing::Values(GlyphCase{"", "spr_vk_F"}, GlyphCase{"ps5", "spr_gp_face2_ps"},
                                           GlyphCase{"psx", "spr_gp_face2_ps"},
                                           GlyphCase{"xbox 360", "spr_gp_face2_xbox"},
                                           GlyphCase{"switch", "spr_gp_face2_switch"},
                                           GlyphCase{"steam deck", "spr_vk_F"}));

}  // namespace
