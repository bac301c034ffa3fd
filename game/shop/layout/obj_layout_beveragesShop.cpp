/*
 * Runs the shop's layout editor: a bar of furniture cards that slides away to uncover the floor
 * grid, where pieces are placed and picked up. create() loads the saved record into floor_ and
 * builds the pieces, tags, arrows and cards; after that the state machine goes round activation
 * (bar up), moveIn (sliding down), hide (floor in use) and moveOut (sliding up). The widgets reach
 * the editor through layoutEditor() and change its selection and page directly. leave() writes
 * floor_ back to the shop's globals and starts the room change, and roomEnd() gives back the
 * clock, HUD and player that the editor had switched off.
 */
#include "game/shop/layout/obj_layout_beveragesShop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/layout/furniture_inventory.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/text_scale.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr double kViewX = 8, kViewY = 8;
constexpr Colour kPriceRed = 255;  // red in the engine's BGR colours
constexpr double kBarDepth = -112;

// An empty name gives -4, which the callers' "below 0" tests treat like a missing sprite.
int spriteNamed(const std::string& name) { return name.empty() ? -4 : widget_sprite(name); }

// The bar's art is drawn at scale 4, so positions and hit boxes use sprite pixels times 4: a width
// of 32 covers 128 gui pixels.
double spriteW(int spr, double fallback) { return widget_sprite_width(spr, fallback) * 4; }
double spriteH(int spr, double fallback) { return widget_sprite_height(spr, fallback) * 4; }

bool guideShown() { return rt().exists(keptObject<"obj_quest_guide_layout">()); }

// The editor's activation flag is set only in the activation state, so the mouse cannot press a
// card, tag or arrow while the bar slides or is away.
bool widgetsLive() {
  const obj_layout_beveragesShop* ed = layoutEditor();
  return ed && ed->activation && !ui_input_blocked();
}

// A furniture row the bar and the pieces can show: its picture and shape exist.
bool rowDrawable(const FurnitureRow& row) {
  for (const std::string& name : {row.sprite, row.collisionSprite})
    if (spriteNamed(name) < 0) {
      log::debugf("layout editor: furniture {} names no sprite {}", row.id, name);
      return false;
    }
  return true;
}

// The record with the entries of undrawable furniture left out (their debug lines said so);
// those go into `keptOut`, to be written back as they were.
Value drawableEntries(const Value& record, std::vector<Value>& keptOut) {
  // A value that is no record is passed on as it is, for the floor's own loading to deal with.
  if (!record.isRecord()) return record;
  Value out = Value::record();
  for (const auto& [key, entry] : record.rec()) {
    if (entry.isRecord()) {
      const Value id = entry.get("id");
      // Only an entry whose id has a furniture row can be kept out here. One with an unknown id
      // stays in the record and is left for the reader to judge.
      if (id.isString())
        if (const std::optional<FurnitureRow> row = furnitureRowQuiet(id.str()); row && !rowDrawable(*row)) {
          keptOut.push_back(entry);
          continue;
        }
    }
    out.rec().set(key, entry);
  }
  return out;
}

// One key hint: its text key and its glyph under every source.
struct Hint {
  std::string_view text, key, ps, xbox, sw;
};
// drawHints() hands on the bare data() pointer of a glyph name, so the names in these rows must be
// whole string literals, not parts of a longer or temporary string.
constexpr Hint kExit{"hud_guide_PSCon_exit", "spr_vk_Esc", "spr_gp_face1_ps", "spr_gp_face1_xbox", "spr_gp_face1_switch"};
constexpr Hint kSelect{"hud_guide_PSCon_select", "spr_vk_F", "spr_gp_face2_ps", "spr_gp_face2_xbox",
                       "spr_gp_face2_switch"};
constexpr Hint kRotate{"hud_guide_PSCon_rotate", "spr_vk_R", "spr_gp_shoulderlr_ps", "spr_gp_shoulderlr_xbox",
                       "spr_gp_shoulderlr_switch"};
constexpr Hint kPreview{"hud_guide_PSCon_preview", "spr_vk_C", "spr_gp_face3_ps", "spr_gp_face3_xbox",
                        "spr_gp_face3_switch"};
constexpr Hint kExitPreview{"hud_guide_PSCon_exitPreview", "spr_vk_C", "spr_gp_face3_ps", "spr_gp_face3_xbox",
                            "spr_gp_face3_switch"};
constexpr Hint kBuy{"hud_guide_PSCon_buy", "spr_vk_Z", "spr_gp_face4_ps", "spr_gp_face4_xbox", "spr_gp_face4_switch"};
constexpr Hint kMove{"hud_guide_PSCon_move", "spr_vk_Direction", "spr_gp_stickl_ps", "spr_gp_stickl_xbox",
                     "spr_gp_stickl_switch"};

std::string_view glyphOf(const Hint& h) {
  const InputSource s = uiGlobal.input_source;
  // Touch shows the Xbox glyphs; a source that is neither touch nor gamepad shows the keyboard
  // ones.
  if (s == InputSource::Touch) return h.xbox;
  if (s != InputSource::Gamepad) return h.key;
  const input::Verbs* v = input::Verbs::currentPtr();
  const std::string family = v ? v->gamepadFamily() : std::string();
  if (family == "xbox one" || family == "xbox 360") return h.xbox;
  if (family == "switch") return h.sw;
  return h.ps;  // the PlayStation families and any other pad
}

}  // namespace

