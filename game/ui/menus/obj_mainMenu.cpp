// The book's frame: its state machine, the turns, the pause it takes and gives back.
// Page 0 lives in backpack_page.cpp, page 1 in system_page.cpp, the drawing in
// book_draw.cpp.
#include "game/ui/menus/obj_mainMenu.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/menus/obj_mainMenu_button_tag.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

bool pressed(const char* verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed(verb);
}

// Any page other than 0 maps to page1, so callers must pass a page in range.
obj_mainMenu::State pageState(int page) {
  return page == 0 ? obj_mainMenu::State::page0 : obj_mainMenu::State::page1;
}

// Progress steps add up in floating point: 50 steps of 0.02 make 1.0000000000000004, and
// the clamps below make them exactly 1 (and 0 on the way back).
double advance(double p, double by) { return std::min(1.0, p + by); }
double fallBack(double p, double by) { return std::max(0.0, p - by); }

}  // namespace

// Wires the states; each add takes enter, step, draw and leave callbacks in that order. The usual
// path is idle, open, then page0 or page1 with pageTurning between them, and last close, whose
// step destroys the book.
obj_mainMenu::obj_mainMenu() {
  using S = State;
  StateMachine_.setLabel("obj_mainMenu");
  StateMachine_.add(S::idle);
  StateMachine_.add(
      S::open,
      [this] {
        pageTarget = firstPage;
        page_enter(pageTarget);
        selected_tag = pageTarget;
        for (InstanceId t : tagButtonList)
          if (auto* tab = runtime().get<obj_mainMenu_button_tag>(t)) tab->selected = tab->index == pageTarget;
      },
      [this] { stepOpen(); });
  StateMachine_.add(S::pageTurning, [this] { page_enter(pageTarget); }, [this] { stepTurning(); });
  StateMachine_.add(
      S::close,
      [this] {
        activation = false;
        // A target of -1 lies before every sheet, so drawSheet curls them all as turning back.
        // Closing from page 1 counts as two pages of travel and gains one moveAcc; from page 0 it
        // runs at moveBasic.
        pageTarget = -1;
        moveSpd = turnSpeed(curPage, -1);
      },
      [this] { stepClose(); });
  StateMachine_.add(S::page0, [this] { enterPage0(); }, [this] { pageKeys(); }, [this] { drawPage0(); },
                    [this] { leavePage0(); });
  StateMachine_.add(S::page1, [this] { setSystemButtonsActive(true); }, [this] { systemKeys(); }, {},
                    [this] { setSystemButtonsActive(false); });
}

// Places the book, makes its tabs, blocks and buttons, and rests in idle before taking the pause.
// It cannot start opening here, because MainMenu_open sets firstPage after creation.
void obj_mainMenu::create() {
  depth = kDepth;
  surfaceX = coreGlobal._gui_W / 2;
  surfaceY = 40;
  coverX = surfaceX;
  coverY = surfaceY + coverYtBorder;
  posX = surfaceX;
  posY = surfaceY + posYBorder;
  // The cover and the last sheet carry no tab of their own: six faces make three sheets' worth of
  // pairs and two tabs.
  tagButtonCount = pageCount / 2 - 1;
  moveSpd = moveBasic;

  for (int i = 0; i < tagButtonCount; ++i) {
    const double tx = posX - pageWidth + tagButtonX + (tagButtonWidth + tagButtonInterval) * i;
    auto* tab = runtime().create<obj_mainMenu_button_tag>(tx, posY + tagButtonY, "Instances");
    if (!tab) continue;
    tab->depth = depth - 1;
    tab->parent_activation = id();
    tab->book = id();
    tab->index = i;
    tab->moveHeight = tagButtonMoveHeight;
    tab->offset = tagButtonMoveHeight;
    tab->init_function();
    tagButtonList.push_back(tab->id());
  }
  blocks_creat();

  // The buttons are painted on face 3, a left-hand page, so their pointer rectangles are measured
  // from the open book's left page.
  const double leftPage = posX - pageWidth;
  Button_0 = mainMenu_button(buttonX, buttonY_0, keptSprite<"spr_temporaryMenu_button_2">(),
                             0, [this] { armSystemButton(0); }, leftPage, posY);
  Button_1 = mainMenu_button(buttonX, buttonY_1, keptSprite<"spr_temporaryMenu_button_1">(),
                             1, [this] { armSystemButton(1); }, leftPage, posY);

  StateMachine_.change(State::idle);

  // The pause: the game and the clock stop, the HUD, the task bar and the money counter
  // hide, the touch controls show the menus layout. All of it comes back in giveBack.
  modal_open();
  // Marks the pause as owed, so giveBack returns it once. The HUD flags must be saved before they
  // are cleared below.
  paused_ = true;
  hud = uiGlobal.HUD;
  hud_taskbar = uiGlobal.HUD_taskbar;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  // The first counter's visibility stands for all of them when the book closes; with no counter at
  // all, true is kept.
  onumroll = true;
  if (auto* roll = runtime().first<oNumroll>()) onumroll = roll->visible;
  runtime().each<oNumroll>([](oNumroll& r) { r.visible = false; });
  selectedUI = touch_menu_open();
}

