// The business room with the game's own sprites: tables block the guests' grid by their
// picture's extents, turned with the table, and chairs never block; names that lead nowhere
// in the tables are a debug line each and nothing else; the guests' bubbles leave every
// face in the wait line and the counter's cart in view; the settlement's texts fit in every
// language.
#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/fx/drink_bubble.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/shop/business/obj_furniture_beveragesShop.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/service_rules.hpp"
#include "tests/game/shop/shop_world.hpp"
#include "tests/support/game_sprites.hpp"

using namespace fw::game;

namespace {

class ShopArt : public shoptest::ShopWorld {
 protected:
  void SetUp() override {
    ShopWorld::SetUp();
    fw::test::loadGameSprites();
  }
  void layTable(int dir) {
    fw::Value piece = fw::Value::record();
    piece.rec().set("id", "Furniture_0002");
    piece.rec().set("x", 176);
    piece.rec().set("y", 24);
    piece.rec().set("grid_x", 10);
    piece.rec().set("grid_y", 0);
    piece.rec().set("dir", dir);
    shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
    shopGlobal.FurnitureData_beveragesShop.rec().set("furniture_0", piece);
  }
  bool blocked(int c, int r) { return businessDay.aStarMap_beveragesShop.isBlocked({c, r}); }
};

TEST_F(ShopArt, ATableBlocksItsTopAndATurnedOneItsTurnedTop) {
  layTable(0);  // a 32 x 16 top at (192, 136): columns 22..25, rows 16..17
  enterShop();
  EXPECT_TRUE(blocked(22, 16));
  EXPECT_TRUE(blocked(25, 17));
  EXPECT_FALSE(blocked(21, 16));
  EXPECT_FALSE(blocked(22, 15));
  EXPECT_FALSE(blocked(22, 18));
  EXPECT_TRUE(businessDay.aStarMap_beveragesShop_employee.isBlocked({22, 16}));
  rt.destroy(controller->id());
  rt.destroyObject(obj_furniture_beveragesShop::objectIndex());
  layTable(90);  // turned: 16 x 32, columns 23..24, rows 15..18
  controller = rt.create<obj_beveragesShop_controller>(0, 0, "Instances");
  EXPECT_TRUE(blocked(23, 15));
  EXPECT_TRUE(blocked(24, 18));
  EXPECT_FALSE(blocked(22, 16));
  EXPECT_FALSE(blocked(25, 16));
}

TEST_F(ShopArt, ChairsMarkTheirCellButLeaveThePathsOpen) {
  shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
  fw::Value chair = fw::Value::record();
  chair.rec().set("id", "Furniture_0200");
  chair.rec().set("x", 40);
  chair.rec().set("y", 8);
  chair.rec().set("grid_x", 2);
  chair.rec().set("grid_y", 0);
  chair.rec().set("dir", 270);
  shopGlobal.FurnitureData_beveragesShop.rec().set("furniture_0", chair);
  enterShop();
  EXPECT_TRUE(controller->chair_map.get(2, 0, fw::kNoInstance).valid());
  EXPECT_FALSE(controller->chair_map.get(3, 0, fw::kNoInstance).valid());
  EXPECT_FALSE(blocked(7, 15));  // (56, 120), under the chair
}

TEST_F(ShopArt, NamesThatLeadNowhereAreADebugLineEach) {
  enterShop();
  fw::log::LogCapture cap;
  // A recipe that is no menu row: no consumables, no picture, no price.
  EXPECT_TRUE(recipeConsumables("Beverage_Menu_9999").empty());
  EXPECT_EQ(recipePicture("Beverage_Menu_9999"), "");
  EXPECT_DOUBLE_EQ(recipePrice("Beverage_Menu_9999"), 0);
  // A picture the sprite set lacks.
  EXPECT_EQ(spriteOf("spr_menu_nothing_like_it"), -4);
  // A reputation level without its row: no follow-ups and no seat extra.
  shopGlobal.Reputation_level_beveragesShop = 9;
  const ReputationRow r = reputationRow();
  EXPECT_DOUBLE_EQ(r.twoCustomers, 0);
  EXPECT_DOUBLE_EQ(r.takeSeatExtra, 0);
  EXPECT_GE(cap.lines().size(), 4u);
  // A plan slot naming no recipe leaves the day orderable only by its count.
  shopGlobal.optionalRecipe = {fw::Value::array({"Beverage_Menu_9999", 2})};
  EXPECT_TRUE(enoughIngredients());
  EXPECT_EQ(businessDay.recipeIndexs, std::vector<int>{0});
}

// A guest's head (hair and face) in the guests' art: columns 3 to 12 and rows 1 to 11 of the
// 16 x 24 frame, whose origin (8, 23) is the feet.
drink_bubble::Box headOf(double x, double y) { return {x - 5, y - 22, x + 5, y - 11}; }

drink_bubble::Box spriteBoxAt(const char* name, double x, double y) {
  const fw::SpriteMeta* m = fw::assets().sprite(spriteOf(name));
  if (!m) return {};
  return {x - m->xorigin + m->bboxLeft, y - m->yorigin + m->bboxTop, x - m->xorigin + m->bboxRight + 1,
          y - m->yorigin + m->bboxBottom + 1};
}

// The wait line stands 28 apart from (84, 108), 30 apart once it has moved up. What a
// waiting guest shows over itself (the bubble, the dial, the order's picture, later the
// grade's face) covers neither its own head nor its neighbours', and the first guest's
// leaves the cart on the counter beside it (and the till further along) in view.
TEST_F(ShopArt, EveryFaceInTheWaitLineShowsBetweenTheBubbles) {
  const int bubble = spriteOf("spr_bubble"), dial = spriteOf("spr_timer3"), face = spriteOf("spr_feedback_good");
  ASSERT_GE(bubble, 0);
  ASSERT_GE(dial, 0);
  ASSERT_GE(face, 0);
  // Pictures of both families: the recipe room's milk teas and the shop's cups.
  std::vector<int> pictures;
  for (const char* name : {"spr_menu_milktea", "spr_menu_plasticCup", "spr_menu_failure", "spr_menu_plasticCup_milk"})
    if (spriteOf(name) >= 0) pictures.push_back(spriteOf(name));
  ASSERT_GE(pictures.size(), 3u);
  const drink_bubble::Box cart = spriteBoxAt("spr_pendingTable", 60, 84);
  const drink_bubble::Box till = spriteBoxAt("spr_station_cashRegister", 262, 92);
  ASSERT_FALSE(cart.empty());
  ASSERT_FALSE(till.empty());
  for (double gap : {28.0, 30.0}) {
    std::vector<double> xs;
    for (int place = 0; place < 6; ++place) xs.push_back(84 + gap * place);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double x = xs[i], y = 108;
      std::vector<std::pair<const char*, drink_bubble::Box>> shown = {
          {"bubble", bubbleSpriteBox(bubble, x, y, true)},
          {"dial", bubbleSpriteBox(dial, x, y, true)},
          {"feedback", bubbleSpriteBox(face, x, y, true)}};
      for (int p : pictures) shown.push_back({"picture", bubblePictureBox(p, x, y, true)});
      for (const auto& [what, box] : shown) {
        ASSERT_FALSE(box.empty()) << what;
        for (std::size_t j = (i > 0 ? i - 1 : 0); j <= std::min(i + 1, xs.size() - 1); ++j)
          EXPECT_FALSE(box.overlaps(headOf(xs[j], y)))
              << "the " << what << " of the guest at x " << x << " covers the head at x " << xs[j];
        EXPECT_FALSE(box.overlaps(cart)) << "the " << what << " of the guest at x " << x << " covers the cart";
        EXPECT_FALSE(box.overlaps(till)) << "the " << what << " of the guest at x " << x << " covers the till";
      }
      // The picture lies inside its bubble.
      const drink_bubble::Box b = bubbleSpriteBox(bubble, x, y, true);
      for (int p : pictures) {
        const drink_bubble::Box pic = bubblePictureBox(p, x, y, true);
        EXPECT_GE(pic.left, b.left);
        EXPECT_LE(pic.right, b.right);
        EXPECT_GE(pic.top, b.top);
        EXPECT_LE(pic.bottom, b.bottom);
      }
    }
  }
}