// The hint rows of each state, right to left (the tests read them through this).
std::vector<std::string_view> layoutHintRow(LayoutState s, bool ghost) {
  std::vector<std::string_view> out;
  const Hint* row[4] = {};
  switch (s) {
    case LayoutState::activation: row[0] = &kExit, row[1] = &kSelect, row[2] = &kPreview, row[3] = &kBuy; break;
    case LayoutState::hide:
      row[0] = &kExit, row[1] = &kSelect, row[2] = ghost ? &kRotate : &kExitPreview, row[3] = &kMove;
      break;
    // The two sliding states have no hints, so the list stays empty and drawHints() draws nothing.
    default: return out;
  }
  // Text and glyph alternate in the list, and drawHints() walks it in steps of two; a change to
  // this order must be made in both places.
  for (const Hint* h : row) {
    out.push_back(h->text);
    out.push_back(glyphOf(*h));
  }
  return out;
}

// Defined by exclusion: a source other than gamepad and touch counts as keyboard and mouse, and so
// gets the hover tests of the widgets instead of the cell cursor.
bool obj_layout_beveragesShop::keyboardMouse() {
  const InputSource s = uiGlobal.input_source;
  return s != InputSource::Gamepad && s != InputSource::Touch;
}

obj_layout_beveragesShop::obj_layout_beveragesShop() {
  StateMachine.setLabel("StateMachine");
  StateMachine.add(
      LayoutState::activation,
      [this] {
        // With the guide up on entry the flag stays false, which stops both stepActivation() and
        // the widgets.
        activation = !guideShown();
        // A card keeps its confirm frame from the click until the bar is back up; it is cleared
        // here for the next choice.
        for (InstanceId c : buttonList)
          if (auto* b = rt().get<obj_layout_beveragesShop_button>(c)) b->confirm = false;
        selected_grid_x = selected_grid_y = 0;
      },
      [this] { stepActivation(); }, {}, [this] { activation = false; });
  StateMachine.add(LayoutState::moveIn, {}, [this] { stepSlide(-1); }, {}, {});
  // Pieces answer only while the bar is away: entering this state switches them on, and leaving it
  // by any route switches them off again.
  StateMachine.add(
      LayoutState::hide, [this] { setPiecesActive(true); }, [this] { stepHide(); }, {},
      [this] { setPiecesActive(false); });
  // The cards are refreshed before the bar slides up, so that their counts and price colours match
  // the inventory and money as they stand after work on the floor.
  StateMachine.add(
      LayoutState::moveOut, [this] { refreshCards(); }, [this] { stepSlide(1); }, {}, {});
}

void obj_layout_beveragesShop::syncComfort() {
  // Both numbers are copies for drawComfort(), so they have to be taken again after a change to
  // floor_ to show on screen.
  comfortValue = floor_.comfortValue();
  comfortValueScale = floor_.comfortValueScale(shopGlobal.ComfortValue_max);
}

bool obj_layout_beveragesShop::ghostExists() const { return rt().exists<obj_layout_furniture_hover>(); }

void obj_layout_beveragesShop::create() {
  depth = kBarDepth;
  // 1. The floor from the record: the floor model first (tables before chairs), then one
  // instance per piece it holds.
  floor_.load(drawableEntries(shopGlobal.FurnitureData_beveragesShop, keptOut_));
  for (const FloorPiece& p : floor_.pieces()) {
    // The record's centre is relative to the floor's corner: x 40, y 24 becomes the room point
    // (56, 136). The key is set before init_function() runs, and ties the instance to its piece in
    // floor_.
    auto* made = rt().create<obj_layout_furniture>(kShopFloorX + p.x, kShopFloorY + p.y, "Instances");
    made->pieceKey = p.key;
    made->init_function();
  }
  syncComfort();
  // 2. The cursor cell.
  selected_grid_x = selected_grid_y = 0;
  selected_furniture = InstanceId(noone);
  activation = false;
  // 3. The shop bar at its up position.
  const int bg = keptSprite<"spr_layout_UI_bg">();
  // UIX stays fixed after this, while UIY is worked out anew by placeWidgets() from the slide
  // position.
  UIX = (coreGlobal._gui_W - spriteW(bg, 240)) / 2;
  UIY = coreGlobal._gui_H - spriteH(bg, 52);
  const DataTable& table = coreGlobal.Localdata_Furniture;
  if (table)
    for (int r = 1; r < table->height(); ++r) {
      const std::string& id = table->at(0, r);
      const std::optional<FurnitureRow> row = furnitureRowQuiet(id);
      // Rows that are neither table nor chair, or whose sprites are missing, get no card and so
      // cannot be bought or placed from the bar. Tables go to the first list, chairs to the
      // second, in table order.
      if (!row || (!row->isTable() && !row->isChair()) || !rowDrawable(*row)) continue;
      (row->isTable() ? FurnitureList_0 : FurnitureList_1).push_back(id);
    }
  // Must be set before the tags are made, because their init_function() compares it with their
  // index to pick the lit frame.
  selected_tag = 0;
  for (int i = 0; i < UITagCount; ++i) {
    auto* tag = rt().create<obj_layout_beveragesShop_tagButton>(0, 0, "Instances");
    tag->index = i;
    tag->init_function();
    buttonList_tag.push_back(tag->id());
  }
  rt().create<obj_layout_beveragesShop_leftArrow>(0, 0, "Instances");
  rt().create<obj_layout_beveragesShop_rightArrow>(0, 0, "Instances");
  buttonIndexOffset = 0;
  selected_button = 0;
  // The cards have to exist before one can be selected; selectCard() does nothing for an index
  // without a card.
  layout_button_init();
  selectCard(0);
  // 4. The slide and the states.
  pos = 1;
  moveTime = 0.5;
  posSpd = 1.0 / moveTime / 60;
  placeWidgets();
  StateMachine.change(LayoutState::activation);
  // 5. The clock, the HUD, the menus, the touch layout.
  coreGlobal.timeFlow = false;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  if (auto* g = rt().first<obj_game>()) g->pauseable = false;
  virtualButton_create_selected();
}

