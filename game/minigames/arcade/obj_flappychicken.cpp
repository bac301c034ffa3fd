/*
 * Runs the flappy machine as a round of three states: bobbing until the first flap, flying, then
 * the fall and the result. step takes one snapshot of the input and moves the round, but the
 * result screen advances in draw, where its timer, score count, record and buttons are handled, so
 * its pace follows the draws. A new round begins under a black screen, when dim has reached 1.
 * create and the first steps put the town's HUD, pausing, light, camera and player aside, and
 * roomEnd has to bring them back.
 */
#include "game/minigames/arcade/obj_flappychicken.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/random.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

Random& gameRng() { return rng("minigames"); }

int sprite(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }

// The fallback gives the hit test a size when the sprite is missing.
double halfWidth(int spr, double fallback) {
  return spr >= 0 ? sprite_get_width(spr) / 2.0 : fallback;
}

// Town things the machine's room switches off while it runs.
void setObjectsActive(Runtime& r, std::initializer_list<int> objs, bool on) {
  for (int obj : objs) {
    // A negative index means the object was not found.
    if (obj < 0) continue;
    if (on)
      r.activateObject(obj);
    else
      r.deactivateObject(obj);
  }
}

}  // namespace

void draw_flappy_number(int digits, double value, double x, double y, double scale) {
  // Rounds down and stops at 0, so a score still counting up at 7.6 shows as 7.
  const std::string text = std::to_string(static_cast<long long>(std::floor(std::max(0.0, value))));
  if (digits < 0) {
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_text_transformed(x, y, text, scale * 0.5, scale * 0.5, 0);
    // Later text expects left and top alignment, so it is put back here.
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    return;
  }
  // The digit sheet: frames 0..9, each cell one pixel wider than the glyph for spacing.
  const double w = sprite_get_width(digits) * scale;
  const double h = sprite_get_height(digits) * scale;
  // Centres the whole number on x: at scale 2 a 7-pixel cell is 14 wide, so two digits start 14 to
  // the left.
  double px = x - w * static_cast<double>(text.size()) / 2;
  for (char c : text) {
    draw_sprite_ext(digits, c - '0', px, y - h / 2, scale, scale, 0, 16777215, draw_get_alpha());
    px += w;
  }
}

bool obj_flappychicken::button::inside(double mx, double my) const {
  if (sprite < 0) return false;
  const double hw = sprite_get_width(sprite) / 2.0, hh = sprite_get_height(sprite) / 2.0;
  // The - 1 makes the box as wide as the sprite: 20 pixels cover x - 10 to x + 9.
  return point_in_rectangle(mx, my, x - hw, y - hh, x + hw - 1, y + hh - 1);
}

void obj_flappychicken::create() {
  bg_ = sprite("spr_background_flappychicken");
  pipe_ = sprite("spr_pipe");
  ground_ = sprite("spr_ground");
  gameready_ = sprite("spr_gameready");
  gameover_ = sprite("spr_gameover");
  messagebox_ = sprite("spr_messagebox");
  medal_ = sprite("spr_medal");
  twinkle_ = sprite("spr_twinkle");
  newrecord_ = sprite("spr_newrecord");
  digits_ = sprite("spr_flappy_digits");
  cabinet_ = sprite("spr_flappy_cabinet");
  sprite_index = sprite("spr_flappychicken");
  image_speed = 0;  // the wings beat with the flaps, below
  // Must be stored before game_init, which puts the bird back at this height.
  startY_ = y;
  game_init();
  dim = 0;  // the machine is already lit when the room opens
  to_dim = 0;
  button_play = button{16, 88, sprite("spr_flappy_button_play"), [this] { button_play_released(); }, 0};
  button_back = button{56, 88, sprite("spr_flappy_button_back"), [this] { game_exit(); }, 1};
  current_button = 0;
  if (audio::Mixer* m = mixer()) m->setMasterGain(kMachineGain);
  // The machine fills the view: the town's HUD waits until the player leaves it.
  hudBefore_ = uiGlobal.HUD;
  taskbarBefore_ = uiGlobal.HUD_taskbar;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  // One flag stands for all number rolls: the first one's visibility is what roomEnd gives back to
  // each.
  if (auto* roll = runtime().first<oNumroll>()) numrollBefore_ = roll->visible;
  runtime().each<oNumroll>([](oNumroll& r) { r.visible = false; });
  // Back (Escape) belongs to the machine here, not to the menu book.
  if (auto* g = runtime().first<obj_game>()) {
    pauseableBefore_ = g->pauseable;
    g->pauseable = false;
  }
}

