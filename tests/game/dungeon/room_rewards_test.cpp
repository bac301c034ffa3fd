// A cleared room's rewards: the three skill cards (the coin flip, the pause they hold, their
// keys, the mouse's press-release rule, the choice and its level, a hit-stop held through
// them, a description that fits its card) and the bullet swap station (hidden until its
// room is cleared, the swap and the swap back, what refuses it, solid once stepped off).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/keycodes.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/dungeon/combat/weapons/obj_bulletChange.hpp"
#include "game/dungeon/combat/weapons/obj_choosePassiveSkills.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/dungeon/world/run/obj_gameOver.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/game/dungeon/player_world.hpp"

namespace g = fw::game;
namespace d = fw::game::dungeon;
using Cards = g::obj_choosePassiveSkills;
using Station = g::obj_bulletChange;
using State = g::obj_player_dungeonGame::State;

namespace {

// Entry i here goes with entry i of kCardPictures, since SetUp pairs them by index. A skill added
// or moved in one list must be added or moved in the other, or a card would be expected to show
// another skill's picture.
const char* const kSkills[] = {"bullet_size_up",      "bullet_speed_up", "bullet_dmg_up",   "bullet_frequency_up",
                               "bullet_range_up",     "bullet_strand_up", "bounce_amount_up"};
const char* const kCardPictures[] = {"spr_passiveSkills_size_up",      "spr_passiveSkills_speed_up",
                                     "spr_passiveSkills_dmg_up",       "spr_passiveSkills_frequency_up",
                                     "spr_passiveSkills_range_up",     "spr_passiveSkills_strand_up",
                                     "spr_passiveSkills_amount_up"};

}  // namespace