void obj_layout_beveragesShop::step() {
  // Done once, on the first step. The cameras' follow targets are cleared as well as the view
  // being set, since a camera with a target left could move away from the fixed view.
  if (!init) {
    init = true;
    rt().deactivateObject(obj_player::objectIndex());
    if (const int lighting = keptObject<"obj_lighting">(); lighting >= 0) rt().deactivateObject(lighting);
    coreGlobal._current_target = Value(-4);
    rt().each<o_vorn_cam>([](o_vorn_cam& cam) { cam._target = Value(-4); });
    if (Camera* c = rt().camera(coreGlobal.vorn_cam)) {
      c->x = kViewX;
      c->y = kViewY;
    }
  }
  // Runs ahead of the guard below, so a slide carries on to its end even while the guide is shown
  // or input is blocked.
  StateMachine.step();
  if (ui_input_blocked() || guideShown()) return;
  if (verbPressed("Ing_Clear")) {
    // The ids are gathered first and destroyed afterwards, so that no instance goes away in the
    // middle of the walk over them.
    std::vector<InstanceId> ghosts;
    rt().each<obj_layout_furniture_hover>([&](obj_layout_furniture_hover& g) { ghosts.push_back(g.id()); });
    for (InstanceId g : ghosts) rt().destroy(g);
    // During a slide neither branch applies: the bar finishes its way and the toggle has to be
    // pressed again.
    if (StateMachine.current() == LayoutState::hide) StateMachine.change(LayoutState::moveOut);
    else if (StateMachine.current() == LayoutState::activation) StateMachine.change(LayoutState::moveIn);
    play_sfx(keptSound<"sfx_UI_select">());
  } else if (verbPressed("Back") && !ghostExists()) {
    leave();
  }
}