double obj_mainMenu::turnSpeed(int from, int to) const {
  // Neighbouring pages turn at moveBasic, and each further page adds moveAcc up to moveMaxSpd.
  // Equal pages would give moveBasic - moveAcc, which can come up when a turn is called back
  // before its first sheet lands; turnTo's max keeps the running speed then.
  return std::min(moveBasic + (std::abs(from - to) - 1) * moveAcc, moveMaxSpd);
}

void obj_mainMenu::turnTo(int page) {
  // With six faces the valid pages are 0 and 1; others are ignored, as is the page already
  // showing.
  if (page < 0 || page > pageCount / 2 - 2) return;
  if (StateMachine_.is(pageState(page))) return;
  pageTarget = page;
  const double speed = turnSpeed(curPage, page);
  if (is(State::pageTurning)) {
    moveSpd = std::max(moveSpd, speed);  // a turn never slows down before it ends
  } else {
    moveSpd = speed;
    StateMachine_.change(State::pageTurning);
  }
}

// Runs as the book starts moving towards the page, ahead of that page's own state, so its first
// block or button is already selected when it lands.
void obj_mainMenu::page_enter(int page) {
  if (page == 0) {
    selectedX_backpack = 0;
    selectedY_backpack = 0;
    if (auto* b = runtime().get<obj_mainMenu_backPack_block>(selectedBlockId())) b->select();
  } else if (page == 1) {
    selected_menu = 0;
  }
}

void obj_mainMenu::tabsMove(double p) {
  for (InstanceId t : tagButtonList)
    if (auto* tab = runtime().get<obj_mainMenu_button_tag>(t)) tab->move_function(p);
}

// The cover and the sheets up to the target rise together, without a stagger, so the target
// sheet's progress speaks for them all. Opening at page 1 moves sheets 0 and 1. The book turns
// active once they lie flat, and the page's state begins in the same step.
void obj_mainMenu::stepOpen() {
  const double by = moveSpd * coreGlobal.Delta_time;
  for (int s = 0; s <= pageTarget && s < kSheets; ++s) pageMoves[static_cast<std::size_t>(s)] = advance(pageMoves[s], by);
  const double p = pageMoves[static_cast<std::size_t>(std::clamp(pageTarget, 0, kSheets - 1))];
  tabsMove(p);
  if (p >= 1) {
    curPage = pageTarget;
    activation = true;
    StateMachine_.change(pageState(pageTarget));
  }
}