// Resets everything a round changes, both when the room opens and for each replay. It leaves dim
// at 1 with to_dim at 0, so a replay fades in from black.
void obj_flappychicken::game_init() {
  state_ = State::begining;
  state = "state_begining";
  y = startY_;
  vspd = 0;
  image_angle = 0;
  ground_x = 0;
  pipes = flappy::layPipes(gameRng());
  publishPipes();
  // irandom includes its upper bound, hence the - 1 to stay within the frames.
  BG_index = bg_ >= 0 ? static_cast<double>(gameRng().irandom(sprite_get_number(bg_) - 1)) : 0;
  messageBox_timer = 0;
  point = 0;
  show_point = 0;
  // Read again for every round, so a record that could not be written is not carried over to the
  // next one.
  best_point = flappy::readBestScore();
  dim = 1;
  to_dim = 0;
  newRecord = 0;
  newRecord_index = 0;
  twinkle_index = 0;
  twinkle_x = kPlayW / 2 - 18;
  twinkle_y = 69;
  over_spd = -1;
  over_y = 39;
  message_y = 140;
  recordChecked_ = false;
}

void obj_flappychicken::game_exit() {
  coreGlobal.target_room = runtime().findRoom("room_huge");
  // The position and facing stored when the machine was started are kept as the return point.
  if (coreGlobal.target_room >= 0) createTransition();
}

// Copies the pipes into the separate fields; it has to follow each change of `pipes`, or those
// fields go stale.
void obj_flappychicken::publishPipes() {
  pipe_x_0 = pipes.x[0];
  pipe_x_1 = pipes.x[1];
  pipe_x_2 = pipes.x[2];
  pipe_up_0 = pipes.gap[0].up;
  pipe_up_1 = pipes.gap[1].up;
  pipe_up_2 = pipes.gap[2].up;
  pipe_down_0 = pipes.gap[0].down;
  pipe_down_1 = pipes.gap[1].down;
  pipe_down_2 = pipes.gap[2].down;
}

// UI coordinates are four times the room's, so a UI x of 100 is 25 pixels right of kViewX.
void obj_flappychicken::mouseRoom(double& mx, double& my) const {
  mx = ui_mouse_x() / 4 + kViewX;
  my = ui_mouse_y() / 4 + kViewY;
}

// Both step and the buttons in drawResult read this snapshot, so it is filled before the state
// runs.
void obj_flappychicken::check_input() {
  input.right = verbPressed("Right");
  input.left = verbPressed("Left");
  input.jump = verbPressed("Interact") || ui_left_pressed();
  input.confirm_pressing = verbHeld("Interact");
  const input::Verbs* verbs = input::Verbs::currentPtr();
  input.confirm_released = verbs && verbs->released("Interact");
  input.back = verbPressed("Back");
}

// The box reaches half the sprite's height above and below y, which lets the callers use bottom -
// y as a fixed offset.
flappy::Bird obj_flappychicken::bird() const {
  const double hh = sprite_index >= 0 ? sprite_get_height(sprite_index) / 2.0 : 4;
  return {x, y - hh, y + hh, halfWidth(sprite_index, 4)};
}

// Sets the speed instead of adding to it, so a flap lifts the same however fast the bird was
// falling. step moves image_index on in the same step: 1.25, 1.5, 1.75, then 0.
void obj_flappychicken::flap() {
  vspd = flappy::kFlap;
  image_index = 1;  // wings down; the draw lets them rise again
  play_sfx("sfx_jump");
}

// Leaves vspd alone, so a bird that hits a pipe goes on falling from the speed it had.
void obj_flappychicken::die() {
  state_ = State::dead;
  state = "state_dead";
  flash = 1;
  play_sfx("sfx_dead");
}

