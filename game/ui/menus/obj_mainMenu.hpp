#pragma once
// obj_mainMenu: the book, the pause menu everywhere but the dungeon. "Menu" opens it at the
// system page (1), "BackPack" at the backpack page (0); the game manager's end step asks the
// opener registered by the ui module (book_menu_open below).
//
// The book is drawn in the interface layer as three sheets hinged on the spine at
// (surfaceX, surfaceY): sheet 0 the cover, sheet 1 the backpack/system leaf, sheet 2 the
// back board. Every frame the six faces are painted onto one 1000 x 4320 surface (strip k
// of 720 rows is face k: 2s the front of sheet s, 2s + 1 its back) and each sheet is drawn
// from it as a curled strip of 20 vertex pairs (book_sheet.hpp).
//
//   create      geometry, the two tabs, the 30 backpack blocks, the two system buttons,
//               state "idle"; then the pause (modal_open), the HUD, the task bar and the
//               money counter hidden, the menus touch layout (unless one is up already)
//   step        tab keys (InHand_Left/Right) and Back, unless a stack is held, the book is
//               inactive, or a dialogue box or a wipe is up; the state's step; the arrow-key
//               sheet nudge (developer shortcuts only)
//   draw gui    the book (draw_pageTurning), then the state's draw (page 0's counts,
//               panel texts and key hints)
//   clean up    the surface freed, tabs and blocks gone, a stack still in the hand put
//               back into the backpack (the book can go with a room change or the game's
//               end), everything the create event took given back
//
// States, in order:
//   "idle"         from creation until MainMenu_open
//   "open"         the cover (and sheet 1 for page 1) turn together, flat, in 50 frame units
//   "pageTurning"  sheet 1 curls over to the target page; a reversed turn goes on from
//                  where the sheet is, never slower
//   "close"        the sheets fall back, the cover last; at 0 the book destroys itself
//   "0", "1"       a page fully shown (backpack_page.cpp, system_page.cpp)
#include <array>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/ui/menus/block_grid.hpp"
#include "game/ui/menus/mainMenu_button.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

class obj_mainMenu : public Instance, public BlockGridOwner, public WidgetOwner {
  FW_OBJECT(obj_mainMenu, Instance)
 public:
  static constexpr double kDepth = -110000;
  static constexpr double kArtScale = 4;
  static constexpr int kSheets = 3;

  enum class State { idle, open, pageTurning, close, page0, page1 };
  static constexpr std::array<std::string_view, 6> kStateNames{"idle", "open", "pageTurning", "close", "0", "1"};

  obj_mainMenu();

  // --- the book -------------------------------------------------------------------------
  FW_FIELD(int, pageCount, 6);    // faces on the surface: 3 sheets x 2
  FW_FIELD(int, segmentNum, 20);  // vertex pairs per sheet
  FW_FIELD(double, surfaceWidth, 500);
  FW_FIELD(double, borderHeight, 20);
  FW_FIELD(double, surfaceHeight, 720);
  FW_FIELD(double, surfaceX, 640);  // the spine's top point (interface width / 2, 40)
  FW_FIELD(double, surfaceY, 40);
  FW_FIELD(double, segmentLen, 500.0 / 19);
  FW_FIELD(double, coverYtBorder, 52);
  FW_FIELD(double, coverX, 640);
  FW_FIELD(double, coverY, 92);
  FW_FIELD(double, pageWidth, 464);
  FW_FIELD(double, pageHeight, 520);
  FW_FIELD(double, posYBorder, 76);
  FW_FIELD(double, posX, 640);  // the spine at the page area's top
  FW_FIELD(double, posY, 116);
  FW_FIELD(double, bookmarkX_cover, 396);
  FW_FIELD(double, bookmarkX_bg, 104);
  FW_FIELD(double, bookmarkY, 568);
  FW_FIELD(int, tagButtonCount, 2);
  FW_FIELD(double, tagButtonWidth, 100);
  FW_FIELD(double, tagButtonHeight, 52);
  FW_FIELD(double, tagButtonX, 8);
  FW_FIELD(double, tagButtonY, -52);
  FW_FIELD(double, tagButtonInterval, 16);
  FW_FIELD(double, tagButtonMoveHeight, 76);
  // Turning progress of each sheet: 0 lying on the right, 1 turned over to the left.
  std::array<double, kSheets> pageMoves{0, 0, 0};
  FW_FIELD_AT(pageMoves_0, pageMoves[0]);
  FW_FIELD_AT(pageMoves_1, pageMoves[1]);
  FW_FIELD_AT(pageMoves_2, pageMoves[2]);
  FW_FIELD(int, curPage, -1);     // highest page fully shown
  FW_FIELD(int, pageTarget, -1);  // page being turned to; -1 while closing
  FW_FIELD(int, firstPage, 0);
  // Turning speeds, progress per frame unit.
  FW_FIELD(double, moveBasic, 0.02);
  FW_FIELD(double, moveAcc, 0.005);
  FW_FIELD(double, moveMaxSpd, 0.035);
  FW_FIELD(double, moveSpd, 0.02);
  FW_FIELD(double, moveInterval, 0.1);  // how far a sheet leads before the next one follows
  FW_FIELD(bool, activation, false);
  bool ownerActive() const override { return activation; }
  FW_FIELD(int, selected_tag, 0);
  std::vector<InstanceId> tagButtonList;
  // What the book found when it opened, given back when it goes.
  FW_FIELD(bool, hud, true);
  FW_FIELD(bool, hud_taskbar, true);
  FW_FIELD(bool, onumroll, true);
  FW_FIELD(bool, selectedUI, false);
  // The current face's page-area corner on the surface while the faces are painted.
  FW_FIELD(double, pLeft, 0);
  FW_FIELD(double, pUp, 0);