// The settlement's texts, with its widest numbers (a six-figure total and takings, the top
// level's threshold) in each language: no two meet, none meets the continue button but its
// own label, which lies inside it, and all but the banner's title lie on the card.
TEST_F(ShopArt, TheSettlementsTextsFitTheCardInEveryLanguage) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  fw::files::setGameRoot(src ? src : ".");
  ASSERT_TRUE(loadLocalisationTable());
  registerGameFonts();
  auto* s = rt.create<obj_settlement_beveragesShop>(0, 0, "Instances");
  ASSERT_NE(s, nullptr);
  s->draw_score = s->draw_money = true;
  s->digit_score = 4.5;
  s->DValue = 0.5;
  s->digit_money = 999999;
  const screen_button::Box button = s->conButton.drawnBox();
  ASSERT_GT(button.right - button.left, 100);
  EXPECT_LE(button.right, s->x + s->width - 8) << "the button lies on the card";
  EXPECT_LE(button.bottom, s->y + s->height - 8);
  for (const char* language : {"Chinese", "English", "Japanese"})
    for (auto [level, total] : {std::pair{13.0, 2000.0}, std::pair{20.0, 999998.0}}) {
      SCOPED_TRACE(std::string(language) + " at level " + std::to_string(static_cast<int>(level)));
      ASSERT_TRUE(localisation().setLanguage(language));
      coreGlobal.Font = fontFor(language);
      s->levelCur_fav = level;
      s->expCur_fav = total;
      const auto texts = s->texts();
      std::vector<HudTextBox> boxes;
      for (const auto& t : texts) boxes.push_back(hudTextBox(t.x, t.y, t.text, t.style));
      for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_FALSE(texts[i].text.empty()) << texts[i].what;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << "\"" << texts[i].text << "\" (" << texts[i].what << ") meets \""
                                                    << texts[j].text << "\" (" << texts[j].what << ")";
        const HudTextBox b{button.left, button.top, button.right, button.bottom};
        if (std::string(texts[i].what) == "continue") {
          EXPECT_GE(boxes[i].left, b.left + 8);
          EXPECT_LE(boxes[i].right, b.right - 8);
          EXPECT_GE(boxes[i].top, b.top);
          EXPECT_LE(boxes[i].bottom, b.bottom);
        } else {
          EXPECT_FALSE(boxes[i].overlaps(b)) << texts[i].what << " meets the button";
        }
        if (std::string(texts[i].what) != "title") {
          EXPECT_GE(boxes[i].left, s->x) << texts[i].what;
          EXPECT_LE(boxes[i].right, s->x + s->width) << texts[i].what;
          EXPECT_GE(boxes[i].top, s->y) << texts[i].what;
          EXPECT_LE(boxes[i].bottom, s->y + s->height) << texts[i].what;
        }
      }
    }
}

}  // namespace
