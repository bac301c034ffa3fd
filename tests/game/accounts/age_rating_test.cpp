// The age-rating badge on the title: it removes itself as placed unless the game runs with
// --compliance; kept, only a press on it opens the rating, while the title takes input.
#include "compliance_fixture.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/ui/title/obj_controls.hpp"

namespace compliance_test {
namespace {

using Badge = obj_button_ageClassification;
using Rating = obj_popupNotification_ageClassification;

class AgeRatingTest : public ComplianceWorld {
 protected:
  void TearDown() override {
    launchOptions() = LaunchOptions{};
    ComplianceWorld::TearDown();
  }
  Badge* placeBadge() {
    startTitle();
    const int helpers = rt.count(obj_controls::objectIndex());
    const fw::InstanceId id = rt.instance_create_depth(6, 6, 0, Badge::objectIndex());
    EXPECT_EQ(rt.count(obj_controls::objectIndex()), helpers + 1) << "the help-text holder stays behind";
    frame();
    return rt.get<Badge>(id);
  }
  // The pointer on the badge: its top left is at (6, 6) in the room, 4 interface pixels each.
  void clickBadge() {
    frame([&] {
      devices.mouseMove(6 * 4 + 8, 6 * 4 + 8);
      devices.mouseButton(fw::input::mouse::Left, true);
    });
    frame([&] { devices.mouseButton(fw::input::mouse::Left, false); });
  }
};

TEST_F(AgeRatingTest, AsPlacedTheBadgeRemovesItself) {
  EXPECT_EQ(placeBadge(), nullptr);
  EXPECT_FALSE(rt.exists<Badge>());
}

TEST_F(AgeRatingTest, KeptItOpensTheRatingAndTheTitleWaitsForItToClose) {
  launchOptions().compliance = true;
  Badge* b = placeBadge();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->button_index, -2);
  for (int i = 0; i < 8; ++i) right();
  EXPECT_NE(controller->select_index, -2) << "the keys never reach it";
  EXPECT_FALSE(rt.exists<Rating>());
  clickBadge();
  auto* w = rt.first<Rating>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(controller->activation);
  click(0);
  EXPECT_FALSE(rt.exists<obj_transition>()) << "Play does not react under the window";
  clickBadge();
  EXPECT_EQ(rt.count(Rating::objectIndex()), 1);
  ASSERT_GE(untilActive(w), 0);
  interact();
  untilGone<Rating>(w->id());
  EXPECT_TRUE(controller->activation);
}

TEST_F(AgeRatingTest, NoPressWhileAWipeRunsOrTheTitleIsOff) {
  launchOptions().compliance = true;
  ASSERT_NE(placeBadge(), nullptr);
  controller->activation = false;
  clickBadge();
  EXPECT_FALSE(rt.exists<Rating>());
  controller->activation = true;
  createTransition();
  clickBadge();
  EXPECT_FALSE(rt.exists<Rating>());
}

TEST_F(AgeRatingTest, TheBadgeKeepsItsPlaceOnScreenWhileTheTitleDrifts) {
  launchOptions().compliance = true;
  Badge* b = placeBadge();
  ASSERT_NE(b, nullptr);
  frames(30);
  EXPECT_DOUBLE_EQ(b->x, title_view_x() + 6);
  EXPECT_GT(title_view_x(), 0);
}

}  // namespace
}  // namespace compliance_test