// Moves the sheets between the cover and the last one. Sheet s belongs on the left when the target
// is s or more. Going forward it waits until the sheet before it has passed moveInterval, going
// back until the sheet after it has dropped below 1 - moveInterval, so several sheets fan out
// instead of moving as a block.
void obj_mainMenu::stepTurning() {
  const double by = moveSpd * coreGlobal.Delta_time;
  bool reached = false, moved = false;
  for (int s = 1; s <= kSheets - 2; ++s) {
    double& m = pageMoves[static_cast<std::size_t>(s)];
    if (pageTarget >= s && m < 1 && pageMoves[static_cast<std::size_t>(s - 1)] > moveInterval) {
      m = advance(m, by);
      moved = true;
      if (m >= 1) {
        curPage = s;
        reached = true;
      }
    } else if (pageTarget < s && m > 0 && pageMoves[static_cast<std::size_t>(s + 1)] < 1 - moveInterval) {
      m = fallBack(m, by);
      moved = true;
      if (m <= 0) {
        // With sheet s back on the right, the page before it shows: turning from 1 to 0 drops
        // sheet 1 and leaves curPage at 0.
        curPage = s - 1;
        reached = true;
      }
    }
  }
  // Exact comparison works because advance and fallBack clamp to exactly 1 and 0.
  const bool settled = std::all_of(pageMoves.begin(), pageMoves.end(), [](double m) { return m == 0 || m == 1; });
  // A turn whose sheets already lie where the target wants them ends at once rather than
  // waiting for a sheet that has nowhere to go.
  if (settled && (reached || !moved)) {
    moveSpd = moveBasic;
    StateMachine_.change(pageState(pageTarget));
  }
}

// Drops the sheets from the top one down to the cover. From page 1, sheet 1 falls first and the
// cover follows once sheet 1 is below 0.9. The loop climbs, so each sheet compares itself with the
// next one's progress from the previous frame.
void obj_mainMenu::stepClose() {
  const double by = moveSpd * coreGlobal.Delta_time;
  const int top = std::min(curPage, kSheets - 1);
  for (int s = 0; s <= top; ++s) {
    double& m = pageMoves[static_cast<std::size_t>(s)];
    const double above = s + 1 < kSheets ? pageMoves[static_cast<std::size_t>(s + 1)] : 0;
    if (m > 0 && above < 0.9) {
      m = fallBack(m, by);
      if (m <= 0) curPage = s - 1;
    }
  }
  tabsMove(pageMoves[0]);
  if (pageMoves[0] <= 0) {
    destroyBlocks();
    instance_destroy();
  }
}

void obj_mainMenu::step() {
  // A held stack blocks the tab keys and Back, so these keys cannot close the book with items in
  // the hand.
  if (!holdingStack() && activation && !ui_input_blocked()) {
    if (pressed("InHand_Left") && selected_tag > 0) {
      --selected_tag;
      if (auto* tab = runtime().get<obj_mainMenu_button_tag>(tagButtonList.at(static_cast<std::size_t>(selected_tag))))
        tab->select_page();
    } else if (pressed("InHand_Right") && selected_tag + 1 < tagButtonCount) {
      ++selected_tag;
      if (auto* tab = runtime().get<obj_mainMenu_button_tag>(tagButtonList.at(static_cast<std::size_t>(selected_tag))))
        tab->select_page();
    }
    // Closing works from curPage, which lags during a turn: halfway from 0 to 1 it is still 0, and
    // stepClose would leave sheet 1 where it hangs. Hence no closing until the turn has ended.
    if (pressed("Back") && !is(State::pageTurning)) StateMachine_.change(State::close);
  }
  StateMachine_.step();
  // The close step may have destroyed the book, so nothing below may run on it.
  if (!alive()) return;
  // Developer nudge of sheet 1 by one speed step, with the developer shortcuts only: the
  // arrows are also the system page's selection keys for every keyboard player.
  const input::Devices* dev = input::Devices::currentPtr();
  if (coreGlobal.Shortcut && dev) {
    const double by = moveSpd * coreGlobal.Delta_time;
    if (dev->keyboard().pressed(input::vk::Down)) pageMoves[1] = advance(pageMoves[1], by);
    if (dev->keyboard().pressed(input::vk::Up)) pageMoves[1] = fallBack(pageMoves[1], by);
  }
}

void obj_mainMenu::drawGui() {
  // The sheets go first so that the page's own drawing, such as counts, item texts and key hints,
  // lands on top. This call also runs the system buttons' input.
  draw_pageTurning();
  StateMachine_.draw();
}

bool obj_mainMenu::holdingStack() const { return heldStackOf(id()) != nullptr; }

