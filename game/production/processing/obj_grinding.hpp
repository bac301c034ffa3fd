#pragma once
// obj_grinding: the grinder's panel over the running game (it neither pauses the game nor
// stops the clock, so the head's bar moves while it is open; the menu keys are off and the
// HUD, the task bar and the money counter hide until it closes).
//
// A 9 x 4 grid of buttons, by (column, row):
//   row 0, columns 0-2     obj_grinding_processing_button   queue entry j (the head shows its
//                                                           bar and its product)
//   row 1, columns 0-2     none
//   rows 2-3, columns 0-2  obj_grinding_products_button     products slot (row - 2) * 3 + column
//   columns 3-8            obj_grinding_materials_button    materials slot row * 6 + column - 3
// The selection starts on the first material slot (3, 0). F (on release) or a click on a
// button acts: a queue field cancels its entry, a material slot opens the count picker
// (obj_grinding_selectCount), a product slot moves its stack into the backpack. Escape
// closes the panel 10 frames later.
//
// The buttons show what they read at the last refresh (grinding_get_message); every change
// of the queue, the stores or the head's timer refreshes them.
#include <array>
#include <string>

#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "game/production/hud_aside.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/menus/backpack_selection.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_page.hpp"

namespace fw::game {

// The grid's shape: which cells hold a button, and one selection move on it (the skips of
// the empty row and the wraps at column 8 and row 3).
inline constexpr int kGrindingColumns = 9, kGrindingRows = 4;
bool grindingCellHasButton(int column, int row);
GridCell grindingSelectionMove(GridCell from, SelectMove move);

// The three button kinds: 64 x 64, index -1 while they show nothing.
class obj_grinding_button : public par_button {
  FW_OBJECT(obj_grinding_button, par_button)
 public:
  obj_grinding_button();
  FW_FIELD(int, index, -1);
  FW_FIELD(int, i, 0);  // grid row
  FW_FIELD(int, j, 0);  // grid column
  FW_FIELD(std::string, itemID, "");
  FW_FIELD(int, itemCount, 0);
  int itemSprite = -4;
  KeptSpriteName itemSpriteName;  // the picture of what the cell shows, named by the table

  virtual void init_function() {}
  virtual void draw_function() const;
  bool shows() const { return index >= 0; }

 protected:
  // Reads a slot of a store into itemID, itemCount and the sprite.
  void readSlot(const ItemSlots& store);
};

class obj_grinding_processing_button : public obj_grinding_button {
  FW_OBJECT(obj_grinding_processing_button, obj_grinding_button)
 public:
  obj_grinding_processing_button();
  FW_FIELD(std::string, table, "");
  // The head's timer and product as read at the refresh.
  double remainder = -1, endTime = 0, processingTime = 0;
  int endDay = 0;
  std::string productName;
  int productSprite = -4;
  KeptSpriteName productSpriteName;

  // The head's progress, 0 to 1, at the current game time.
  double progress() const;
  void init_function() override;
  void draw_function() const override;
};

class obj_grinding_materials_button : public obj_grinding_button {
  FW_OBJECT(obj_grinding_materials_button, obj_grinding_button)
 public:
  obj_grinding_materials_button();
  void init_function() override;
};

class obj_grinding_products_button : public obj_grinding_button {
  FW_OBJECT(obj_grinding_products_button, obj_grinding_button)
 public:
  obj_grinding_products_button();
  void init_function() override;
  void draw_function() const override;
};

class obj_grinding : public par_page {
  FW_OBJECT(obj_grinding, par_page)
 public:
  static constexpr double kDepth = -9000;
  static constexpr double kArtScale = 4;
  static constexpr int kCloseFrames = 10;
  // Layout, interface pixels.
  static constexpr double kPanelX = 80, kPanelY = 80;
  static constexpr double kMaterialsX = 636, kMaterialsY = 80;
  static constexpr double kFieldW = 64;
  static constexpr double kPickerX = 636, kPickerY = 516;

  obj_grinding() { depth = kDepth; }

  FW_FIELD(int, selectedX, 3);
  FW_FIELD(int, selectedY, 0);
  FW_FIELD(int, fieldCount, 3);
  std::array<std::array<InstanceId, kGrindingRows>, kGrindingColumns> grinding_button{};

  // The cell's place on the interface.
  static double cellX(int column, int row);
  static double cellY(int column, int row);
  // Progress bar and product display.
  static double barX();
  static double barY() { return kPanelY + 160; }
  static double productX() { return 248; }
  static double productY() { return kPanelY + 200; }

  obj_grinding_button* buttonAt(int column, int row) const;
  // Creates the missing buttons and rereads what every cell shows.
  void refresh();
  // The buttons take input while the panel does.
  void setButtonsActive(bool on);
  void select(int column, int row);
  void close();

  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void drawGui() override;
  void cleanUp() override;

 private:
  bool closing_ = false;
  HudAside hudAside_;
  void destroyButtons();
};

// The count picker under the materials panel: how many units of the chosen material's
// table to queue. Its own four buttons are records tested against the pointer.
class obj_grinding_selectCount : public par_page {
  FW_OBJECT(obj_grinding_selectCount, par_page)
 public:
  static constexpr double kDepth = obj_grinding::kDepth - 10;
  static constexpr int kCloseFrames = 10;

  obj_grinding_selectCount() { depth = kDepth; }

  FW_FIELD(int, slot, -1);  // materials slot, set by the creator
  FW_FIELD(std::string, itemID, "");
  FW_FIELD(std::string, table, "");
  FW_FIELD(int, count, 0);
  FW_FIELD(int, maximum, 0);
  FW_FIELD(int, current_button, 0);  // 0 maximum, 1 chosen count, 2 less, 3 more

  // Reads the slot: its item, the item's table ("grindable") and the maximum: the units the
  // slot's pieces make, at most the table's maxStack and what the queue still takes.
  void init_function();
  void more() { count = std::min(maximum, count + 1); }
  void less() { count = std::max(0, count - 1); }
  void queueMaximum();
  void queueCount();
  void close();

  // Button b's centre on the interface.
  double buttonX(int b) const;
  double buttonY(int b) const;

  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void drawGui() override;

 private:
  bool fresh_ = true;  // the frame it opened: the press that opened it acts no further
  int buttonSprite(int b) const;
  bool overButton(int b, double px, double py) const;
};

// Opens the picker on a materials slot (none while one is open).
void grinding_open_select_count(int slot);

}  // namespace fw::game