void obj_layout_beveragesShop::leave() {
  double comfort = 0;
  // write() builds the new record and also fills in comfort through its reference; the two are
  // stored together so that the saved value belongs to the saved floor.
  Value record = floor_.write(shopGlobal.ComfortValue_max, comfort);
  // Pieces the editor could not show stay in the shop as they stood.
  for (const Value& e : keptOut_) record.rec().set("furniture_" + std::to_string(record.rec().size()), e);
  shopGlobal.FurnitureData_beveragesShop = record;
  shopGlobal.ComfortValue = comfort;
  // The player was deactivated in the first step, so it is switched on before the visit that turns
  // it to face down and sets it idle.
  rt().activateObject(obj_player::objectIndex());
  rt().forEach(obj_player::objectIndex(), [](Instance& in) {
    auto& p = static_cast<obj_player&>(in);
    p.direction = 270;
    p.setState(obj_player::State::idle);
  });
  const int room = rt().findRoom("room_beveragesShop_0_preparation");
  if (room >= 0) {
    coreGlobal.target_room = room;
    coreGlobal.target_x = 156;
    coreGlobal.target_y = 64;
    coreGlobal.target_direction = 270;
  }
  createTransition();
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_layout_beveragesShop::roomEnd() {
  // leave() has already activated the player; doing it here as well covers a room end that did not
  // come through leave().
  rt().activateObject(obj_player::objectIndex());
  if (const int lighting = keptObject<"obj_lighting">(); lighting >= 0) rt().activateObject(lighting);
  coreGlobal.timeFlow = true;
  uiGlobal.HUD = true;
  uiGlobal.HUD_taskbar = true;
  if (auto* g = rt().first<obj_game>()) g->pauseable = true;
  coreGlobal._current_target = Value(static_cast<double>(obj_cameraFollow_player::objectIndex()));
  virtualButton_create();
}

void obj_layout_beveragesShop::setPiecesActive(bool on) {
  rt().each<obj_layout_furniture>([on](obj_layout_furniture& p) {
    p.activation = on;
    // An inactive piece must not stay marked as hovered, so the flag is cleared along with the
    // activation.
    if (!on) p.hover = false;
  });
}

void obj_layout_beveragesShop::stepSlide(double dir) {
  // dir is -1 to slide down and 1 to slide up. The clamp makes pos land exactly on 0 or 1, and
  // that end is what moves the state machine on.
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  placeWidgets();
  if (dir < 0 && pos <= 0) StateMachine.change(LayoutState::hide);
  if (dir > 0 && pos >= 1) StateMachine.change(LayoutState::activation);
}

void obj_layout_beveragesShop::placeWidgets() {
  const int bg = keptSprite<"spr_layout_UI_bg">();
  const double H = spriteH(bg, 52);
  // At pos 1 this is _gui_H - H, the bar resting on the bottom edge; at pos 0 it is _gui_H + 68.
  // The extra 68 is there because the tags reach above the bar: a tag 48 high with its foot at UIY
  // + 8 starts 40 above UIY and would still show if the bar stopped at the edge.
  UIY = (coreGlobal._gui_H + 68) - (H + 68) * pos;
  for (std::size_t i = 0; i < buttonList_tag.size(); ++i)
    if (Instance* t = rt().find(buttonList_tag[i])) {
      const double w = spriteW(keptSprite<"spr_layout_UITagButton">(), 24);
      t->x = UIX + 100 + static_cast<double>(i) * (w + 16);
      t->y = UIY + 8;
    }
  // This walk takes in the right arrow too, as a kind of left arrow; object_index() tells the two
  // apart, here and in draw_function().
  rt().each<obj_layout_beveragesShop_leftArrow>([&](obj_layout_beveragesShop_leftArrow& a) {
    const bool right = a.object_index() == obj_layout_beveragesShop_rightArrow::objectIndex();
    a.x = UIX + (right ? 908 : 44);
    a.y = UIY + 104;
  });
  const double cw = spriteW(keptSprite<"spr_layout_UIBlock_bg">(), 32);
  for (InstanceId c : buttonList)
    if (auto* b = rt().get<obj_layout_beveragesShop_button>(c)) {
      // Placed by the card's own index rather than its place in the list, so index must be set
      // before this runs.
      b->x = UIX + 100 + b->index * (cw + 20);
      b->y = UIY + 44;
    }
}

// --- the bar's cards -------------------------------------------------------------------------

obj_layout_beveragesShop_button* obj_layout_beveragesShop::card(int i) const {
  // Null for an index out of range as well as for a card whose instance is gone, so callers test
  // the result.
  if (i < 0 || i >= static_cast<int>(buttonList.size())) return nullptr;
  return rt().get<obj_layout_beveragesShop_button>(buttonList[static_cast<std::size_t>(i)]);
}

// Fits the cards to the current list and page offset. Cards already there are reused with a new
// furniture id, missing ones are made, and surplus ones destroyed. Call it after a change of tag
// or offset, and select a card afterwards, since the selection is not touched here.
void obj_layout_beveragesShop::layout_button_init() {
  const std::vector<std::string>& list = selectedList();
  for (int i = 0; i < UIButtonCount; ++i) {
    if (i < static_cast<int>(list.size())) {
      obj_layout_beveragesShop_button* b = card(i);
      if (!b) {
        b = rt().create<obj_layout_beveragesShop_button>(0, 0, "Instances");
        buttonList.push_back(b->id());
      }
      b->index = i;
      // Card i shows entry offset + i, so with an offset of 2 card 3 shows entry 5. The min()
      // keeps a too large offset within the list.
      const std::size_t at = static_cast<std::size_t>(std::min<int>(buttonIndexOffset + i, static_cast<int>(list.size()) - 1));
      b->furnitureID = list[at];
      b->init_function();
    } else {
      // The first slot past the list's end removes all the cards from there on, taken from the
      // back so that the remaining places still match their indexes. An empty list leaves no
      // cards.
      while (static_cast<int>(buttonList.size()) > i) {
        rt().destroy(buttonList.back());
        buttonList.pop_back();
      }
    }
  }
  // New cards are created at (0, 0) and need a place before they are drawn.
  placeWidgets();
}

void obj_layout_beveragesShop::selectCard(int i) {
  if (auto* b = card(i)) b->hover_function();
}

void obj_layout_beveragesShop::refreshCards() {
  for (InstanceId c : buttonList)
    if (auto* b = rt().get<obj_layout_beveragesShop_button>(c)) b->init_function();
}

// Moves the selection right through the visible cards, then scrolls by one, then wraps to the
// start. With 8 entries and card 5 selected, two presses raise the offset to 1 and 2, and a third
// returns to offset 0 and card 0.
void obj_layout_beveragesShop::pageRight() {
  const int size = static_cast<int>(selectedList().size());
  if (size == 0) return;
  const int last = std::min(5, size - 1);
  if (selected_button < last) return selectCard(selected_button + 1);
  if (buttonIndexOffset + 1 <= std::max(0, size - 6)) {
    ++buttonIndexOffset;
    layout_button_init();
    // The same card is selected again: it now shows the next entry, so the selection has still
    // moved on by one.
    selectCard(selected_button);
  } else {
    buttonIndexOffset = 0;
    layout_button_init();
    selectCard(0);
  }
}

// Mirror of pageRight(). With 8 entries, a press at offset 0 and card 0 wraps to offset 2 and card
// 5, which is entry 7, the last one. A list of six or fewer keeps offset 0 and selects its last
// card.
void obj_layout_beveragesShop::pageLeft() {
  const int size = static_cast<int>(selectedList().size());
  if (size == 0) return;
  if (selected_button > 0) return selectCard(selected_button - 1);
  if (buttonIndexOffset > 0) {
    --buttonIndexOffset;
    layout_button_init();
    selectCard(0);
  } else {
    buttonIndexOffset = std::max(0, size - 6);
    layout_button_init();
    selectCard(std::min(5, size - 1));
  }
}

void obj_layout_beveragesShop::buy() {
  obj_layout_beveragesShop_button* b = card(selected_button);
  // A locked card or one that costs more than the money held is refused silently; a price equal to
  // the money can still be paid.
  if (!b || !b->unlock || uiGlobal.money < b->price) return;
  const std::optional<FurnitureRow> row = furnitureRowQuiet(b->furnitureID);
  if (!row) return;
  int placed = 0;
  // The limit covers pieces on the floor as well as those in the inventory. With a maxStack of 4,
  // one held and three placed, 1 + 3 reaches the limit and the purchase is refused.
  for (const FloorPiece& p : floor_.pieces()) placed += p.row.id == row->id;
  if (b->count + placed >= row->maxStack) return;
  inventory_add(uiGlobal.inventory_furniture, coreGlobal.Localdata_Furniture, row->id, 1);
  uiGlobal.money -= b->price;
  // All cards are refreshed, not just this one: the count has gone up, and the lower money may
  // turn other prices red. The next purchase also reads the new count from the card.
  refreshCards();
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_layout_beveragesShop::stepActivation() {
  if (!activation || ui_input_blocked()) return;
  if (verbPressed("InHand_Left")) {
    // Tags stop at both ends and do not wrap as the cards do.
    if (selected_tag > 0)
      if (auto* t = rt().get<obj_layout_beveragesShop_tagButton>(buttonList_tag[static_cast<std::size_t>(selected_tag - 1)]))
        t->click_function();
  } else if (verbPressed("InHand_Right")) {
    if (selected_tag + 1 < static_cast<int>(buttonList_tag.size()))
      if (auto* t = rt().get<obj_layout_beveragesShop_tagButton>(buttonList_tag[static_cast<std::size_t>(selected_tag + 1)]))
        t->click_function();
  }
  if (selectPressed("Right_Select")) pageRight();
  else if (selectPressed("Left_Select")) pageLeft();
  // Picking a card wins over buying when both verbs are pressed in one step.
  if (verbPressed("Interact")) {
    if (auto* b = card(selected_button)) b->click_function();
  } else if (verbPressed("Ing_Add")) {
    buy();
  }
}

// Handles the floor while the bar is away. Gamepad and touch move a cell cursor that wraps at the
// edges; then the piece under that cell is found, and Interact picks it up.
void obj_layout_beveragesShop::stepHide() {
  const bool cursor = !keyboardMouse() && !ui_input_blocked();
  if (cursor) {
    bool moved = false;
    if (selectPressed("Right_Select")) selected_grid_x = (selected_grid_x + 1) % kShopFloorColumns, moved = true;
    // Adding 12 instead of taking 1 off keeps the value from going negative: column 0 gives 12 %
    // 13, the last column.
    if (selectPressed("Left_Select")) selected_grid_x = (selected_grid_x + kShopFloorColumns - 1) % kShopFloorColumns, moved = true;
    if (selectPressed("Down_Select")) selected_grid_y = (selected_grid_y + 1) % kShopFloorRows, moved = true;
    if (selectPressed("Up_Select")) selected_grid_y = (selected_grid_y + kShopFloorRows - 1) % kShopFloorRows, moved = true;
    if (moved) rt().each<obj_layout_furniture_hover>([](obj_layout_furniture_hover& g) { g.init = false; });
  }
  // Worked out afresh each step, and left at noone while a ghost exists, so a second piece cannot
  // be picked up with one already in hand.
  selected_furniture = InstanceId(noone);
  if (!ghostExists()) {
    // The test point is the cell's middle, clear of its borders: cell (2, 0) gives (56, 120).
    const double cx = kShopFloorX + 16 * selected_grid_x + 8, cy = kShopFloorY + 16 * selected_grid_y + 8;
    selected_furniture = collision_point(cx, cy, obj_layout_furniture::objectIndex(), true);
  }
  if (cursor && verbPressed("Interact"))
    if (auto* p = rt().get<obj_layout_furniture>(selected_furniture)) p->furniture_pickup();
}

// --- drawing ---------------------------------------------------------------------------------

void obj_layout_beveragesShop::draw() {
  if (StateMachine.current() == LayoutState::activation) return;
  const int blocks = keptSprite<"spr_layout_blocks">();
  if (blocks < 0) return;
  // A copy of the floor's cell codes, so a ghost's preview can be painted over them without
  // changing floor_ itself.
  Grid<int> scratch(kShopFloorColumns, kShopFloorRows, kCellFree);
  for (int r = 0; r < kShopFloorRows; ++r)
    for (int c = 0; c < kShopFloorColumns; ++c) scratch.at(c, r) = floor_.code(c, r);
  rt().each<obj_layout_furniture_hover>([&](obj_layout_furniture_hover& g) {
    // A ghost that is not adsorbed to a cell leaves the grid as it is.
    if (!g.adsorb) return;
    const FloorPiece& p = g.candidate();
    for (int j = 0; j < p.furnitureBlocks.height(); ++j)
      for (int i = 0; i < p.furnitureBlocks.width(); ++i) {
        const int mark = p.furnitureBlocks.at(i, j);
        // A negative mark is a cell of the box that the piece does not use. Of the others, 0 shows
        // as taken and the rest as passable; those beyond the floor have no place in scratch and
        // are drawn directly with frame 3.
        if (mark < 0) continue;
        const int c = static_cast<int>(g.grid_x) + i, r = static_cast<int>(g.grid_y) + j;
        if (c >= 0 && c < kShopFloorColumns && r >= 0 && r < kShopFloorRows)
          scratch.at(c, r) = mark == 0 ? kCellTaken : kCellPasses;
        else
          draw_sprite(blocks, 3, kShopFloorX + 16 * c, kShopFloorY + 16 * r);
      }
  });
  // The cell codes serve as frame numbers of the sprite, so the kCell values and the order of its
  // frames have to agree.
  for (int r = 0; r < kShopFloorRows; ++r)
    for (int c = 0; c < kShopFloorColumns; ++c)
      draw_sprite(blocks, scratch.at(c, r), kShopFloorX + 16 * c, kShopFloorY + 16 * r);
  if (ghostExists()) return;
  if (!keyboardMouse()) {
    draw_sprite(blocks, 4, kShopFloorX + 16 * selected_grid_x, kShopFloorY + 16 * selected_grid_y);
    return;
  }
  input::Devices* d = input::Devices::currentPtr();
  if (!d) return;
  const double mx = d->mouse().roomX(), my = d->mouse().roomY();
  // The bounds are the floor's edges: 16 + 13 * 16 = 224 and 112 + 4 * 16 = 176. A mouse at (57,
  // 130) falls in column 2, row 1, and the marker is drawn at (48, 128). Keep these numbers in
  // step with the kShopFloor constants.
  if (mx >= 16 && mx < 224 && my >= 112 && my < 176)
    draw_sprite(blocks, 4, kShopFloorX + 16 * std::floor((mx - 16) / 16), kShopFloorY + 16 * std::floor((my - 112) / 16));
}

void obj_layout_beveragesShop::drawGui() {
  if (StateMachine.current() != LayoutState::hide) drawBar();
  drawComfort();
  drawHints(StateMachine.current().value_or(LayoutState::hide));
}

// The editor calls the widgets' draw functions itself, which fixes the order: background, arrows,
// tags, then cards on top.
void obj_layout_beveragesShop::drawBar() {
  if (const int bg = keptSprite<"spr_layout_UI_bg">(); bg >= 0) draw_sprite_ext(bg, 0, UIX, UIY, 4, 4, 0, c_white, 1);
  rt().each<obj_layout_beveragesShop_leftArrow>([](obj_layout_beveragesShop_leftArrow& a) { a.draw_function(); });
  for (InstanceId t : buttonList_tag)
    if (auto* tag = rt().get<obj_layout_beveragesShop_tagButton>(t)) tag->draw_function();
  for (InstanceId c : buttonList)
    if (auto* b = rt().get<obj_layout_beveragesShop_button>(c)) b->draw_function();
}

void obj_layout_beveragesShop::drawComfort() {
  // A missing sprite is passed over, so the rest of the panel still appears.
  const auto at = [](int spr, double x, double y, double xs = 4) {
    if (spr >= 0) draw_sprite_ext(spr, 0, x, y, xs, 4, 0, c_white, 1);
  };
  at(keptSprite<"spr_layout_UI_ComfortValue_bg">(), 92, 28);
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_middle);
  draw_set_colour(c_black);
  const double s = storyTextScale(0.4);
  draw_text_transformed(108, 36, loc("layout_comfort"), s, s, 0);
  at(keptSprite<"spr_layout_UI_ComfortValueBar_bg">(), 88, 68);
  // Only the width follows the comfort: a scale of 0.5 draws the bar at 2 across and still 4 high.
  at(keptSprite<"spr_layout_UI_ComfortValueBar">(), 88, 68, 4 * comfortValueScale);
  at(keptSprite<"spr_layout_UI_ComfortValueBar_cover">(), 88, 68);
  at(keptSprite<"spr_layout_UI_icon_ComfortValue">(), 20, 20);
  const double max = shopGlobal.ComfortValue_max;
  // The inner max() keeps the upper bound from falling below 0, as std::clamp is undefined with
  // its bounds crossed. The cast then cuts fractions off, so 37.8 is shown as 37.
  const double shown = std::clamp(comfortValue, 0.0, std::max(0.0, max));
  draw_set_halign(fa_right);
  draw_set_colour(c_white);
  draw_text_transformed(288, 68, std::to_string(static_cast<long>(shown)) + "/" + std::to_string(static_cast<long>(max)), s,
                        s, 0);
  // Font alignment is shared drawing state, so it is put back for whatever draws next.
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

void obj_layout_beveragesShop::drawHints(LayoutState s) {
  const std::vector<std::string_view> row = layoutHintRow(s, ghostExists());
  double x = coreGlobal._gui_W - 20;
  const double bottom = coreGlobal._gui_H - 5;
  // x starts 20 pixels from the right edge and moves left by each hint's returned width plus 10,
  // which puts the first pair rightmost. Testing i + 1 against the size also copes with an empty
  // row, where size() - 1 would wrap round.
  for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
    const double glyphScale = row[i + 1] == "spr_vk_Direction" ? 1.0 : 0.5;
    // The names are the hint table's literals: each is looked up once.
    x -= draw_notification_guide(row[i], keptSpriteAt(row[i + 1].data()), 0.5, glyphScale, x, bottom) + 10;
  }
}

// --- the bar's widgets -----------------------------------------------------------------------

void obj_layout_beveragesShop_button::init_function() {
  // The fields are copies taken from the row, inventory, money and shop level, so this must run
  // again when one of those changes. An id without a row leaves the old values standing.
  const std::optional<FurnitureRow> row = furnitureRowQuiet(furnitureID);
  if (!row) return;
  spriteShown = spriteNamed(row->sprite);
  count = inventory_count(uiGlobal.inventory_furniture, row->id);
  price = row->price;
  // Red only when the price exceeds the money, which is the same limit that buy() applies;
  // otherwise 0, black.
  priceColor = price > uiGlobal.money ? kPriceRed : 0;
  unlock = shopGlobal.level_favorability_beveragesShop >= row->unlockLevel;
  text = loc("layout_unlockLevel", {std::to_string(static_cast<long>(row->unlockLevel))});
}

// Clears the mark on all cards before setting its own, so that one card at most is selected and
// selected_button names it.
void obj_layout_beveragesShop_button::hover_function() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed) return;
  ed->selected_button = index;
  for (InstanceId c : ed->buttonList)
    if (auto* b = rt().get<obj_layout_beveragesShop_button>(c)) b->selected = false;
  selected = true;
}

