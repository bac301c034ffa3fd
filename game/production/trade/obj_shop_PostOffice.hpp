#pragma once
// obj_shop_PostOffice: the post office's buy-and-sell window, opened by the clerk. The goods
// list on the left (four rows of the 13 goods, paged by a scroll bar), the backpack's 6 x 5
// grid on the right, and the detail area under the goods: the focused item's description,
// how many the backpack holds, and in a deal the count and its price.
//
//   create     rows, bar, slots and count buttons; the pause protocol, pauseable off, the
//              HUD, the task bar and the money counter hidden, the menu touch layout
//   step       the keys and the mouse (see inputStep); none while a dialogue box or a
//              wipe is up, as the clerk's lines may open with the window
//   draw GUI   panels, rows, slots, bar, detail, boxes, count buttons, texts, key hints
//   alarm 0    5 frames after Back: the window goes
//   clean-up   pause, pauseable, HUD and walking layout given back; rows, slots, bar gone
//
// Focus is on exactly one panel, changed by a press in a panel or by Q / E, only outside a
// deal and with empty hands. A deal (Z on a goods row: buy; Z on a sellable slot: sell)
// has a count from 0 to its bound: Up +10, Right +1, Left -1; F settles it, Escape ends it.
// In the backpack, F picks up, puts down, merges or swaps a whole stack, C (or the right
// button) takes half of one, and the bin throws a held stack away; Escape never closes the
// window while a stack is held.
#include <array>
#include <string>
#include <vector>

#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "game/production/hud_aside.hpp"
#include "game/ui/menus/block_grid.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_scrollable_bar.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"

namespace fw::game {

class obj_shop_PostOffice;

// The goods, in the order of the list.
inline constexpr std::array<const char*, 13> kPostOfficeGoods = {
    "Items_2000", "Items_2001", "Items_2002", "Items_2003", "Items_2004", "Items_2005", "Items_0100",
    "Items_0160", "Items_0101", "Items_0140", "Items_0121", "Items_0161", "Items_0180"};

// A goods row, 440 x 96.
class obj_button_shop_scrollable : public par_button {
  FW_OBJECT(obj_button_shop_scrollable, par_button)
 public:
  obj_button_shop_scrollable();
  FW_FIELD(InstanceId, window);
  FW_FIELD(int, index, 0);  // row 0 to 3
  FW_FIELD(std::string, itemID, "");
  FW_FIELD(double, price, 0);
  FW_FIELD(std::string, nameText, "");
  int itemSprite = -4;
  KeptSpriteName itemSpriteName;

  void init_function(const std::string& id);
  void draw_function() const;
  void step() override;

 private:
  obj_shop_PostOffice* owner() const;
};

// A backpack slot of the window, 64 x 64: slot `index` of the backpack, locked from 18 on,
// and the bin at 29.
class obj_button_shop : public par_button {
  FW_OBJECT(obj_button_shop, par_button)
 public:
  static constexpr int kBinIndex = 29;
  obj_button_shop();
  FW_FIELD(InstanceId, window);
  FW_FIELD(int, gridX, 0);
  FW_FIELD(int, gridY, 0);
  FW_FIELD(int, index, 0);
  FW_FIELD(bool, unlock, false);
  FW_FIELD(std::string, itemID, "");
  FW_FIELD(int, itemCount, 0);
  FW_FIELD(bool, sellable, false);
  FW_FIELD(int, frame, 1);  // background frame
  int itemSprite = -4;
  KeptSpriteName itemSpriteName;

  bool isBin() const { return index == kBinIndex; }
  void init_function();
  void draw_function() const;
  // Selects the slot (an unlocked one; the bin only while a stack is held).
  void select();
  void click();
  void click_right();
  void shop_function();
  void step() override;

 private:
  obj_shop_PostOffice* owner() const;
};

class obj_scrollable_bar_shop : public par_scrollable_bar {
  FW_OBJECT(obj_scrollable_bar_shop, par_scrollable_bar)
 public:
  obj_scrollable_bar_shop();
  void step() override;
};

// A scroll frame dressed for the goods list; the window pages with its bar instead and
// never makes one.
class obj_scrollable_frame_shop : public par_scrollable_frame_list {
  FW_OBJECT(obj_scrollable_frame_shop, par_scrollable_frame_list)
 public:
  obj_scrollable_frame_shop();
  void step() override;
};

// A count button of the detail area: its sprite while the goods list or the backpack has
// the focus, its top-left corner and its action.
struct ShopCountButton {
  int spriteShop = -4, spriteBackpack = -4;
  double x = 0, y = 0;
  int which = 0;  // 0 up, 1 left, 2 right
};

class obj_shop_PostOffice : public Instance, public BlockGridOwner {
  FW_OBJECT(obj_shop_PostOffice, Instance)
 public:
  static constexpr double kDepth = -80000;
  static constexpr double kArtScale = 4;
  static constexpr int kCloseFrames = 5;

  obj_shop_PostOffice() { depth = kDepth; }

  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, activation_shop, true);
  FW_FIELD(bool, activation_backPack, false);
  FW_FIELD(bool, activation_detail, false);
  FW_FIELD(int, buttonShopOffset, 0);
  FW_FIELD(int, selectedInd_shop, 0);
  FW_FIELD(double, moneyBackpack, 0);
  FW_FIELD(std::string, detailItemID, "");
  FW_FIELD(int, detailStock, 0);
  FW_FIELD(double, detailPrice, 0);
  FW_FIELD(int, detailItemCount, 0);
  FW_FIELD(int, detailItemCountMax, 0);
  FW_FIELD(int, detailItemCountMax_basic, 99);
  FW_FIELD(bool, dealBuy, true);  // the open deal buys (else it sells the selected slot)
  std::string detailDescription;
  std::vector<std::string> goods;  // the goods that read, in order
  std::vector<InstanceId> buttonShopList;
  InstanceId bar;
  std::array<ShopCountButton, 3> countButtons{};

  bool holdingStack() const;
  obj_button_shop* slotAt(int column, int row) const;
  obj_button_shop* selectedSlot() const;
  obj_button_shop_scrollable* rowAt(int row) const;

  // Shows an item in the detail area ("" for none).
  void init_detail(const std::string& itemId);
  // Fills the four rows from buttonShopOffset on.
  void init_buttons();
  void selectRow(int row);
  void focusShop();
  void focusBackpack();
  void openBuy(const obj_button_shop_scrollable& row);
  void openSell(const obj_button_shop& slot);
  void endDeal();
  void settle();
  void countFunction(int which);  // 0 up, 1 left, 2 right
  // Every slot rereads the backpack; the money shown follows.
  void rereadSlots();
  // The bar moved a page: the rows follow, the selection stays on its goods item if it can.
  void scrolled(int by);

  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void drawGui() override;
  void cleanUp() override;

 private:
  bool closing_ = false;
  bool restored_ = false;
  bool touchSelected_ = false;
  HudAside hudAside_;
  void inputStep();
  void drawHints() const;
  void drawTexts() const;
  void give_back();
};

// Opens the window unless one is open (the clerk's interaction).
void openPostOffice();

}  // namespace fw::game