void obj_flappychicken::state_begining() {
  // Counts 60 steps as a second: the phase grows by about 0.133 radians a step, so one bob of 2
  // pixels either way takes about 47 steps.
  y = startY_ + std::sin(frames_ * (1000.0 / 60.0) * 0.008) * 2;
  if (input.jump && y > 0) {
    flap();
    state_ = State::live;
    state = "state_live";
  }
}

void obj_flappychicken::state_live() {
  // No flap starts at or above the top edge, which bounds the climb: a single flap lifts 1.4 + 1.3
  // + ... + 0.1 = 10.5 pixels.
  if (input.jump && y > 0) flap();
  vspd = flappy::fall(vspd);
  y += vspd;
  if (bird().bottom >= flappy::kGroundLevel) {
    // Sets the bird's bottom exactly on the ground, so state_dead finds nothing left to fall.
    y = flappy::kGroundLevel - (bird().bottom - y);
    die();
  }
  image_angle = flappy::tilt(image_angle, vspd);
  ground_x -= flappy::kScroll;
  if (ground_x <= -flappy::kGroundRepeat) ground_x = 0;
  // After a crash on the ground the pipes must not move: they could still score, or call die a
  // second time.
  if (state_ != State::live) return;
  const flappy::ScrollResult r = flappy::scrollPipes(pipes, bird(), halfWidth(pipe_, 7), gameRng());
  publishPipes();
  // Points are given before the hit is acted on, so a pipe reached in the fatal frame still
  // counts.
  for (int i = 0; i < r.points; ++i) {
    point += 1;
    play_sfx("sfx_getpoint");
  }
  if (r.hit) die();
}

// Only the bird moves here; the pipes and the ground stay where the crash left them.
void obj_flappychicken::state_dead() {
  const double bottomOffset = bird().bottom - y;
  if (y + bottomOffset < flappy::kGroundLevel) {
    vspd = flappy::fall(vspd);
    // The cap stops the last step at the ground: at speed 2 with 0.5 pixels left, it falls 0.5.
    y = std::min(y + vspd, flappy::kGroundLevel - bottomOffset);
    image_angle = flappy::tilt(image_angle, vspd);
  }
}

void obj_flappychicken::step() {
  if (!started_) {
    started_ = true;
    setObjectsActive(runtime(), {keptObject<"obj_lighting">(), keptObject<"o_vorn_cam">()}, false);
    if (Camera* c = runtime().camera(coreGlobal.vorn_cam)) {
      c->x = kViewX;
      c->y = kViewY;
    }
    coreGlobal._cam_X = kViewX;
    coreGlobal._cam_Y = kViewY;
  }
  // The town player is put away once the wipe that brought it here has let go of it: a
  // deactivated player would miss the wipe's release and stay locked after the game.
  if (!playerOff_ && !room_transition_running()) {
    playerOff_ = true;
    setObjectsActive(runtime(), {townPlayerObject()}, false);
  }
  frames_ += 1;
  check_input();
  switch (state_) {
    case State::begining: state_begining(); break;
    case State::live: state_live(); break;
    case State::dead: state_dead(); break;
  }
  flash = std::max(0.0, flash - 0.05);
  // A full fade of the title or of dim takes 20 steps of 0.05.
  title = flappy::gradient(title, state_ == State::begining ? 1 : 0, 0.05);
  dim = flappy::gradient(dim, to_dim, 0.05);
  // The round is replaced only when the screen is fully black, and game_init clears to_dim, so
  // this happens once per fade.
  if (dim >= 1 && to_dim >= 1) game_init();
  // Back leaves from here only before the first flap; during flight it does nothing, and after a
  // crash drawResult handles it.
  if (state_ == State::begining && input.back && !room_transition_running()) game_exit();
  if (newRecord == 1 && newrecord_ >= 0) {
    newRecord_index += 0.1;
    if (newRecord_index >= sprite_get_number(newrecord_)) newRecord_index = 0;
  }
  // The wings rise again a few frames after a flap.
  if (image_index > 0) image_index = image_index >= 1.75 ? 0 : image_index + 0.25;
}