// The world shared by the card and station tests: seven skills at level 0, three usable bullets, a
// cleared room 0, an idle room 1 and a player. A reward put in room 0 can decide on its first
// step, while one in room 1 waits until a test sets that room to cleared.
class RoomRewards : public fw::test::PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    g::coreGlobal.Save = std::make_shared<g::SaveFile>("room_rewards_test");
    game = rt.create<g::obj_game>(0, 0);  // seeds the run state from a new game's save first
    game->init = true;
    // The run state is filled in after obj_game exists, because creating it writes these globals
    // too. Set any earlier, the skills and bullets below could be overwritten.
    g::DungeonGlobals& dg = g::dungeonGlobal;
    dg.AllPassiveSkills = fw::Value::record();
    dg.curPassiveSkills = {};
    for (std::size_t i = 0; i < std::size(kSkills); ++i) {
      fw::Value rec = fw::Value::record();
      rec.rec().set("name", fw::Value(std::string(kSkills[i]) + "_name"));
      // The maximum of 5 for each of the seven skills is what makes 35 the highest total in the
      // test of maxed skills.
      rec.rec().set("maxLevel", fw::Value(5));
      rec.rec().set("describe", fw::Value(std::string(kSkills[i]) + "_describe"));
      rec.rec().set("sprite", fw::Value(kCardPictures[i]));
      dg.AllPassiveSkills.rec().set(kSkills[i], rec);
      dg.curPassiveSkills.set(kSkills[i], 0);
    }
    dg.allBullet = g::BulletKinds::shipped();
    dg.usableBullet = {"bullet_boba", "bullet_redbean", "bullet_sakuraPetal"};
    dg.Bullet = "bullet_boba";
    // A view of 320 by 180 at (100, 40) has its centre at (260, 130). The cards' expected
    // positions and the mouse conversion in pointAt both follow from these numbers.
    g::coreGlobal._cam_X = 100, g::coreGlobal._cam_Y = 40, g::coreGlobal._cam_W = 320, g::coreGlobal._cam_H = 180;
    gen = rt.create<g::obj_randomDungeon>(0, 0);  // no prefab file here: it builds nothing
    // The rooms are written by hand, so generateComplete has to be set by hand as well. The index
    // in roomList is the number a reward keeps in contRoom.
    gen->roomList.resize(2);
    gen->roomList[0].type = "start", gen->roomList[0].roomState = d::kRoomCleared;
    gen->roomList[1].type = "normal", gen->roomList[1].roomState = d::kRoomIdle;
    gen->generateComplete = true;
    g::coreGlobal.gamePause = false;
    player = makeDungeonPlayer(60, 300);
    // The HUD's key hint, as the rewards ask for it.
    savedHint_ = g::services().interactHint;
    // Records each key asked for and raises the display flag, so a test can check both the text
    // and whether a hint shows. The lambda holds this fixture's pointer and must not outlive the
    // test.
    g::services().interactHint = [this](std::string_view key) {
      hints.emplace_back(key);
      g::uiGlobal.display_keyNotic = true;
    };
  }
  void TearDown() override {
    // The hint service is shared by the whole program. Leaving the lambda in it would let a later
    // test call into a destroyed fixture.
    g::services().interactHint = savedHint_;
    PlayerWorld::TearDown();
  }

  // Seeds the rewards' coin flips so that the next one comes out `open` (true: the offer).
  void nextFlip(bool open) {
    // Tries seeds 1 to 199 on a separate generator until the first chance(0.5) gives the wanted
    // answer, then gives that seed to the Combat stream, whose next draw repeats it. The offer is
    // the flip that comes out false, hence the != test. Any other draw from the stream before the
    // reward's own would use up the prepared result.
    for (std::uint64_t s = 1; s < 200; ++s) {
      fw::Random probe(s);
      if (probe.chance(0.5) != open) {
        g::rng(g::Stream::Combat).setSeed(s);
        return;
      }
    }
  }
  Cards* cardsIn(int room, bool open = true) {
    // The flip is prepared before the cards are created, and the room is assigned after creation
    // but before any step runs, so the first step already sees the right room.
    nextFlip(open);
    auto* c = rt.create<Cards>(0, 0, "Instances");
    c->contRoom = room;
    return c;
  }
  // Creates the cards while room 1 is still idle, clears the room and runs the one step that opens
  // them. The returned pointer is good only until a choice removes the cards, so tests that choose
  // keep the id instead.
  Cards* openCards() {
    Cards* c = cardsIn(1);
    gen->roomList[1].roomState = d::kRoomCleared;
    frame();
    return c;
  }
  // The mouse over a room point, through the camera's view.
  void pointAt(double rx, double ry) {
    const g::CoreGlobals& c = g::coreGlobal;
    // The inverse of the camera's view on a 1280 by 720 window, four window pixels to a room
    // pixel. Room point (180, 130) becomes ((180 - 100) * 4, (130 - 40) * 4) = (320, 360).
    devices.mouseMove((rx - c._cam_X) * 1280 / c._cam_W, (ry - c._cam_Y) * 720 / c._cam_H);
  }
  void mouseFrame(bool down) {
    // The button is set before the verbs are updated, and the verbs before the step runs, so the
    // step sees this frame's state. A click takes two calls, one with true and one with false,
    // with pointAt called before each if the mouse moves.
    devices.beginFrame();
    devices.mouseButton(1, down);
    verbs.update();
    rt.runFrame();
  }
  double level(const char* key) const { return g::dungeonGlobal.curPassiveSkills.level(key); }
  // Compared with a single skill's level, the total shows that no other skill changed: a chosen
  // skill at 1 and a total of 1 leave nothing for the other six.
  double levelsTotal() const {
    double n = 0;
    for (const char* k : kSkills) n += level(k);
    return n;
  }
  bool cardsExist() { return rt.count(Cards::objectIndex()) > 0; }

  g::obj_randomDungeon* gen = nullptr;
  g::obj_game* game = nullptr;
  g::obj_player_dungeonGame* player = nullptr;
  std::vector<std::string> hints;  // the key hints asked for, by text key

 private:
  std::function<void(std::string_view)> savedHint_;
};

// --- skill cards ---------------------------------------------------------------------------------