void obj_layout_beveragesShop_button::click_function() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed || !unlock || count <= 0) return;
  // With a gamepad the ghost starts far off the floor, as there is no pointer to take a place
  // from; mouse and touch start it at the pointer.
  double gx = -9999, gy = -9999;
  const InputSource s = uiGlobal.input_source;
  if (obj_layout_beveragesShop::keyboardMouse() || s == InputSource::Touch)
    if (input::Devices* d = input::Devices::currentPtr()) {
      gx = d->mouse().roomX();
      gy = d->mouse().roomY();
    }
  auto* ghost = rt().create<obj_layout_furniture_hover>(gx, gy, "Instances");
  // The id has to be in place before init_function(), which would otherwise start without knowing
  // its furniture.
  ghost->furnitureID = furnitureID;
  ghost->init_function();
  confirm = true;
  // Leaving the activation state also clears the editor's activation flag, so the widgets take no
  // further clicks this step.
  ed->StateMachine.change(LayoutState::moveIn);
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_layout_beveragesShop_button::step() {
  // hover is dropped when the bar is not live, but selected stays, so the card is still marked
  // when the bar returns.
  if (!widgetsLive() || !obj_layout_beveragesShop::keyboardMouse()) {
    hover = false;
    return;
  }
  const int bg = keptSprite<"spr_layout_UIBlock_bg">();
  const bool now = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + spriteW(bg, 32), y + spriteH(bg, 40));
  // Pointing at a card selects it, so that the mouse and the verbs share one selection.
  if (now && !selected) hover_function();
  hover = now;
  if (hover && ui_left_pressed()) click_function();
}

