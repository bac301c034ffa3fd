#include "game/ui/hud/obj_arrow_global.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {

constexpr double kDayStart = 21600, kDayEnd = 66600;  // 06:00 and 18:30

struct Row {
  std::string_view room;
  bool notDelivering;
  int split;  // 0: any y; 1: player y - 8 below 400; 2: at or past it
  double dayX, dayY, laterX, laterY;
};

constexpr Row kRows[] = {
    {"room_neighborhood", true, 1, 656, 296, 256, 420},
    {"room_neighborhood", true, 2, 256, 380, 538, 418},
    {"room_businessRegion", true, 0, 561, 415, -12, 328},
    {"room_livingroom_1F", false, 0, 244, 184, -8, 152},
    {"room_livingroom_2F", false, 0, 328, 152, 244, 32},
    {"room_myroom", false, 0, 158, 164, 112, 125},
};

constexpr double kPi = 3.14159265358979323846;

}  // namespace

ArrowTarget arrow_target(std::string_view room, const PlayerStatus* player, double gameTime) {
  if (!player) return {};
  const bool day = gameTime >= kDayStart && gameTime < kDayEnd;
  const bool upper = player->y - 8 < 400;
  for (const Row& r : kRows) {
    if (r.room != room) continue;
    if (r.notDelivering && player->state == "delivery") return {};
    if ((r.split == 1 && !upper) || (r.split == 2 && upper)) continue;
    return day ? ArrowTarget{r.dayX, r.dayY, true} : ArrowTarget{r.laterX, r.laterY, true};
  }
  return {};
}

obj_arrow_global::obj_arrow_global() {
  persistent = true;  // chosen afresh in every room, so one arrow serves the run
  depth = kDepth;
}

void obj_arrow_global::create() {
  depth = kDepth;
  sprite_index = keptSprite<"spr_arrow_global">();
  image_speed = 0;
  image_alpha = 1;
}

void obj_arrow_global::blink(double dt) {
  if (disappear) {
    if (waitTimer > 0) {
      waitTimer = std::max(0.0, waitTimer - dt);
      image_alpha = 1;
    } else if (breathingTimer > 0) {
      breathingTimer = std::max(0.0, breathingTimer - dt);
      image_alpha = breathingTimer / kBreathingTime;
    } else {
      disappear = false;
    }
    return;
  }
  if (breathingTimer < kBreathingTime) {
    breathingTimer = std::min(kBreathingTime, breathingTimer + dt);
    image_alpha = breathingTimer / kBreathingTime;
  } else {
    waitTimer = kBreathingTime;
    disappear = true;
  }
}

void obj_arrow_global::step() {
  const std::vector<PlayerStatus> players = playerStatusesOf("town");
  const PlayerStatus* player = players.empty() ? nullptr : &players.front();
  const ArrowTarget t = arrow_target(runtime().roomName(), player, coreGlobal.GameTime);
  targetX = t.x;
  targetY = t.y;
  visible = t.shown;
  if (player) {
    const double rad = direction * kPi / 180;
    x = player->drawX + kReach * std::cos(rad);
    y = player->drawY - kAbove - kReach * std::sin(rad);
    if (t.shown) {
      // y grows downward: the angle counts up from east towards the top of the screen.
      direction = std::fmod(std::atan2(player->drawY - t.y, t.x - player->drawX) * 180 / kPi + 360, 360);
      image_angle = direction - 45;
    }
  }
  blink(coreGlobal.Delta_time);
}

void obj_arrow_global::draw() {
  if (Draw && sprite_index >= 0) draw_self();
}

void arrow_global_ensure(Runtime& rt, double x, double y) {
  if (obj_arrow_global::objectIndex() < 0 || rt.exists<obj_arrow_global>()) return;
  rt.create<obj_arrow_global>(x, y, "Instances");
}

}  // namespace fw::game