// Removes the hand without returning its items; cleanUp therefore calls returnHeldStack first.
// Resetting the ids keeps a second pass, from cleanUp after stepClose, from using old ones.
void obj_mainMenu::destroyBlocks() {
  if (auto* held = heldStackOf(id())) held->instance_destroy();
  for (auto& column : backpackGrid)
    for (InstanceId& b : column) {
      runtime().destroy(b);
      b = InstanceId();
    }
}

// Both cleanUp and gameEnd come here; the flag makes the second call do nothing, so the modal is
// closed once. Saved values are restored rather than true, so a HUD hidden before the book opened
// stays hidden.
void obj_mainMenu::giveBack() {
  if (!paused_) return;
  paused_ = false;
  modal_close();
  uiGlobal.HUD = hud;
  uiGlobal.HUD_taskbar = hud_taskbar;
  runtime().each<oNumroll>([this](oNumroll& r) { r.visible = onumroll; });
  touch_menu_close(selectedUI);
}

void obj_mainMenu::returnHeldStack() {
  obj_mainMenu_backPack_block_hover* held = heldStackOf(id());
  if (!held) return;
  // The hand's items are in no slot: put them back before the hand goes, topping up
  // stacks of the item first, the rest whole into the first empty slot.
  ItemSlots& pack = uiGlobal.PlayerBackpack;
  // The smaller of the two sizes bounds the loops, so no index passes the end of the slots.
  const int slots = std::min(static_cast<int>(uiGlobal.CountPlayerBackpack), static_cast<int>(pack.size()));
  // An item without a known stack limit skips the topping up and goes straight to an empty slot.
  const std::optional<int> maxStack = itemMaxStack(held->itemID);
  for (int i = 0; i < slots && maxStack && held->itemCount > 0; ++i) {
    const ItemSlot& s = pack[static_cast<std::size_t>(i)];
    if (s.id != held->itemID || s.count >= *maxStack) continue;
    // The room is taken before adding, since s refers to the very slot that addItem_pos changes.
    // With a limit of 10, a slot of 6 and 7 in hand, room is 4 and 3 remain. More room than items
    // takes the count below zero, which the tests for > 0 read as nothing left.
    const int room = *maxStack - s.count;
    addItem_pos(pack, held->itemID, i, held->itemCount);
    held->itemCount -= room;
  }
  for (int i = 0; i < slots && held->itemCount > 0; ++i)
    if (pack[static_cast<std::size_t>(i)].empty()) {
      addItem_pos(pack, held->itemID, i, held->itemCount);
      // The hand counts as emptied only if the slot really took the item; otherwise the next empty
      // slot is tried.
      if (!pack[static_cast<std::size_t>(i)].empty()) held->itemCount = 0;
    }
  if (held->itemCount > 0)
    log::debugf("book: no room to put back {} x {} from the hand", held->itemCount, held->itemID);
  held->instance_destroy();
}

// Order matters: the held stack goes back to the backpack before destroyBlocks removes the hand.
// The buttons are reset because their actions capture this book.
void obj_mainMenu::cleanUp() {
  if (bookSurf_ >= 0) freeSurface();
  for (InstanceId t : tagButtonList) runtime().destroy(t);
  tagButtonList.clear();
  returnHeldStack();
  destroyBlocks();
  Button_0 = {};
  Button_1 = {};
  giveBack();
}

void obj_mainMenu::gameEnd() { giveBack(); }

obj_mainMenu* MainMenu_open(int page) {
  auto* book = rt().create<obj_mainMenu>(0, 0, "Instances");
  if (!book) return nullptr;
  // The page must be set before the state changes, as entering open reads firstPage at once.
  book->firstPage = page;
  book->changeState(obj_mainMenu::State::open);
  return book;
}

void page_turnTo(int page) {
  if (auto* book = rt().first<obj_mainMenu>()) book->turnTo(page);
}

bool book_menu_open(std::string_view verb) {
  Runtime& r = rt();
  // One book at a time: a second would save the HUD flags already cleared by the first. The result
  // is true only when a book was made, so an unknown verb gives false.
  if (r.roomName() == "room_Dungeon" || r.exists<obj_mainMenu>()) return false;
  if (verb == "Menu") return MainMenu_open(1) != nullptr;
  if (verb == "BackPack") return MainMenu_open(0) != nullptr;
  return false;
}

}  // namespace fw::game