  // --- page 0, the backpack (backpack_page.cpp) ------------------------------------------
  FW_FIELD(double, backpackBlockX, 20);
  FW_FIELD(double, backpackBlockY, 68);
  FW_FIELD(double, backpackBlockIntervalH, 8);
  FW_FIELD(double, backpackBlockIntervalV, 16);
  FW_FIELD(double, backpackDescribeBGX, 20);
  FW_FIELD(double, backpackDescribeBGY, 68);
  FW_FIELD(std::string, backpackDetailItemID, "");  // "" while the panel is empty
  std::string backpackDetailName, backpackDetailDescribe;  // the shown item's texts
  FW_FIELD(double, backpackDetailNameX, 52);
  FW_FIELD(double, backpackDetailNameY, 108);
  FW_FIELD(double, backpackDetailDescribeX, 44);
  FW_FIELD(double, backpackDetailDescribeY, 136);

  // --- page 1, the system page (system_page.cpp) ---------------------------------------
  FW_FIELD(int, selected_menu, 0);
  FW_FIELD(double, buttonX, 16);
  FW_FIELD(double, buttonY_0, 80);
  FW_FIELD(double, buttonY_1, 208);
  mainMenu_button Button_0, Button_1;  // restart at the title, end the game

  void create() override;
  void step() override;
  void draw() override {}  // only the interface draw shows the book
  void drawGui() override;
  void alarmEvent(int n) override;
  void cleanUp() override;
  void gameEnd() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }
  bool is(State s) const { return StateMachine_.is(s); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }

  // Turns to page 0 or 1 (see page_turnTo).
  void turnTo(int page);
  // The entry hook of a page: the backpack selects slot 0, the system page its first button.
  void page_enter(int page);
  void changeState(State s) { StateMachine_.change(s); }
  // Paints the faces and draws the sheets (book_draw.cpp).
  void draw_pageTurning();
  // Whether this book's backpack page holds a stack (the held stack names it as parent).
  bool holdingStack() const;
  // The panel shows this block's item (nothing for an empty slot or the bin).
  void backpackDetail_init(InstanceId block);
  // The backpack blocks, each at its page position, stored in backpackGrid.
  void blocks_creat();
  // The block of the selection (nullptr without one).
  class obj_mainMenu_backPack_block* selectedBlock() const;
  // The face hooks: drawn at (pLeft, pUp) on the surface.
  void draw_page_backPack_left();
  void draw_page_backPack_right();

  // The speed of a turn from page `from` to page `to`: one page at moveBasic, each page
  // more faster by moveAcc, never above moveMaxSpd.
  double turnSpeed(int from, int to) const;

 private:
  void stepOpen();
  void stepTurning();
  void stepClose();
  void pageKeys();
  void systemKeys();
  void enterPage0();
  void leavePage0();
  void drawPage0();
  void setSystemButtonsActive(bool on);
  void armSystemButton(int alarmIndex);
  void tabsMove(double p);
  void destroyBlocks();
  void returnHeldStack();
  void giveBack();
  void freeSurface();
  void paintFaces(bool paint);
  void drawSheet(int sheet) const;

  int bookSurf_ = -1;
  bool paused_ = false;  // the pause protocol was taken (undone once, in giveBack)
  TypedStateMachine<State> StateMachine_{kStateNames};
};

// page_turnTo(page): turns the book that exists to `page`. Refused when the book already
// stands in that page's state or the page is not 0 or 1. Otherwise the target changes and
// the turn speed becomes min(moveBasic + (|curPage - page| - 1) x moveAcc, moveMaxSpd),
// which during a turn only ever rises.
void page_turnTo(int page);
// Makes the book and opens it at `page` (0 backpack, 1 system).
obj_mainMenu* MainMenu_open(int page);
// The menu keys' opener outside room_Dungeon: "Menu" opens at page 1, "BackPack" at page 0,
// never while a book exists. Answers whether it made one.
bool book_menu_open(std::string_view verb);

}  // namespace fw::game