// Draws a button and also acts on it, so it works only while it is being drawn. The key applies to
// the selected button, the mouse to the one under the pointer, and pressing there selects it too.
void obj_flappychicken::drawButton(button& b) {
  double mx = 0, my = 0;
  mouseRoom(mx, my);
  if (b.inside(mx, my) && (ui_left_pressed() || ui_left_held())) current_button = b.button_index;
  const bool selected = current_button == b.button_index;
  const bool mouseHeld = ui_left_held() && b.inside(mx, my);
  b.pressing = (input.confirm_pressing && selected) || mouseHeld;
  const bool released = (input.confirm_released && selected) || (ui_left_released() && b.inside(mx, my));
  if (b.sprite >= 0)
    draw_sprite_ext(b.sprite, 0, b.x, b.y + (b.pressing ? 1 : 0), 1, 1, 0, selected ? 65535 : 16777215,
                    draw_get_alpha());
  // A fade to a new round or a running room change blocks the action, so a second release cannot
  // start another.
  if (released && b.func && to_dim == 0 && !room_transition_running()) b.func();
}

// Plays the result in stages by messageBox_timer, which grows by one per draw: the title after 30,
// the box after 60, the score count after 85, and the rest once the count is complete.
void obj_flappychicken::drawResult() {
  const double cx = kPlayW / 2;
  messageBox_timer += 1;
  if (messageBox_timer > 30) {
    // Starting from -1, the speed first lifts the title from 39 to 37 and then drops it back,
    // where the cap holds it.
    over_spd = std::min(4.0, over_spd + 0.2);
    over_y = std::min(39.0, over_y + over_spd);
    if (gameover_ >= 0) draw_sprite(gameover_, 0, cx, over_y);
  }
  if (messageBox_timer > 60) {
    // Covers a fifth of the remaining way each draw: 140, 125, 113 and so on toward 65.
    message_y += (65 - message_y) * 0.2;
    if (messagebox_ >= 0) draw_sprite(messagebox_, 0, cx, message_y);
    draw_flappy_number(digits_, show_point, cx + 17, message_y - 4, 1);
    draw_flappy_number(digits_, best_point, cx + 17, message_y + 6, 1);
    if (newrecord_ >= 0 && newRecord > 0)
      draw_sprite_ext(newrecord_, newRecord_index, cx + 10, message_y + 2, 1, 1, 0, 16777215, newRecord);
  }
  // The step is a share of the score, so any score takes 60 x show_second draws to count; the cap
  // makes it end exactly on point, which the next test needs.
  if (messageBox_timer > 85 && show_point < point)
    show_point = std::min(point, show_point + point / 60 / show_second);
  // A score of 0 has nothing to count and passes as soon as the timer allows.
  if (messageBox_timer <= 85 || show_point < point) return;

  if (medal_ >= 0) draw_sprite(medal_, flappy::medalFrame(point), cx - 18, message_y + 4);
  if (point >= 10 && twinkle_ >= 0) {
    const double before = twinkle_index;
    // The index runs up to 4, jumps to -3 and climbs back to 0; drawn by its absolute value, the
    // frames go up and then down again.
    twinkle_index += 0.2;
    if (twinkle_index > 4) twinkle_index = -3;
    // A change of sign, at the jump to -3 or on the way back through 0, picks a new random spot
    // around the medal.
    if ((before < 0) != (twinkle_index < 0) || twinkle_index == 0) {
      twinkle_x = cx - 18 + gameRng().random_range(-4, 4);
      twinkle_y = 69 + gameRng().random_range(-4, 4);
    }
    draw_sprite(twinkle_, std::floor(std::fabs(twinkle_index)), twinkle_x, twinkle_y);
  }
  // Compared once per round, and a tie is no record. The buttons and Back come after it, so the
  // score is written before the player can leave this screen.
  if (!recordChecked_) {
    recordChecked_ = true;
    if (point > best_point) {
      best_point = point;
      newRecord = 1;
      flappy::writeBestScore(best_point);
    }
  }
  // Keeps the selection between 0 (play) and 1 (back) without wrapping round.
  if (input.right) current_button = std::min(1.0, current_button + 1);
  if (input.left) current_button = std::max(0.0, current_button - 1);
  drawButton(button_play);
  drawButton(button_back);
  if (input.back && !room_transition_running()) game_exit();
}