void obj_layout_beveragesShop_button::draw_function() {
  const int bg = keptSprite<"spr_layout_UIBlock_bg">();
  const double w = spriteW(bg, 32), h = spriteH(bg, 40);
  if (bg >= 0) draw_sprite_ext(bg, 0, x, y, 4, 4, 0, c_white, 1);
  const auto picture = [&](Colour tint) {
    if (spriteShown < 0) return;
    // Centred on the card whatever the picture's origin.
    const double pw = sprite_get_width(spriteShown) * 2, ph = sprite_get_height(spriteShown) * 2;
    // The origin is added back because sprites are drawn from it. On a card 128 wide, a picture 20
    // wide is drawn 40 wide and starts at 44; with its origin at 10 the draw point is 44 + 20 =
    // 64.
    const double ox = sprite_get_xoffset(spriteShown) * 2, oy = sprite_get_yoffset(spriteShown) * 2;
    draw_sprite_ext(spriteShown, 0, x + (w - pw) / 2 + ox, y + (h - ph) / 2 + oy, 2, 2, 0, tint, 1);
  };
  picture(c_white);
  draw_set_font(coreGlobal.Font);
  if (unlock) {
    // The cover dims a card with none in stock; the price is still drawn, as the piece can be
    // bought.
    if (count <= 0)
      if (const int cover = keptSprite<"spr_layout_UIBlock_cover">(); cover >= 0)
        draw_sprite_ext(cover, 0, x, y, 4, 4, 0, c_white, 1);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_set_colour(c_white);
    const double cs = storyTextScale(0.6);
    draw_text_transformed(x + w - 24, y + h - 28, std::to_string(static_cast<long>(count)), cs, cs, 0);
    if (const int strip = keptSprite<"spr_layout_UIBlockPrice_bg">(); strip >= 0)
      draw_sprite_ext(strip, 0, x, y + 124, 4, 4, 0, c_white, 1);
    draw_set_colour(static_cast<Colour>(priceColor));
    const double ps = storyTextScale(0.8);
    draw_text_transformed(x + 56, y + 124, std::to_string(static_cast<long>(price)), ps, ps, 0);
  } else {
    // For a locked card, frame 1 of the background hides the picture drawn above, and drawing it
    // again in black leaves only its outline shape.
    if (bg >= 0) draw_sprite_ext(bg, 1, x, y, 4, 4, 0, c_white, 1);
    picture(c_black);
    if (const int strip = keptSprite<"spr_layout_UIBlockDescribe_bg">(); strip >= 0)
      draw_sprite_ext(strip, 0, x, y + 144, 4, 4, 0, c_white, 1);
    draw_set_halign(fa_left);
    draw_set_valign(fa_middle);
    draw_set_colour(c_black);
    const double ts = storyTextScale(0.5);
    draw_text_transformed(x + 16, y + 144, text, ts, ts, 0);
  }
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  if (const int frame = keptSprite<"spr_layout_UIBlock_frame">(); frame >= 0) {
    // A clicked card shows the confirm frame even though it is also the selected one.
    if (confirm) draw_sprite_ext(frame, 2, x - 4, y - 4, 4, 4, 0, c_white, 1);
    else if (selected) draw_sprite_ext(frame, 0, x - 4, y - 4, 4, 4, 0, c_white, 1);
  }
}

