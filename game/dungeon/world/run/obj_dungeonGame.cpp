#include "game/dungeon/world/run/obj_dungeonGame.hpp"

#include <array>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/dungeon_start.hpp"
#include "game/dungeon/world/run/obj_summary_dungeon.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/props/room_controllers.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// The object the camera anchor follows in a run: the dungeon player (-4 in a world without
// it).
Value dungeonPlayerObject() {
  const int o = obj_player_dungeonGame::objectIndex();
  return Value(static_cast<double>(o >= 0 ? o : -4));
}

void setAnchorTarget(const Value& target) {
  if (auto* anchor = rt().get<obj_cameraFollow_player>(coreGlobal.cameraFollow)) anchor->target = target;
}

// The camera follows its anchor, and the anchor the dungeon player, from this step on. The
// room may have come from one whose view was fixed (the shop) or handed to a cutscene, and
// the town player's own room start, which runs after this controller's creation, points the
// anchor back at itself; the run takes both back. An anchor left with the room before is
// made anew.
void takeCamera(Runtime& r) {
  if (obj_cameraFollow_player::objectIndex() < 0) return;  // a world without the camera
  auto* anchor = r.get<obj_cameraFollow_player>(coreGlobal.cameraFollow);
  if (!anchor) {
    anchor = r.create<obj_cameraFollow_player>(0, 0, "Instances");
    if (!anchor) return;
    coreGlobal.cameraFollow = anchor->id();
  }
  anchor->target = dungeonPlayerObject();
  anchor->follow();
  const Value follow(static_cast<double>(obj_cameraFollow_player::objectIndex()));
  coreGlobal._current_target = follow;
  coreGlobal._cam_mode = "SMOOTH_TO_TARGET";
  if (o_vorn_cam* cam = vorn_cam()) cam->_target = follow;  // followed from the camera's next step
}

void setCounterToSouls(bool souls) {
  const int font = souls ? keptSprite<"s_font_dungeon">() : keptSprite<"s_font">();
  rt().each<oNumroll>([&](oNumroll& n) {
    n.inDungeon = souls;
    if (font >= 0) n.sprite = font;
  });
}

// Glyph columns of the hint tables: keyboard or mouse (and any other source), touch,
// PlayStation, Xbox, Switch pads.
int glyphColumn(InputSource source, std::string_view family) {
  if (source == InputSource::Touch) return 1;
  if (source != InputSource::Gamepad) return 0;
  if (family == "ps5" || family == "ps4" || family == "psx") return 2;
  if (family == "xbox one" || family == "xbox 360") return 3;
  if (family == "switch") return 4;
  return 0;
}

struct Hint {
  const char* key;
  std::array<const char*, 5> glyphs;
};

// Right to left.
constexpr Hint kControlHints[] = {
    {"hud_guide_PSCon_roll",
     {"spr_vk_Space", "spr_gp_face1_xbox", "spr_gp_face1_ps", "spr_gp_face1_xbox", "spr_gp_face1_switch"}},
    {"hud_guide_PSCon_interact",
     {"spr_vk_F", "spr_gp_face2_xbox", "spr_gp_face2_ps", "spr_gp_face2_xbox", "spr_gp_face2_switch"}},
    {"hud_guide_PSCon_shoot",
     {"spr_mb_Left", "spr_gp_stickr_xbox", "spr_gp_stickr_ps", "spr_gp_stickr_xbox", "spr_gp_stickr_switch"}},
    {"hud_guide_PSCon_move",
     {"spr_vk_Direction", "spr_gp_stickl_xbox", "spr_gp_stickl_ps", "spr_gp_stickl_xbox", "spr_gp_stickl_switch"}},
};

// The bullet switch: the right mouse button, else the right shoulder of the pad's look (an
// unknown pad shows the PlayStation one).
const char* switchGlyph(InputSource source, std::string_view family) {
  if (isKeyboardOrMouse(source)) return "spr_mb_Right";
  switch (glyphColumn(source, family)) {
    case 1: return "spr_gp_shoulderrb_xbox";
    case 3: return "spr_gp_shoulderrb_xbox";
    case 4: return "spr_gp_shoulderrb_switch";
    default: return "spr_gp_shoulderrb_ps";
  }
}

// The camera anchor at (x, y) and the view centred on it at once.
void placeCamera(Runtime& r, double x, double y) {
  auto* anchor = r.get<obj_cameraFollow_player>(coreGlobal.cameraFollow);
  if (!anchor) return;
  anchor->x = x;
  anchor->y = y;
  if (Camera* cam = r.camera(coreGlobal.vorn_cam)) {
    cam->x = anchor->x - coreGlobal._cam_W / 2;
    cam->y = anchor->y - coreGlobal._cam_H / 2;
  }
}

}  // namespace

void obj_dungeonGame::create() {
  depth = -9999;
  Runtime& r = runtime();
  DungeonGlobals& g = dungeonGlobal;
  g.collisionMap = r.layer_get_id("Collision");
  g.hollowColMap = r.layer_get_id("HollowCollision");
  g.knockbackCD = 2;
  g.GameTime_dungeon = 0;
  pauseTimerOn = false;
  pauseTimer = 0;
  curPassiveSkills_execute();  // the modifiers from neutral, then the skills held
  deactivate = false;
  cameraSet = false;
  takeCamera(r);
  coreGlobal.timeFlow = false;
  hud = true;
  g.dungeonGetIngredients.clear();
  g.enemyDefeat = g.clearRooms = g.getSouls = 0;
  g.enemyCount = 0;
  virtualButton_create_dungeon();
}

