/*
 * Places the parts of the drink rooms' sliding panels, draws the ingredient rows of a recipe card,
 * tests a recipe's ingredients against the player's and builds the cup's walls. A panel moves its
 * own corner first and then calls its placement routine, which reaches buttons, bar and rim
 * through the ids kept on the panel; a part that is not found is skipped. The station routines
 * also write the cup centre back to the station, which has to happen before a rim or walls are
 * created there.
 */
#include "game/drinks/room/layout.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/room/menu.hpp"
#include "game/drinks/room/notice.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/room/station.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

double spriteH4(int s) { return s >= 0 ? sprite_get_height(s) * 4.0 : 0; }
double spriteW4(int s) { return s >= 0 ? sprite_get_width(s) * 4.0 : 0; }

}  // namespace

void update_position_menu(obj_bartending_menu& m) {
  for (InstanceId c : drinksGlobal.buttonList_recipe)
    if (auto* b = rt().get<obj_button_recipe>(c)) b->move_function(m.bgX, m.bgY);
  if (Instance* bar = rt().find(m.bar)) {
    bar->x = m.bgX + m.barX;  // the bar lays its parts out from its own x, y
    bar->y = m.bgY + m.barY;
  }
  if (auto* make = rt().get<obj_button_make>(m.button_make)) {
    // Here x is the button's left edge, so half the width centres it on bgX + 544: a width of 160
    // gives bgX + 464. The back button below takes its x and y as its centre instead.
    make->x = m.bgX + 544 - make->width / 2;
    make->y = m.bgY + m.bgHeight - make->height - 24;
  }
  if (Instance* back = rt().find(m.button_back)) {
    back->x = m.bgX + 544;
    back->y = m.bgY + spriteH4(back->sprite_index) / 2;
  }
}

// Row 4 lands at x + 288, y + 72. A row 6 would fall on row 3's place, so callers have to stop
// before it, as button_draw_ingredients() does.
void ingredientRowPlace(int i, double x, double y, double& col, double& row) {
  col = i < 3 ? x + 176 : x + 288;
  row = y + 24 + 48 * (i % 3);
}

void button_draw_ingredients(const obj_button_recipe& card, double x, double y) {
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_middle);
  int i = 0;
  for (const auto& info : card.ingredients_informations) {
    if (i >= kShelfPlaces) break;  // a card shows six rows at most
    double col = 0, row = 0;
    ingredientRowPlace(i, x, y, col, row);
    if (info.icon >= 0) {
      // An ingredient the player lacks shows as a black shape; the shader is reset at once so that
      // the name is drawn as usual.
      if (!info.known) shader_set_solid(c_black, 1);
      draw_sprite_ext(info.icon, 0, col, row, 1.5, 1.5, 0, c_white, 1);
      if (!info.known) shader_reset();
    }
    draw_set_colour(c_black);
    const double ts = storyTextScale(0.4);
    // The wrap width is scaled along with the text, so 63 / ts keeps the wrap at 63 pixels on
    // screen: at a ts of 0.4 it is 157.5.
    draw_text_ext_transformed(col + 45, row + 22.5, info.name, 16, 63 / ts, ts, ts, 0);
    ++i;
  }
  draw_set_colour(c_white);
  draw_set_valign(fa_top);
}

// Empty entries are passed over, so a list that holds nothing else counts as unlocked, and so does
// an empty list.
bool recipe_unlock(const std::vector<std::string>& ingredients) {
  const auto& have = shopGlobal.usableIngredients;
  for (const std::string& ing : ingredients) {
    if (ing.empty()) continue;
    if (std::find(have.begin(), have.end(), ing) == have.end()) return false;
  }
  return true;
}

void update_position_makeStation(obj_bartending_makeStation& s) {
  const double X = s.makeStationX, Y = s.makeStationY, W = s.makeStationWidth, H = s.makeStationHeight;
  if (Instance* back = rt().find(s.button_back)) {
    back->x = X + W - 40;
    back->y = Y + 40;
  }
  if (auto* n = rt().get<obj_bartending_notice>(s.notice)) n->noticeX = X + W - n->noticeWidth - 120;
  s.cupX = X + W / 2;
  s.cupY = Y + H / 2;
  if (Instance* rim = rt().find(s.cup_top)) {
    rim->x = s.cupX;
    rim->y = s.cupY;
  }
}

void update_position_makeStation_free(Instance& s) {
  const double X = s.getVar("makeStationX").real(), Y = s.getVar("makeStationY").real();
  const double W = s.getVar("makeStationWidth").real(), H = s.getVar("makeStationHeight").real();
  auto at = [&](std::string_view field) { return rt().find(InstanceId::fromReal(s.getVar(field).real())); };
  if (Instance* back = at("button_back")) {
    back->x = X + W - 40;
    back->y = Y + 40;
  }
  if (Instance* complete = at("button_complete")) {
    const int make = keptSprite<"spr_button_make">();
    const double w = make >= 0 ? sprite_get_width(make) : 0, h = make >= 0 ? sprite_get_height(make) : 0;
    complete->x = X + W - 40 - 2 * w;
    complete->y = Y + H - 130 - 2 * h;
  }
  if (Instance* reset = at("button_resetting")) {
    reset->x = X + W - 40;
    reset->y = Y + 120;
  }
  const double cx = X + W / 2, cy = Y + H / 2;
  s.setVar("cupX", cx);
  s.setVar("cupY", cy);
  if (Instance* rim = at("cup_top")) {
    rim->x = cx;
    rim->y = cy;
  }
  (void)spriteW4;
}

namespace {

std::vector<InstanceId> makeWalls(const std::string_view (&names)[7], double cupX, double cupY) {
  // From interface to room pixels: on an interface 1280 wide, a cupX of 640 becomes 160.
  const double wx = cupX / coreGlobal._gui_W * 320, wy = cupY / coreGlobal._gui_H * 180;
  std::vector<InstanceId> made;
  for (std::string_view n : names) made.push_back(rt().instance_create_layer(wx, wy, "Instances_3", objects().find(n)));
  return made;
}

}  // namespace

std::vector<InstanceId> cupWall_creat(double cupX, double cupY) { return makeWalls(kCupWallObjects, cupX, cupY); }

void cupWall_creat_free(double cupX, double cupY) { makeWalls(kCupWallFreeObjects, cupX, cupY); }

}  // namespace fw::game