void obj_layout_beveragesShop_tagButton::init_function() {
  const obj_layout_beveragesShop* ed = layoutEditor();
  image_index = ed && ed->selected_tag == index ? 1 : 0;
}

void obj_layout_beveragesShop_tagButton::click_function() {
  obj_layout_beveragesShop* ed = layoutEditor();
  // A click on the tag already open does nothing, so the page offset and selected card are kept.
  if (!ed || ed->selected_tag == index) return;
  ed->selected_tag = index;
  // The offset belongs to the old list and may lie beyond the new one. Tag and offset are both set
  // before the calls below, which read them.
  ed->buttonIndexOffset = 0;
  for (InstanceId t : ed->buttonList_tag)
    if (auto* tag = rt().get<obj_layout_beveragesShop_tagButton>(t)) tag->init_function();
  ed->layout_button_init();
  ed->selectCard(0);
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_layout_beveragesShop_tagButton::step() {
  if (!widgetsLive() || !obj_layout_beveragesShop::keyboardMouse()) return;
  const int spr = keptSprite<"spr_layout_UITagButton">();
  const double w = spriteW(spr, 24), h = spriteH(spr, 12);
  // A tag stands on its y, so the hit box reaches up from there, unlike those of cards and arrows,
  // which reach down.
  if (point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y - h, x + w, y) && ui_left_pressed()) click_function();
}

