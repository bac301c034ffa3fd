// What else stands on the title: the landscape's parallax and the store-page link.
#include "game/ui/title/obj_button_website.hpp"
#include "game/ui/title/obj_parallax.hpp"
#include "game/ui/title/store_link.hpp"
#include "title_fixture.hpp"
#include "game/core/globals.hpp"

namespace {

using namespace title_test;

// Builds its own room instead of calling startTitle(), with one image layer for each entry of the
// parallax table, because the layers are found by name. A layer's offset is the view's x times its
// share: at 200, "lake" gets 180 (0.9) and so slips 20 pixels on screen, while "ft_tree_2" gets
// 120 (0.6) and slips 80.
TEST_F(TitleWorld, ParallaxSlidesEachLayerByItsShareOfTheView) {
  fw::RoomDef room = fw::test::testRoom("room_scenery");
  for (const ParallaxLayer& l : title_parallax_layers()) {
    fw::LayerDef d;
    d.type = fw::LayerType::Image;
    d.name = std::string(l.name);
    d.htiled = true;
    room.layers.push_back(d);
  }
  rt.addRoom(room);
  ASSERT_TRUE(rt.start(rt.findRoom("room_scenery")));
  rt.create<obj_parallax>(0, 0);
  // Set before the frame, as the offsets are worked out from it while the frame runs.
  coreGlobal._cam_X = 200;
  frame();
  auto offset = [&](const char* name) { return rt.layer(rt.layer_get_id(name))->def.xoffset; };
  EXPECT_DOUBLE_EQ(offset("sky"), 200);  // stays put on screen
  EXPECT_DOUBLE_EQ(offset("ezi"), 200);
  EXPECT_DOUBLE_EQ(offset("lake"), 180);
  EXPECT_DOUBLE_EQ(offset("backcloud_1"), 160);
  EXPECT_DOUBLE_EQ(offset("ft_tree_2"), 120);
  EXPECT_EQ(title_parallax_layers().size(), 17u);
}

struct LinkCase {
  const char* text;
  const char* address;
};

class StoreLinkFile : public ::testing::TestWithParam<LinkCase> {};

// Blank lines are skipped as well, spaces and a carriage return around the address are cut off,
// and later addresses are ignored. Text without an address gives an empty string.
TEST_P(StoreLinkFile, TheFirstLineThatIsNoCommentIsTheAddress) {
  EXPECT_EQ(parse_store_link(GetParam().text), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Title, StoreLinkFile,
                         ::testing::Values(LinkCase{"https://a.example/x\n", "https://a.example/x"},
                                           LinkCase{"# where\n\n  https://b.example/y  \r\nhttps://c.example\n",
                                                    "https://b.example/y"},
                                           LinkCase{"# only comments\n#\n", ""}, LinkCase{"", ""}));

TEST_F(TitleWorld, TheShippedStoreLinkIsAnHttpsAddress) {
  const std::string url = store_link();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; an empty address fails it too.
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST_F(TitleWorld, TheLinkOpensTheStorePageOnlyWhileTheTitleTakesInput) {
  startTitle();
  auto* link = rt.create<obj_button_website>(312, 10);
  ASSERT_NE(link, nullptr);
  // The aim below is half this width left of the position, times 4 for interface pixels: a width
  // of 40 would give (312 - 20) * 4 = 1168.
  ASSERT_GT(link->width, 0);
  // A point just left of its right edge (it is right-aligned on its position).
  const double gx = (312 - link->width / 2) * 4, gy = 10 * 4;
  auto clickLink = [&] {
    frame([&] {
      devices.mouseMove(gx, gy);
      devices.mouseButton(fw::input::mouse::Left, true);
    });
    frame([&] { devices.mouseButton(fw::input::mouse::Left, false); });
  };
  // The switched-off case comes first, while no address has been opened yet. Both clicks land on
  // the same point, so only the switch can make the difference.
  controller->activation = false;
  clickLink();
  EXPECT_FALSE(link->hover);
  EXPECT_EQ(devices.os().lastOpenedUrl(), "");
  controller->activation = true;
  clickLink();
  EXPECT_TRUE(link->hover);
  EXPECT_EQ(devices.os().lastOpenedUrl(), store_link());
  EXPECT_EQ(selected(), -1) << "the link is not one of the title's buttons";
}

}  // namespace