void obj_dungeonGame::step() {
  Runtime& r = runtime();
  if (!deactivate) {
    deactivate = true;
    const int town = townPlayerObject();
    if (town >= 0) r.deactivateObject(town);
    takeCamera(r);
    setDayLightActive(r, false);
    setCounterToSouls(true);
    // No floor could be built from the prefab file, or it holds no player: the night ends.
    const auto* gen = r.first<obj_randomDungeon>();
    nightUnusable_ = gen && (!gen->generateComplete || !r.exists<obj_player_dungeonGame>());
  }
  if (nightUnusable_) {
    // The wipe that brought the player here may still be uncovering the room, and a call
    // while it runs would only rewrite its target: the trip home starts once it is gone.
    if (!leaving_ && !r.exists<obj_transition>()) {
      leaving_ = true;
      log::debugf("obj_dungeonGame: tonight's floor could not be built from the room prefabs; the night ends");
      dungeonGame_exit();
      dungeonGlobal.nightUnreadable = true;  // said at home, once the wipe is over
    }
    return;
  }
  if (!cameraSet) {
    const std::vector<PlayerStatus> players = playerStatusesOf("dungeon");
    if (!players.empty()) {
      cameraSet = true;
      placeCamera(r, players.front().x, players.front().y - obj_cameraFollow_player::kAbove);
    } else if (!cameraOnFloor_) {
      // Until a dungeon player stands on the floor, the view shows the first room.
      cameraOnFloor_ = true;
      if (auto* gen = r.first<obj_randomDungeon>(); gen && !gen->roomList.empty()) {
        const DungeonRoom& first = gen->roomList.front();
        placeCamera(r, dungeon::kCell * (first.x1 + first.x2 + 1) / 2.0, dungeon::kCell * (first.y1 + first.y2 + 1) / 2.0);
      }
    }
  }
  if (pauseTimerOn) {
    if (pauseTimer > 0) {
      pauseTimer -= coreGlobal.Delta_time;
    } else {
      pauseTimerOn = false;
      coreGlobal.gamePause = false;
    }
  }
  if (!coreGlobal.gamePause) dungeonGlobal.GameTime_dungeon += coreGlobal.Delta_time / 60;
  // The guides of the first two days, once each per start of the game.
  StoryGlobals& s = storyGlobal;
  if (!r.exists<obj_transition>()) {
    if (coreGlobal.GameDays == 1 && !s.guideUI_firstDay_dungeon) {
      s.guideUI_firstDay_dungeon = true;
      openDialogueBox("Guide_firstday_dungeon");
    } else if (coreGlobal.GameDays == 2 && !s.guideUI_secondDay_dungeon) {
      s.guideUI_secondDay_dungeon = true;
      openDialogueBox("Guide_secondday_dungeon");
    }
  }
}

void obj_dungeonGame::drawGui() {
  // The run's summary puts its confirm hint in the same corner; the run's own hints (for a
  // player now gone into the lift) would lie under it, so they give way.
  if (runtime().exists<obj_summary_dungeon>()) return;
  const input::Verbs* verbs = input::Verbs::currentPtr();
  const std::string family = verbs ? verbs->gamepadFamily() : std::string();
  const InputSource source = inputGlobals().input_source;
  double right = coreGlobal._gui_W - 10;
  const double bottom = coreGlobal._gui_H - 5;
  if (!hud) {
    const int glyph = keptSpriteAt(switchGlyph(source, family));
    draw_notification_guide("hud_guide_PSCon_switchBullet", glyph, 0.5, 0.5, right - 10, bottom);
    return;
  }
  const int column = glyphColumn(source, family);
  for (const Hint& h : kControlHints) {
    const int glyph = keptSpriteAt(h.glyphs[static_cast<std::size_t>(column)]);
    // The arrow-key picture is drawn small already.
    const double glyphScale = (column == 0 && std::string_view(h.key) == "hud_guide_PSCon_move") ? 1 : 0.5;
    const double w = draw_notification_guide(h.key, glyph, 0.5, glyphScale, right - 10, bottom);
    right -= w + 10;
  }
}

void obj_dungeonGame::roomEnd() {
  Runtime& r = runtime();
  dungeonGlobal.enemyCount = 0;  // the enemies left go with the room
  setDayLightActive(r, true);
  setAnchorTarget(Value(static_cast<double>(townPlayerObject())));
  setCounterToSouls(false);
  virtualButton_create();
  // The town player kept (asleep) through the run still holds the lock of the wipe that
  // brought it here; home makes a fresh one instead, free and idle.
  const int town = townPlayerObject();
  if (town >= 0)
    for (const Instance* in : r.liveInstances())
      if (in->isA(town) && !in->active()) r.destroy(in->id(), false);
}

void game_pause_timer(double seconds) {
  auto* c = rt().first<obj_dungeonGame>();
  if (!c) return;
  coreGlobal.gamePause = true;
  c->pauseTimerOn = true;
  c->pauseTimer = seconds * 60;
}

bool game_pause(Instance& self) {
  self.image_speed = coreGlobal.gamePause ? 0 : 1;
  return coreGlobal.gamePause;
}

TimedPauseHold dungeon_hold_timed_pause() {
  TimedPauseHold hold;
  rt().each<obj_dungeonGame>([&](obj_dungeonGame& c) {
    hold.pauseTimerOn.emplace_back(c.id(), c.pauseTimerOn);
    c.pauseTimerOn = false;
  });
  return hold;
}

void dungeon_resume_timed_pause(const TimedPauseHold& hold) {
  for (const auto& [id, on] : hold.pauseTimerOn)
    if (auto* c = rt().get<obj_dungeonGame>(id)) c->pauseTimerOn = on;
}

}  // namespace fw::game
