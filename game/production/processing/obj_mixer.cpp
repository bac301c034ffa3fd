// The mixer: its three states, its list rows and gear buttons, the list frame kind, the
// stand-alone list copy and the dropped boba.
//
//   create   tables collected; the list frame with one row per table; five gear buttons
//            (off); "processingTableList" entered
//   step     the state's step ("produce": the bar, see produceStep)
//   draw GUI the state's draw: nothing in the list (the frame draws it), the panel and the
//            gears, or the panel, the windows and the bar
#include "game/production/processing/obj_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/production/hud_aside.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"

namespace fw::game {

namespace {

constexpr double S = obj_mixer::kArtScale;
// Colours keep red in the low byte and blue in the high one, so 255 is pure red, and 65535, red
// plus green, is yellow.
constexpr Colour kGreen = 65280, kCyan = 16776960, kPurple = 8388736;
constexpr Colour kRed = 255, kOrange = 4235519, kYellow = 65535;

// A negative index such as -4 stands for "no picture" and draws nothing. xs scales the width apart
// from the height, which stays at S; the progress bar uses this to grow sideways.
void drawSprite(int sprite, double frame, double x, double y, Colour c = c_white, double xs = S) {
  if (sprite >= 0) draw_sprite_ext(sprite, frame, x, y, xs, S, 0, c, 1);
}

// Looked up at the moment of a click, so buttons hold no pointer to the mixer. Null without a
// runtime or a live mixer, and the click handlers then do nothing.
obj_mixer* mixer() {
  Runtime* rt = Runtime::currentPtr();
  return rt ? rt->first<obj_mixer>() : nullptr;
}

const input::Keyboard* keyboard() {
  const input::Devices* d = input::Devices::currentPtr();
  return d ? &d->keyboard() : nullptr;
}

// Rows of the list for the tables, in a frame of the list's size, as the mixer and its
// stand-alone copy both build it.
InstanceId makeList(Runtime& rt, const std::vector<std::string>& tables, double depth, std::vector<InstanceId>& rows) {
  // The frame shrinks to its content but never exceeds 488. Its top is placed as if it were 488
  // tall, so a short list starts at the same height as a long one: 296 on a GUI 1080 high.
  const double content = static_cast<double>(tables.size()) * obj_mixer::kRowH;
  const double h = std::min(488.0, content);
  const InstanceId frame = create_scrollable_frame_list(
      obj_mixer_processingTables_button_scrollable_frame_list::objectIndex(), content, obj_mixer::kListX,
      (coreGlobal._gui_H - 488) / 2, 428, h);
  if (Instance* f = rt.find(frame)) f->depth = depth - 1;
  for (std::size_t k = 0; k < tables.size(); ++k) {
    auto* row = rt.get<obj_mixer_processingTable_button>(
        rt.instance_create_depth(0, 0, depth - 1, obj_mixer_processingTable_button::objectIndex()));
    // A row that could not be created is skipped without renumbering; later rows keep the index of
    // their own table.
    if (!row) continue;
    row->scrool_frame = frame;
    row->index = static_cast<double>(k);
    row->width = 400;
    row->height = obj_mixer::kRowH;
    // Must follow the index assignment, since init_function picks the row's table by it.
    row->init_function(tables);
    rows.push_back(row->id());
  }
  if (auto* f = rt.get<ScrollFrameBase>(frame)) {
    // The callback keeps its own copy of the ids, because it runs long after this call returns and
    // must not refer to the caller's vector.
    const std::vector<InstanceId> list = rows;
    f->set_contents([list](double offset) { draw_frame(offset, list); });
  }
  return frame;
}

// Switches input and drawing together, so a hidden list cannot be clicked. A frame that no longer
// exists is ignored.
void showFrame(InstanceId frame, bool on) {
  if (auto* f = rt().get<par_scrollable_frame_list>(frame)) {
    f->activation = on;
    f->drawable = on;
  }
}

}  // namespace

// --- rows, gears, frame ----------------------------------------------------------------------

void obj_mixer_processingTable_button::init_function(const std::vector<std::string>& tables) {
  // An index past the end gives an empty table name instead of reading outside the vector.
  const auto k = static_cast<std::size_t>(index);
  table = k < tables.size() ? tables[k] : std::string();
  // The picture's name comes from the table's "sprite" entry. A missing or empty name leaves -4,
  // which drawSprite skips, so the row shows its background alone.
  const Value name = LocalData_get_string(coreGlobal.Localdata, Value(table), Value("sprite"));
  tableSprite = name.isString() && !name.str().empty() ? tableSpriteName.get(name.str()) : -4;
  draw_function = [this](double offset) {
    const double top = rowTop(offset);
    drawSprite(keptSprite<"spr_background_singleMenu">(), hover ? 1 : 0, 0, top);
    drawSprite(tableSprite, 0, 32, top + 32);
  };
  click_function = [this] {
    if (obj_mixer* m = mixer()) m->chooseTable(table);
  };
}

obj_mixer_gear_button::obj_mixer_gear_button() {
  width = 80;
  height = 40;
  // Off until the "gear" state is entered; setGearsActive switches it from then on.
  activation = false;
  click_function = [this] {
    if (obj_mixer* m = mixer()) m->clickGear(index);
  };
}

void obj_mixer_gear_button::draw_function() const {
  // Frame 2 is the inactive look and wins over hover; otherwise 1 is hovered and 0 idle.
  drawSprite(keptSprite<"spr_mixer_gear_button">(), !activation ? 2 : hover ? 1 : 0, x, y,
             static_cast<Colour>(colour));
  // The gear's number beside its cog.
  hudDrawText(x + 58, y + 20, std::to_string(index + 1), hudTextStyle(1, 0x000000, HAlign::Centre, VAlign::Middle));
}

obj_mixer_processingTables_button_scrollable_frame_list::obj_mixer_processingTables_button_scrollable_frame_list() {
  sprite_scroll_bar_bg = keptSprite<"spr_bartending_scroll_bar_bg">();
  sprite_scroll_bar_arrow_up = keptSprite<"spr_bartending_scroll_bar_arrow_up">();
  sprite_scroll_bar_arrow_down = keptSprite<"spr_bartending_scroll_bar_arrow_down">();
  sprite_scroll_bar = keptSprite<"spr_bartending_scroll_bar">();
  scroll_bar_bg_border = 5;
  scroll_bar_border = 8;
  scroll_bar_arrow_border = 4;
}

// Builds the same rows without any states of its own. Their clicks still look for a live mixer,
// which accepts them while it is in its list state.
void obj_mixer_processingTables_list::create() {
  tables = obj_mixer::collectTables();
  frame = makeList(runtime(), tables, depth, rows);
}

// Rows and frame are separate instances, so destroying this one would leave them behind. Lookup by
// id tolerates those already gone.
void obj_mixer_processingTables_list::cleanUp() {
  for (InstanceId r : rows)
    if (Instance* i = runtime().find(r)) i->instance_destroy();
  if (Instance* f = runtime().find(frame)) f->instance_destroy();
  rows.clear();
  tables.clear();
}

// --- the dropped boba --------------------------------------------------------------------------

void obj_mixer_drop::create() {
  sprite_index = keptSprite<"spr_dropped_boba">();
  const int frames = sprite_index >= 0 ? sprite_get_number(sprite_index) : 1;
  // The upper bound is inclusive, hence frames - 1: a sprite of 4 frames gives 0 to 3. A missing
  // sprite counts as one frame and gives 0.
  image_index = static_cast<double>(rng().irandom(std::max(0, frames - 1)));
  hspeed_ = static_cast<double>(rng().irandom_range(4, 6));
}

// z is the height above the landing line and zspeed its change per step. At exactly z = 0 neither
// branch runs, so the drop stays down.
void obj_mixer_drop::move() {
  if (z > 0) {
    z += zspeed;
    zspeed += zgravity;
  } else if (z < 0) {
    z = -z;
    // A bounce keeps 60% of the impact speed less 2.8. Landing at 8 gives 4.8 - 2.8 = 2, another
    // hop; landing at 6 gives 0.8, below 1, so the drop comes to rest.
    zspeed = std::fabs(zspeed) * 0.6 - 2.8;
    if (zspeed < 1) {
      z = 0;
      zspeed = 0;
    }
  }
  if (hspeed_ > 0) {
    x += hspeed_;
    // Sliding fades by 0.08 a step, down to zero: a start speed of 4 lasts about 50 steps, one of
    // 6 about 75, unless life ends first.
    hspeed_ = std::max(0.0, hspeed_ - 0.08);
  }
}

void obj_mixer_drop::step() {
  move();
  if (--life <= 0) instance_destroy();
}

void obj_mixer_drop::drawGui() { drawSprite(sprite_index, image_index, x, y - z); }

// --- the mixer -----------------------------------------------------------------------------------

obj_mixer::obj_mixer() {
  depth = kDepth;
  // The callbacks are enter, step, draw and leave, in that order. This state needs no step or
  // draw, as the frame handles its own.
  machine_.add(
      "processingTableList", [this] { showFrame(frame, true); }, {}, {}, [this] { showFrame(frame, false); });
  machine_.add(
      "gear", [this] { setGearsActive(true); },
      [this] {
        // Escape closes the mixer. The press that left "produce" belonged to that frame, whose
        // step was production's, so only a fresh press gets here.
        const input::Keyboard* kb = keyboard();
        if (kb && kb->pressed(kKeyEscape)) instance_destroy();
      },
      [this] {
        drawPanel();
        for (InstanceId g : gears)
          if (auto* b = runtime().get<obj_mixer_gear_button>(g)) b->draw_function();
        drawHints(false);
      },
      [this] { setGearsActive(false); });
  machine_.add(
      "produce",
      [this] {
        const std::optional<std::vector<MixerStage>> stages = mixerGear(gear);
        type = stages.value_or(std::vector<MixerStage>{});
        // times and type must be set before produce_init, which picks the stage and colour from
        // them; spd comes after it, because it is read from that stage. Resetting everything here
        // lets a run abandoned halfway start again from its first stage.
        times = 0;
        rate = 0;
        complete = false;
        produce_init();
        spd = stage.rateSpd;
      },
      [this] { produceStep(); },
      [this] {
        drawProduce();
        drawHints(true);
      });
}

// Returns the first-column ids of the rows whose "type" cell is the text "1", in table order. Row
// 0 is skipped. Missing data or a missing "type" column gives an empty list.
std::vector<std::string> obj_mixer::collectTables() {
  std::vector<std::string> out;
  const DataTable& t = coreGlobal.Localdata;
  if (!t) return out;
  const int type = LocalData_find_key(t, Value("type"));
  if (type < 0) return out;
  for (int r = 1; r < t->height(); ++r)
    if (t->at(type, r) == "1") out.push_back(t->at(0, r));
  return out;
}

void obj_mixer::create() {
  depth = kDepth;
  // Escape leaves the mixer, so it must not open the book as well; the HUD would sit over
  // the list and the panel.
  if (auto* game = runtime().first<obj_game>()) game->pauseable = false;
  hudAside_.hide(runtime());

  tables = collectTables();
  frame = makeList(runtime(), tables, depth, rows);
  for (int g = 0; g < kMixerGears; ++g) {
    // Buttons stand 100 apart from x = 400, so index 2 sits at 600, and are centred vertically for
    // their height of 40.
    auto* b = runtime().get<obj_mixer_gear_button>(runtime().instance_create_depth(
        400 + g * 100.0, (coreGlobal._gui_H - 40) / 2, depth - 1, obj_mixer_gear_button::objectIndex()));
    if (!b) continue;
    b->index = g;
    b->activation = false;
    gears.push_back(b->id());
  }
  rate = 0;
  complete = false;
  // Comes after the frame and gears are built, because entering the state shows the frame.
  machine_.change("processingTableList");
}

void obj_mixer::chooseTable(const std::string& table) {
  // Rows can outlive the list state as instances, so a click arriving in another state is dropped
  // here.
  if (!machine_.is("processingTableList")) return;
  processingTableID = table;
  machine_.change("gear");
}

// Takes two clicks to start a different gear: the first selects it, the next one on the same gear
// produces. The selection survives a run, so one more click repeats it.
void obj_mixer::clickGear(int index) {
  if (!machine_.is("gear")) return;
  if (gear != index) {
    gear = index;
    // Lights the chosen gear and those below it: choosing index 2 turns 0, 1 and 2 green and the
    // rest white.
    for (InstanceId g : gears)
      if (auto* b = runtime().get<obj_mixer_gear_button>(g)) b->colour = b->index <= gear ? kGreen : c_white;
    return;
  }
  if (!mixerGear(gear)) return;  // a gear whose rows do not read does not produce
  machine_.change("produce");
}

void obj_mixer::produce_init() {
  // Once the last stage is passed there is no next one, and the previous stage stays in place.
  if (times < static_cast<int>(type.size())) stage = type[static_cast<std::size_t>(times)];
  color = static_cast<int>(times == 0 ? kGreen : times == 1 ? kCyan : kPurple);
}

// One attempt fills the bar while F is held and is judged on release or when full. Pass or fail,
// the bar then drains to empty before the next attempt; a pass has advanced times, a failure
// repeats the same stage. Passing the last stage skips the drain, since the next step already
// takes the finishing branch.
void obj_mixer::produceStep() {
  const input::Keyboard* kb = keyboard();
  const double dt = coreGlobal.Delta_time;
  if (times < static_cast<int>(type.size())) {
    // Works on a copy of the three bar fields, written back at the end of the branch.
    MixerBar bar{rate, spd, complete};
    if (!complete) {
      const bool held = kb && kb->held(kKeyF);
      if (held) bar.fill(stage, dt);
      const bool released = kb && kb->released(kKeyF);
      // A full bar is judged without waiting for the release, so holding F too long also ends the
      // attempt.
      if (released || bar.rate >= 1) {
        if (mixerPasses(stage, bar.rate)) ++times;
        bar.complete = true;
      }
    } else {
      bar.drain(stage, dt);
      if (bar.rate <= 0) {
        if (times < static_cast<int>(type.size())) {
          // The stage changes only when the bar is empty, so the windows on screen still belong to
          // the attempt while it drains.
          produce_init();
          // Set on the copy: a direct write to spd here would be overwritten by the write-back
          // below.
          bar.spd = stage.rateSpd;
        }
        bar.complete = false;
      }
    }
    rate = bar.rate;
    spd = bar.spd;
    complete = bar.complete;
  } else {
    complete = false;
    const int bg = keptSprite<"spr_mixer_bar_bg">();
    // The drop starts at the bar's right end. 102 art pixels stand in for the width when the
    // background sprite is missing, as in barLeft.
    const double right = barLeft() + (bg >= 0 ? sprite_get_width(bg) : 102) * S;
    if (auto* d = runtime().get<obj_mixer_drop>(
            runtime().instance_create_depth(right, barY(), depth - 1, obj_mixer_drop::objectIndex())))
      (void)d;
    machine_.change("gear");
    // Leaves before the Escape check, which would otherwise request a second state change in the
    // same step.
    return;
  }
  if (kb && kb->pressed(kKeyEscape)) machine_.change("gear");
}

// Centres the bar in a panel width of 560: a bar 408 wide starts 76 to the right of kPanelX.
double obj_mixer::barLeft() {
  const int bg = keptSprite<"spr_mixer_bar_bg">();
  const double w = (bg >= 0 ? sprite_get_width(bg) : 102) * S;
  return kPanelX + (560 - w) / 2;
}

void obj_mixer::setGearsActive(bool on) {
  for (InstanceId g : gears)
    if (auto* b = runtime().get<obj_mixer_gear_button>(g)) b->activation = on;
}

void obj_mixer::step() { machine_.step(); }

void obj_mixer::drawGui() {
  machine_.draw();
  // The states' drawing may leave another colour set; resetting colour and alpha keeps it from
  // tinting what is drawn next.
  draw_set_colour(c_white);
  draw_set_alpha(1);
}

void obj_mixer::drawHints(bool producing) const {
  // Right to left from the bottom right corner: Escape, then F while producing.
  double right = coreGlobal._gui_W - 20;
  // The returned width moves the right edge for the next hint, with a gap of 10, so Escape has to
  // be drawn first. A hint 120 wide moves it from 1900 to 1770.
  right -= draw_notification_guide("hud_guide_PSCon_exit", keptSprite<"spr_vk_Esc">(), 0.5, 0.5, right,
                                   coreGlobal._gui_H - 5) + 10;
  if (producing)
    draw_notification_guide("hud_guide_PSCon_hold", keptSprite<"spr_vk_F">(), 0.5, 0.5, right, coreGlobal._gui_H - 5);
}

void obj_mixer::drawPanel() const { drawSprite(keptSprite<"spr_mixer_bg">(), 0, kPanelX, kPanelY); }

void obj_mixer::drawProduce() const {
  drawPanel();
  drawSprite(keptSprite<"spr_mixer_bar_bg">(), 0, barLeft(), barY());
  // The windows over the track the fill runs along (from 4 pixels in): widest first.
  const double left = barLeft() + 4, y = barY();
  const std::pair<double, Colour> windows[] = {{stage.w3, kRed}, {stage.w2, kOrange}, {stage.w1, kYellow}};
  for (const auto& [w, c] : windows) {
    draw_set_colour(c);
    // Centre and width are fractions of the 400-pixel track, clamped to its ends. With c = 0.9 and
    // w = 0.4 the window would span 0.7 to 1.1 and is drawn from 280 to 400.
    const double x1 = left + 400 * std::clamp(stage.c - w / 2, 0.0, 1.0);
    const double x2 = left + 400 * std::clamp(stage.c + w / 2, 0.0, 1.0);
    draw_rectangle(x1, y - 20, x2, y + 20, false);
  }
  draw_set_colour(c_white);
  // Drawn last, over the windows, with its width scaled by rate: at 0.5 it has half its full
  // length.
  drawSprite(keptSprite<"spr_mixer_bar">(), 0, left, y, static_cast<Colour>(color), rate * S);
}

// Destroys the instances made in create, then hands the keys and the HUD back; whichever way the
// mixer is destroyed, this undoes what create switched off.
void obj_mixer::cleanUp() {
  for (InstanceId r : rows)
    if (Instance* i = runtime().find(r)) i->instance_destroy();
  for (InstanceId g : gears)
    if (Instance* i = runtime().find(g)) i->instance_destroy();
  if (Instance* f = runtime().find(frame)) f->instance_destroy();
  rows.clear();
  gears.clear();
  tables.clear();
  // The Escape that closed the mixer must not open the book in the same frame: the menu
  // keys come back a few frames later.
  if (auto* game = runtime().first<obj_game>()) game->alarm[0] = 3;
  hudAside_.restore(runtime());
}

}  // namespace fw::game