void obj_flappychicken::draw() {
  const double cx = kPlayW / 2;
  if (bg_ >= 0) draw_sprite(bg_, BG_index, 0, 0);
  if (pipe_ >= 0)
    for (int i = 0; i < flappy::kPipes; ++i) {
      draw_sprite_ext(pipe_, 0, pipes.x[i], pipes.gap[i].down, 1, 1, 0, 16777215, 1);
      // The upper pipe is the same sprite turned by 180 degrees, placed at the top of the opening.
      draw_sprite_ext(pipe_, 0, pipes.x[i], pipes.gap[i].up, 1, 1, 180, 16777215, 1);
    }
  if (ground_ >= 0) draw_sprite(ground_, 0, ground_x, flappy::kGroundLevel);
  draw_self();
  if (messageBox_timer <= 30) draw_flappy_number(digits_, point, cx, 24, 2);
  if (gameready_ >= 0 && title > 0) draw_sprite_ext(gameready_, 0, cx, 44, 1, 1, 0, 16777215, title);
  // Drawn before the flash and the darkening, so both cover the result as well.
  if (state_ == State::dead) drawResult();
  if (flash > 0) {
    draw_set_colour(16777215);
    draw_set_alpha(flash);
    draw_rectangle(0, 0, kPlayW - 1, kPlayH - 1, false);
  }
  if (dim > 0) {
    draw_set_colour(0);
    draw_set_alpha(dim);
    draw_rectangle(0, 0, kPlayW - 1, kPlayH - 1, false);
  }
  // Alpha and colour are shared drawing state; left as they were, the fade would carry over into
  // later drawing.
  draw_set_alpha(1);
  draw_set_colour(16777215);
  // The cabinet over everything: pipes waiting off the screen's edge stay hidden behind it.
  if (cabinet_ >= 0) draw_sprite(cabinet_, 0, kViewX, kViewY);
}

void obj_flappychicken::drawGui() {
  // The hints of this screen, right to left from the lower right corner.
  struct Hint {
    const char* key;
    const char* glyph;
  };
  Hint hints[2];
  int n = 0;
  if (state_ == State::dead) {
    // The hints wait for the same condition as the buttons, so they appear only when the keys
    // work.
    if (messageBox_timer <= 85 || show_point < point) return;
    hints[n++] = {"hud_guide_flappy_confirm", "spr_vk_F"};
    hints[n++] = {"hud_guide_flappy_choose", "spr_vk_Direction"};
  } else {
    if (state_ == State::begining) hints[n++] = {"hud_guide_flappy_leave", "spr_vk_Esc"};
    hints[n++] = {"hud_guide_flappy_flap", "spr_vk_F"};
  }
  double px = coreGlobal._gui_W - 10;
  const double bottom = coreGlobal._gui_H - 5;
  for (int i = 0; i < n; ++i) {
    // Each hint's returned width places the next: one 50 wide moves the following hint 60 to the
    // left.
    const double w = draw_notification_guide(hints[i].key, sprite(hints[i].glyph), 0.5, 0.5, px - 10, bottom);
    px = px - w - 10;
  }
}

// Brings back the town objects and then the values create saved. The player is activated without
// asking whether step had already put it away.
void obj_flappychicken::roomEnd() {
  setObjectsActive(runtime(), {townPlayerObject(), keptObject<"obj_lighting">(), keptObject<"o_vorn_cam">()}, true);
  uiGlobal.HUD = hudBefore_;
  uiGlobal.HUD_taskbar = taskbarBefore_;
  if (auto* g = runtime().first<obj_game>()) g->pauseable = pauseableBefore_;
  runtime().each<oNumroll>([this](oNumroll& r) { r.visible = numrollBefore_; });
  // The machine's quiet speaker belongs to this room only.
  bgm_apply_saved_volumes();
}

}  // namespace fw::game
