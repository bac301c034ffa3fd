// The recipe room drawn: the make station's cup empty and still, milk and then black tea
// poured, the drink settled, and the cup emptied with C and still again. The cup's half of
// each frame is a golden picture: the still cup draws what it drew when the fluid layers
// were stepped in every frame, and the pour draws what it drew then.
#include "flow_fixture.hpp"

#include "engine/gfx/golden.hpp"
#include "engine/sprites/image.hpp"

using flows::GameRun;

namespace {

// The room is reached at frame 134; the station has slid out by frame 300.
const char* kScript =
    "10 key press right\n12 key press f\nawait room room_opening\n"
    "+60 call beveragesShop_bartending\n"
    "await room room_beveragesShop_bartending_new\n"
    "+60 key press right\n+2 key press f\n"
    "+38 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n"
    "+3 key press f\n"                                    // Beverage_Menu_0004: the station slides out
    "+100 key press right\n+2 key press right\n"          // milk
    "+2 key down z\n+40 key up z\n"
    "+2 key press right\n+2 key down z\n+30 key up z\n"  // black tea
    "+200 key press c\n";                                 // the cup emptied

struct Picture {
  long frame;
  const char* name;
};

const Picture kPictures[] = {
    {340, "recipe_cup_still"},     // the station out, nothing poured, the layers at rest
    {370, "recipe_milk_pouring"},  // 20 frames into the milk
    {420, "recipe_tea_pouring"},   // 24 frames into the tea
    {600, "recipe_drink_settled"}, // three seconds after the tea
    {690, "recipe_cup_emptied"},   // a second after C, at rest again
};

}  // namespace

TEST(RecipeRoomPictures, TheStillCupThePourAndTheSettledDrinkDrawAsBefore) {
  GameRun run("recipe_pictures");
  std::vector<std::string> extra;
  for (const Picture& p : kPictures)
    extra.push_back("--screenshot " + std::to_string(p.frame) + ":" +
                    (run.dir() / (std::string(p.name) + ".png")).string());
  ASSERT_EQ(run.run(kScript, kPictures[std::size(kPictures) - 1].frame + 1, {}, extra), 0);
  const char* src = std::getenv("FW_SOURCE_DIR");
  for (const Picture& p : kPictures) {
    fw::Image shot;
    std::string err;
    ASSERT_TRUE(fw::loadPng((run.dir() / (std::string(p.name) + ".png")).string(), shot, &err)) << err;
    ASSERT_EQ(shot.width(), 1280);
    // The cup's half: the cup, the liquid and the toppings.
    const fw::Image cup = shot.crop(0, 0, 640, 720);
    std::string report;
    EXPECT_TRUE(fw::matchGolden(cup, std::string(src ? src : ".") + "/tests/game/flows/golden/" + p.name + ".png", 2,
                                &report))
        << p.name << ": " << report;
  }
}