TEST_F(RoomRewards, CardsWaitForTheirRoomThenOpenPausedWithThreeDifferentSkills) {
  Cards* c = cardsIn(1);
  frames(5);
  EXPECT_FALSE(c->stateChange) << "the room is still to be fought";
  EXPECT_FALSE(g::coreGlobal.gamePause);
  gen->roomList[1].roomState = d::kRoomCleared;
  frame();
  ASSERT_TRUE(c->stateChange);
  EXPECT_TRUE(g::coreGlobal.gamePause);
  EXPECT_FALSE(game->pauseable) << "the menu keys are off while the cards are up";
  ASSERT_EQ(c->buttonList.size(), 3u);
  // A set drops duplicates, so its size is 3 only if the three cards carry three different skills.
  std::set<std::string> keys;
  for (std::size_t i = 0; i < 3; ++i) {
    const Cards::Card& card = c->buttonList[i];
    keys.insert(card.skill);
    EXPECT_EQ(card.button_index, int(i));
    // For i = 0, 1, 2 this gives 180, 260 and 340. With cards 60 wide, the first spans 150 to 210
    // and the second 230 to 290, leaving a gap of 20 that belongs to no card.
    EXPECT_DOUBLE_EQ(card.x, 100 + 80.0 * double(i + 1)) << "a quarter, a half, three quarters of the view";
    EXPECT_DOUBLE_EQ(card.y, 40 + 90);
    EXPECT_EQ(card.skillDescribe, card.skill + "_describe");
    const fw::Value rec = g::dungeonGlobal.AllPassiveSkills.get(card.skill);
    EXPECT_EQ(fw::assets().name(fw::AssetKind::Sprite, card.spr), rec.get("sprite").str()) << "the skill's own card";
  }
  EXPECT_EQ(keys.size(), 3u) << "three different skills";
  EXPECT_EQ(c->current_button, -1) << "nothing highlighted yet";
  EXPECT_DOUBLE_EQ(c->cardWidth(), 60);
  EXPECT_DOUBLE_EQ(c->cardHeight(), 80);
}

TEST_F(RoomRewards, OverManySeedsAboutHalfTheRoomsOfferCardsAndTheRestShowNothing) {
  int offered = 0, gone = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    // Seeds are used directly instead of through nextFlip, so the results fall as they come. About
    // 30 of 60 are expected each way, and the limits accept 18 to 42 offers. The seeds are fixed,
    // so the counts repeat from run to run.
    g::rng(g::Stream::Combat).setSeed(seed);
    auto* c = rt.create<Cards>(0, 0, "Instances");
    c->contRoom = 0;  // the start room: cleared from the start, so it decides on its first step
    // The id is taken before the step because the cards may be gone after it, and the pointer with
    // them.
    const fw::InstanceId id = c->id();
    frame();
    if (rt.exists(id)) {
      ++offered;
      EXPECT_TRUE(g::coreGlobal.gamePause);
      rt.destroy(id);
      frame();
      EXPECT_FALSE(g::coreGlobal.gamePause) << "an offer that goes with its room gives the pause back";
    } else {
      ++gone;
      EXPECT_FALSE(g::coreGlobal.gamePause) << "a reward that went paused nothing";
    }
    EXPECT_TRUE(game->pauseable);
  }
  EXPECT_GE(offered, 18);
  EXPECT_GE(gone, 18);
}

struct KeyCase {
  const char* what;
  std::vector<int> keys;  // pressed one after another
  int highlighted;
};

class CardKeys : public RoomRewards, public ::testing::WithParamInterface<KeyCase> {};

// The highlight starts at -1, so wrapping needs care: Left from none must give 2, where a plain
// (-1 - 1 + 3) % 3 would give 1. Right then Left goes 0, then 2.
TEST_P(CardKeys, MoveTheHighlightWrappingFromNoneToTheEnds) {
  Cards* c = openCards();
  for (int k : GetParam().keys) press(k);
  EXPECT_EQ(c->current_button, GetParam().highlighted);
  EXPECT_TRUE(g::uiGlobal.display_keyNotic) << "the Interact hint shows over a highlighted card";
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), "notic_button_get");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CardKeys,
    ::testing::Values(KeyCase{"right from none: the first", {fw::test::vk::Right}, 0},
                      KeyCase{"left from none: the last", {fw::test::vk::Left}, 2},
                      KeyCase{"right thrice: the last", {fw::test::vk::Right, fw::test::vk::Right, fw::test::vk::Right}, 2},
                      KeyCase{"right past the last: the first",
                              {fw::test::vk::Right, fw::test::vk::Right, fw::test::vk::Right, fw::test::vk::Right}, 0},
                      KeyCase{"left past the first: the last", {fw::test::vk::Right, fw::test::vk::Left}, 2},
                      KeyCase{"left from the last", {fw::test::vk::Left, fw::test::vk::Left}, 1},
                      KeyCase{"D and A move too", {fw::input::vk::letter('d'), fw::input::vk::letter('a')}, 2}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // an underscore: "right from none: the first" turns into "right_from_none__the_first". The
      // cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(RoomRewards, RightThenInteractRaisesThatSkillByOneAndTheGameRunsAgain) {
  Cards* c = openCards();
  const fw::InstanceId id = c->id();
  press(fw::test::vk::Right);
  // The skill's name is copied while the cards still exist, as the choice destroys their list.
  const std::string chosen = c->buttonList[0].skill;
  // frame with a key gives only the press, and the empty frame after it gives the release.
  // Elsewhere press does both, which would hide the moment between them that is checked here.
  frame({fw::input::vk::letter('f')});
  EXPECT_TRUE(rt.exists(id)) << "a press alone chooses nothing: the release does";
  EXPECT_EQ(levelsTotal(), 0);
  frame();
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(level(chosen.c_str()), 1);
  EXPECT_EQ(levelsTotal(), 1) << "only the chosen skill";
  EXPECT_FALSE(g::coreGlobal.gamePause);
  EXPECT_TRUE(game->pauseable);
  EXPECT_FALSE(g::uiGlobal.display_keyNotic);
}