void obj_layout_beveragesShop_tagButton::draw_function() {
  const int spr = keptSprite<"spr_layout_UITagButton">();
  const int icon = index == 0 ? keptSprite<"spr_layout_UITagButton_icon_0">() : keptSprite<"spr_layout_UITagButton_icon_1">();
  if (spr >= 0) draw_sprite_ext(spr, image_index, x, y, 4, 4, 0, c_white, 1);
  if (icon >= 0) draw_sprite_ext(icon, image_index, x, y, 4, 4, 0, c_white, 1);
}

void obj_layout_beveragesShop_leftArrow::step() {
  // Cleared first, so that an arrow does not stay lit once the bar is no longer live.
  hover = false;
  if (!widgetsLive() || !obj_layout_beveragesShop::keyboardMouse()) return;
  const int spr = keptSprite<"spr_layout_UI_leftArrow">();
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + spriteW(spr, 12), y + spriteH(spr, 12));
  if (hover && ui_left_pressed()) click_function();
}

// Scrolls back by one and stops at the start, where pageLeft() would wrap.
void obj_layout_beveragesShop_leftArrow::click_function() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed || ed->buttonIndexOffset <= 0) return;
  --ed->buttonIndexOffset;
  ed->layout_button_init();
  const int size = static_cast<int>(ed->selectedList().size());
  // The entries have moved one card to the right, so the selection moves with them: entry 5 on
  // card 3 at offset 2 is on card 4 at offset 1. From the last card it cannot follow, and the
  // selection stays on that card with a new entry.
  if (ed->selected_button + 1 < 6 && ed->selected_button + 1 < size) ed->selectCard(ed->selected_button + 1);
}

void obj_layout_beveragesShop_rightArrow::click_function() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed) return;
  const int size = static_cast<int>(ed->selectedList().size());
  // The same limit as in pageRight(): the offset stops where the last six entries fill the bar,
  // and a list of six or fewer does not scroll.
  if (ed->buttonIndexOffset + 1 > std::max(0, size - 6)) return;
  ++ed->buttonIndexOffset;
  ed->layout_button_init();
  // The mirror case: the entries have moved left, so card 3 hands its selection to card 2, while
  // card 0 keeps it and shows the next entry.
  if (ed->selected_button - 1 >= 0) ed->selectCard(ed->selected_button - 1);
}

void obj_layout_beveragesShop_leftArrow::draw_function() {
  const bool right = object_index() == obj_layout_beveragesShop_rightArrow::objectIndex();
  const int spr = right ? keptSprite<"spr_layout_UI_rightArrow">() : keptSprite<"spr_layout_UI_leftArrow">();
  if (spr < 0) return;
  // Frame 0 is at rest, 1 under the pointer, and 2 while the button is held there.
  const double frame = hover ? (ui_left_held() ? 2 : 1) : 0;
  draw_sprite_ext(spr, frame, x, y, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
