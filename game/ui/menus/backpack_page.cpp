// Page 0 of the book, the backpack: the 30 blocks on the left page (the 18 slots, the
// locked rows and the bin), the selected item's name and description on the right page,
// and three key hints. The blocks and the held stack do the item work
// (obj_mainMenu_backPack_block.cpp); here are the page's keys and drawing.
//
//   state "0"  enter: blocks live; step: selection verbs (pad and touch only), Interact
//              and Ing_Clear on the selected block (every source); draw: counts, panel
//              texts, key hints; leave: blocks off
#include <array>
#include <optional>
#include <string_view>

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/menus/backpack_glyphs.hpp"
#include "game/ui/menus/backpack_selection.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

bool within(double d, double lo, double hi) { return d >= lo && d <= hi; }

// The selection verb pressed this frame whose axis the push points along (within 30°).
std::optional<SelectMove> selectionMove(const input::Verbs& v) {
  const std::optional<double> dir = v.direction("Left_Select", "Right_Select", "Up_Select", "Down_Select");
  if (!dir) return std::nullopt;
  if (v.pressed("Down_Select") && within(*dir, 240, 300)) return SelectMove::Down;
  if (v.pressed("Up_Select") && within(*dir, 60, 120)) return SelectMove::Up;
  if (v.pressed("Right_Select") && (within(*dir, 0, 30) || within(*dir, 330, 360))) return SelectMove::Right;
  if (v.pressed("Left_Select") && within(*dir, 150, 210)) return SelectMove::Left;
  return std::nullopt;
}

}  // namespace

void obj_mainMenu::blocks_creat() {
  for (int r = 0; r < kGridHei; ++r)
    for (int c = 0; c < kGridWid; ++c) {
      const double bx = posX - pageWidth + backpackBlockX + (backpackBlockWidth + backpackBlockIntervalH) * c;
      const double by = posY + backpackBlockY + (backpackBlockWidth + backpackBlockIntervalV) * r;
      auto* b = runtime().create<obj_mainMenu_backPack_block>(bx, by, "Instances");
      if (!b) continue;
      b->depth = depth - 1;
      b->book = id();
      b->parent_activation = id();
      b->gridX = c;
      b->gridY = r;
      b->index = kGridWid * r + c;
      b->init_function();
      backpackGrid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = b->id();
    }
}

obj_mainMenu_backPack_block* obj_mainMenu::selectedBlock() const {
  return runtime().get<obj_mainMenu_backPack_block>(selectedBlockId());
}

void obj_mainMenu::backpackDetail_init(InstanceId blockId) {
  const auto* b = runtime().get<obj_mainMenu_backPack_block>(blockId);
  backpackDetailItemID = b ? b->itemID : std::string();
  if (backpackDetailItemID.empty()) return;
  backpackDetailName = b->itemName;
  backpackDetailDescribe = b->itemDescribe;
}

void obj_mainMenu::enterPage0() {
  for (const auto& column : backpackGrid)
    for (InstanceId id : column)
      if (auto* b = runtime().get<obj_mainMenu_backPack_block>(id)) b->activation = true;
}

void obj_mainMenu::leavePage0() {
  for (const auto& column : backpackGrid)
    for (InstanceId id : column)
      if (auto* b = runtime().get<obj_mainMenu_backPack_block>(id)) b->activation = false;
}

void obj_mainMenu::pageKeys() {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v || !activation || ui_input_blocked()) return;
  obj_mainMenu_backPack_block_hover* held = heldStackOf(id());
  if (!isKeyboardOrMouse(uiGlobal.input_source)) {
    if (const std::optional<SelectMove> move = selectionMove(*v)) {
      const int lastSlot = static_cast<int>(uiGlobal.CountPlayerBackpack) - 1;
      const GridCell to = backpackSelectionMove({selectedX_backpack, selectedY_backpack}, *move, held != nullptr, lastSlot);
      if (auto* b = runtime().get<obj_mainMenu_backPack_block>(blockAt(to.column, to.row))) b->select();
      if (held) held->init = false;
    }
  }
  if (v->pressed("Interact"))
    if (auto* b = selectedBlock()) b->click();
  if (v->pressed("Ing_Clear"))
    if (auto* b = selectedBlock()) b->click_right();
}

void obj_mainMenu::draw_page_backPack_left() {
  for (const auto& column : backpackGrid)
    for (InstanceId id : column)
      if (auto* b = runtime().get<obj_mainMenu_backPack_block>(id)) b->draw_function(pLeft, pUp);
}

void obj_mainMenu::draw_page_backPack_right() {
  const int panel = keptSprite<"spr_mainMenu_backpack_describe_bg">();
  if (panel >= 0) draw_sprite_ext(panel, 0, pLeft + backpackDescribeBGX, pUp + backpackDescribeBGY, kArtScale, kArtScale,
                                  0, c_white, 1);
}

void obj_mainMenu::drawPage0() {
  for (const auto& column : backpackGrid)
    for (InstanceId id : column)
      if (auto* b = runtime().get<obj_mainMenu_backPack_block>(id)) b->draw_function_onBook();
  if (!backpackDetailItemID.empty()) {
    hudDrawText(posX + backpackDetailNameX, posY + backpackDetailNameY, backpackDetailName,
                hudTextStyle(0.5, 0x000000, HAlign::Left, VAlign::Middle));
    hudDrawText(posX + backpackDetailDescribeX, posY + backpackDetailDescribeY, backpackDetailDescribe,
                hudTextStyle(0.5, 0x000000, HAlign::Left, VAlign::Top, 380));
  }
  // The key hints, right to left along the bottom edge.
  const input::Verbs* v = input::Verbs::currentPtr();
  const BackpackGlyphs g = backpackGlyphs(uiGlobal.input_source, v ? v->gamepadFamily() : std::string());
  const std::array<std::pair<std::string_view, std::string_view>, 3> hints{
      {{"hud_guide_PSCon_exit", g.exit}, {"hud_guide_PSCon_split", g.split}, {"hud_guide_PSCon_pickUp", g.pickUp}}};
  double right = coreGlobal._gui_W - 20;
  // The glyph names come from the constant tables of backpackGlyphs, so each is kept by address.
  for (const auto& [key, glyph] : hints) {
    const double w = draw_notification_guide(key, keptSpriteAt(glyph.data()), 0.5, 0.5, right,
                                             coreGlobal._gui_H - 5);
    right -= w + 10;
  }
}

}  // namespace fw::game