// The mouse: a card is chosen by a press and a release both inside it; any release disarms.
struct MouseCase {
  const char* what;
  int pressOn, releaseOn;  // card index, -1 outside every card
  int chosen;              // -1: none
};

class CardMouse : public RoomRewards, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(CardMouse, ChoosesOnlyByAPressAndAReleaseInOneCard) {
  Cards* c = openCards();
  const fw::InstanceId id = c->id();
  // The names are saved up front for the same reason as the id: in the case that chooses, the
  // cards no longer exist when the level is read.
  std::vector<std::string> skills;
  for (const Cards::Card& card : c->buttonList) skills.push_back(card.skill);
  // Index -1 points 4 pixels in from the view's corner, at (104, 44), well clear of the first
  // card, which starts at x 150 and y 90. Other indexes point off centre but inside, since 10 and
  // 20 are less than the half sizes 30 and 40.
  auto at = [&](int card) {
    if (card < 0)
      pointAt(g::coreGlobal._cam_X + 4, g::coreGlobal._cam_Y + 4);
    else
      pointAt(c->buttonList[std::size_t(card)].x + 10, c->buttonList[std::size_t(card)].y - 20);
  };
  at(GetParam().pressOn);
  mouseFrame(true);
  at(GetParam().releaseOn);
  mouseFrame(false);
  if (GetParam().chosen < 0) {
    ASSERT_TRUE(rt.exists(id));
    EXPECT_EQ(levelsTotal(), 0);
    EXPECT_TRUE(g::coreGlobal.gamePause);
    for (const Cards::Card& card : c->buttonList) EXPECT_FALSE(card.pressed) << "the release disarmed it";
  } else {
    EXPECT_FALSE(rt.exists(id));
    EXPECT_EQ(level(skills[std::size_t(GetParam().chosen)].c_str()), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Mouse, CardMouse,
                         ::testing::Values(MouseCase{"press_and_release_in_one_card", 1, 1, 1},
                                           MouseCase{"pressed_in_one_released_in_another", 0, 1, -1},
                                           MouseCase{"pressed_outside_released_in_a_card", -1, 2, -1},
                                           MouseCase{"pressed_in_a_card_released_outside", 2, -1, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RoomRewards, TheMouseHighlightsTheCardUnderItAndADisarmedCardNeedsAFreshPress) {
  Cards* c = openCards();
  // Copied by value, because the card's position and skill are still used after the last click has
  // removed the cards.
  const Cards::Card card = c->buttonList[2];
  pointAt(card.x, card.y);
  frame();
  EXPECT_EQ(c->current_button, 2) << "hovered";
  mouseFrame(true);
  // The press was inside card 2 and the release is at the corner, so the card is disarmed. Coming
  // back with the button up must choose nothing; only the full press and release at the end raises
  // the level.
  pointAt(g::coreGlobal._cam_X + 2, g::coreGlobal._cam_Y + 2);
  mouseFrame(false);
  ASSERT_EQ(levelsTotal(), 0);
  pointAt(card.x, card.y);
  mouseFrame(false);
  EXPECT_EQ(levelsTotal(), 0) << "a release with no press of its own";
  mouseFrame(true);
  mouseFrame(false);
  EXPECT_EQ(level(card.skill.c_str()), 1);
}

TEST_F(RoomRewards, NoCardIsChosenWhileTheGameOverScreenIsUp) {
  Cards* c = openCards();
  const fw::InstanceId id = c->id();
  // The cards are already open when the game over screen arrives, so this covers an offer being
  // blocked midway, not one prevented from opening.
  rt.create<g::obj_gameOver>(0, 0, "Instances");
  press(fw::test::vk::Left);
  press(fw::input::vk::letter('f'));
  EXPECT_TRUE(rt.exists(id));
  EXPECT_EQ(levelsTotal(), 0);
}

TEST_F(RoomRewards, ASkillAtItsMaximumStaysThereButTheChoiceStillEndsTheOffer) {
  // All seven skills are maxed, so it makes no difference which three are drawn. The total stays 7
  // * 5 = 35, and five levels of bullet_size_up at 0.2 each bring bulletSize from 1 to 2 when the
  // skills are applied.
  for (const char* k : kSkills) g::dungeonGlobal.curPassiveSkills.set(k, 5);
  Cards* c = openCards();
  const fw::InstanceId id = c->id();
  press(fw::test::vk::Right);
  press(fw::input::vk::letter('f'));
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(levelsTotal(), 35);
  EXPECT_FALSE(g::coreGlobal.gamePause);
  EXPECT_DOUBLE_EQ(g::dungeonGlobal.attributePromotion.bulletSize, 2) << "the skills were applied again";
}

TEST_F(RoomRewards, WithoutAHighlightInteractChoosesNothing) {
  Cards* c = openCards();
  const fw::InstanceId id = c->id();
  press(fw::input::vk::letter('f'));
  EXPECT_TRUE(rt.exists(id));
  EXPECT_FALSE(g::uiGlobal.display_keyNotic);
}

// A hit-stop under way when the cards open (the last enemy's hit) keeps its frames for after
// the choice; without one, the choice unpauses at once.
TEST_F(RoomRewards, TheCardsHoldAHitStopUnderWayAndItPlaysOutAfterTheChoice) {
  auto* run = rt.create<g::obj_dungeonGame>(0, 0);
  frame();  // its first step's hand-over
  g::game_pause_timer(0.2);  // 12 frame units
  frames(3);
  // Three of the 12 units have passed, leaving 9, and the step inside openCards takes one more,
  // leaving 8 through the 30 held frames. The bounds of 5 and 12 further down allow for steps
  // spent in the key presses.
  const double left = run->pauseTimer;
  ASSERT_GT(left, 0);
  Cards* c = openCards();
  EXPECT_FALSE(run->pauseable);
  frames(30);
  EXPECT_TRUE(g::coreGlobal.gamePause);
  EXPECT_DOUBLE_EQ(run->pauseTimer, left - 1) << "held: only the step before the cards counted";
  EXPECT_TRUE(rt.exists(c->id()));
  press(fw::test::vk::Right);
  press(fw::input::vk::letter('f'));
  EXPECT_TRUE(run->pauseable);
  EXPECT_TRUE(g::coreGlobal.gamePause) << "the rest of the hit-stop";
  int paused = 0;
  // The cap of 60 ends the loop if the pause is never released, so the test fails on the count
  // instead of hanging.
  while (g::coreGlobal.gamePause && paused < 60) {
    frame();
    ++paused;
  }
  EXPECT_LE(paused, 12);
  EXPECT_GE(paused, 5);
  EXPECT_FALSE(g::coreGlobal.gamePause);
}

// --- the cards' texts ---------------------------------------------------------------------------

// Each description, wrapped in the card's box, ends inside the card's dark panel (its last
// row 34 pixels below the card's centre) in every language the game speaks, and leaves no
// lone character with its stop on a line of its own.
TEST(RoomRewardTexts, EveryDescriptionFitsTheCardsPanelInEveryLanguage) {
  // This test has no fixture, so it starts the modules, fonts and text table itself and resets the
  // globals at the end.
  fw::test::startGameModules();
  const char* src = std::getenv("FW_SOURCE_DIR");
  fw::files::setGameRoot(src ? src : ".");
  g::registerGameFonts();
  ASSERT_TRUE(g::loadLocalisationTable());
  const double guiPerRoomPixel = 4;
  const double maxHeight = (Cards::kPanelBottom - Cards::kTextDY) * guiPerRoomPixel;
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(g::localisation().setLanguage(language));
    // Language, font and style are set in this order for each language, so no text is measured
    // with the previous language's setup.
    g::coreGlobal.Font = g::fontFor(language);
    const fw::TextStyle style = g::cardTextStyle(guiPerRoomPixel);
    for (const char* k : kSkills) {
      const std::string text = g::loc(std::string(k) + "_describe");
      // Getting the key itself back means there is no text for it, and measuring the key would
      // prove nothing about the description.
      ASSERT_NE(text, std::string(k) + "_describe") << "a description of " << k;
      const g::HudTextSize size = g::hudMeasure(text, style);
      EXPECT_LE(size.width, Cards::kTextWidth * guiPerRoomPixel) << text;
      EXPECT_LE(size.height, maxHeight) << text;
      auto laid = fw::text_renderer().element(text, style);
      ASSERT_TRUE(laid);
      const std::vector<float> widths = laid->lineWidths();
      // A text on a single line has no leftover line to judge. Otherwise the last line must be
      // wider than 32 GUI pixels; exactly 32 fails.
      if (widths.size() > 1) {
        EXPECT_GT(widths.back(), 2 * 16) << "a last line of one character: " << text;
      }
    }
  }
  g::resetGlobals();
}

// --- the bullet swap station --------------------------------------------------------------------

class SwapStation : public RoomRewards {
 protected:
  Station* stationAt(double x, double y, int room, bool appears, const std::string& holds = "") {
    nextFlip(appears);
    auto* s = rt.create<Station>(x, y, "Instances");
    s->contRoom = room;
    // The bullet is replaced before the first step, and the picture with it, because setting
    // changeWeapon alone leaves the sprite as it was. An empty name keeps the station's own pick.
    if (!holds.empty()) {
      s->changeWeapon = holds;
      s->sprite = s->bulletPicture(holds);
    }
    return s;
  }
  g::par_gun* gun() { return rt.get<g::par_gun>(player->weaponIns); }
  std::string pictureName(int sprite) { return fw::assets().name(fw::AssetKind::Sprite, sprite); }
};

TEST_F(SwapStation, StaysHiddenAndOutOfReachUntilItsRoomIsClearedThenAppearsOrGoes) {
  Station* s = stationAt(200, 300, 1, true);
  const fw::InstanceId id = s->id();
  frames(3);
  EXPECT_EQ(s->image_alpha, 0);
  EXPECT_FALSE(s->InteractiveEvent);
  gen->roomList[1].roomState = d::kRoomCleared;
  frame();
  EXPECT_EQ(s->image_alpha, 1);
  EXPECT_TRUE(s->InteractiveEvent);
  const auto& owned = g::dungeonGlobal.usableBullet;
  EXPECT_NE(std::find(owned.begin(), owned.end(), s->changeWeapon), owned.end()) << "a bullet the player owns";
  frames(30);
  EXPECT_TRUE(rt.exists(id)) << "once there, it stays";

  Station* other = stationAt(260, 300, 0, false);
  const fw::InstanceId otherId = other->id();
  frame();
  EXPECT_FALSE(rt.exists(otherId)) << "the other half of the flips: gone";
}

TEST_F(SwapStation, ASwapEquipsTheHeldBulletAndASecondSwapsBack) {
  Station* s = stationAt(200, 300, 0, true, "bullet_redbean");
  frame();
  ASSERT_TRUE(s->InteractiveEvent);
  gun()->mainHeat.heat = 0.7;
  gun()->mainHeat.overheating = true;
  // Called directly, so reach plays no part: the player stands 140 pixels away at x 60. The last
  // test goes through the key and the player's probe instead.
  s->interactive_event();
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_redbean");
  EXPECT_EQ(gun()->currentBullet, "bullet_redbean");
  EXPECT_EQ(gun()->mainHeat.heat, 0) << "a cold gauge for the new pearls";
  EXPECT_FALSE(gun()->mainHeat.overheating);
  EXPECT_EQ(s->changeWeapon, "bullet_boba") << "the station takes the old bullet";
  EXPECT_EQ(pictureName(s->sprite), "spr_hardbody_boba");
  EXPECT_EQ(pictureName(player->spr_getBullet), "spr_hardbody_redbean") << "the player holds up the new one";
  EXPECT_TRUE(player->is(State::getBullet));
  EXPECT_FALSE(player->gunHold().shown) << "the gun and its pack hide while the bullet is held up";
  player->setState(State::idle);
  s->interactive_event();
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_boba");
  EXPECT_EQ(gun()->currentBullet, "bullet_boba");
  EXPECT_EQ(s->changeWeapon, "bullet_redbean");
}

TEST_F(SwapStation, TheEquippedBulletSwapsForItselfWithThePickupAndTheSubBulletWaitsForItsSwitch) {
  Station* s = stationAt(200, 300, 0, true, "bullet_boba");
  frame();
  s->interactive_event();
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_boba");
  EXPECT_EQ(s->changeWeapon, "bullet_boba");
  EXPECT_TRUE(player->is(State::getBullet)) << "the pickup plays all the same";

  player->setState(State::idle);
  // bullet_sago is not in usableBullet, yet the swap takes it: the list is not checked at this
  // point. With the gun on Bullet_sub, only the main bullet in the globals changes.
  s->changeWeapon = "bullet_sago";
  gun()->currentBullet = g::dungeonGlobal.Bullet_sub;
  s->interactive_event();
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_sago");
  EXPECT_EQ(gun()->currentBullet, g::dungeonGlobal.Bullet_sub) << "on its sub bullet the gun keeps it";
}

TEST_F(SwapStation, ThePetalsSpeedBonusReturnsWithTheSwapToAnotherBullet) {
  // The petals are equipped before the skills are applied, because the result depends on the
  // bullet: two levels of bullet_speed_up leave bulletSpd at 1 with petals and give 2.2 after the
  // swap.
  g::dungeonGlobal.Bullet = "bullet_sakuraPetal";
  g::dungeonGlobal.curPassiveSkills.set("bullet_speed_up", 2);
  g::curPassiveSkills_execute();
  ASSERT_DOUBLE_EQ(g::dungeonGlobal.attributePromotion.bulletSpd, 1);
  Station* s = stationAt(200, 300, 0, true, "bullet_bobo");
  frame();
  s->interactive_event();
  EXPECT_DOUBLE_EQ(g::dungeonGlobal.attributePromotion.bulletSpd, 2.2);
  EXPECT_EQ(pictureName(s->sprite), "spr_hardbody_sakuraPetal");
}

TEST_F(SwapStation, ALiquidShotInFlightOrNoGunRefusesTheSwap) {
  Station* s = stationAt(200, 300, 0, true, "bullet_redbean");
  frame();
  // A plain Instance under this object name is enough, since its presence alone refuses the swap.
  // It is destroyed before the gun is, so the second refusal can come only from the lack of a gun.
  const int liquid = fw::test::objectNamed("obj_bullet_liquid", -1, [] { return std::make_unique<fw::Instance>(); });
  const fw::InstanceId shot = rt.instance_create_layer(0, 0, "Instances", liquid);
  s->interactive_event();
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_boba");
  EXPECT_EQ(s->changeWeapon, "bullet_redbean");
  rt.destroy(shot);
  rt.destroy(player->weaponIns);
  frame();
  s->interactive_event();
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_boba") << "no gun, no swap";
}

TEST_F(SwapStation, TurnsSolidOnceThePlayerHasSteppedOffAndLightsUpInReach) {
  // Placed right under the player, where turning solid at once would trap them. Moving 60 pixels
  // away both frees the station to become solid and puts its light out.
  Station* s = stationAt(player->x, player->y, 0, true);
  frames(2);  // it appears, then the player's reach finds it
  ASSERT_TRUE(s->InteractiveEvent);
  EXPECT_FALSE(s->Collider) << "the player still stands on it";
  EXPECT_EQ(s->image_index, 1) << "in reach: lit";
  player->x += 60;
  frames(2);
  EXPECT_TRUE(s->Collider);
  EXPECT_EQ(s->image_index, 0);
}

TEST_F(SwapStation, InteractInReachSwapsThroughThePlayersProbe) {
  Station* s = stationAt(player->x + 4, player->y, 0, true, "bullet_sago");
  frame();
  press(fw::input::vk::letter('f'));
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_sago");
  EXPECT_EQ(s->changeWeapon, "bullet_boba");
}
