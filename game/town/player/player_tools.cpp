// The town player's tools: the two-part swing, the plant point and the farming frame.
//
//   useTools enter   the rod goes on to fishing_charging at once; any other tool shows the
//                    first half of its swing ("spr_player_<key>_<level>_firstHalf")
//   useTools step    the sheet steps; at its first wrap the second half shows and the tool
//                    acts on the plant point; at the next wrap the player is idle again
//
// The player neither moves, rolls nor reaches entities while it swings, so the plant point
// stays where the swing began. The strokes on the soil are the farm's (services().soilTools,
// filled by production); the watering can's splash and sound play whether or not the cell
// took the water.
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// A level from the item table is text ("1"); a number is written without decimals.
std::string levelText(const Value& level) {
  if (level.isString()) return level.str();
  if (level.isNumber()) {
    const double v = level.real();
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    return level.debugString();
  }
  return "1";
}

std::string keyText(const Value& key) { return key.isString() ? key.str() : key.debugString(); }

// Rooms where the item in hand is never used, so no frame marks a cell there.
bool toolRoom(const std::string& room) {
  return room != "room_beveragesShop_0_preparation" && room != "room_myroom";
}

}  // namespace

void obj_player::addToolStates() {
  StateMachine_.add(State::useTools, [this] { toolsEnter(); }, [this] { toolsStep(); });
}

void obj_player::toolsEnter() {
  if (toolKey.isString() && toolKey.str() == "fishingRod") {
    StateMachine_.change(State::fishing_charging);
    return;
  }
  const std::string base = "spr_player_" + keyText(toolKey) + "_" + levelText(toolLevel);
  const int first = firstHalf_.get(base + "_firstHalf");
  const int second = secondHalf_.get(base + "_secondHalf");
  if (first < 0 || second < 0) {
    // An item naming a tool without its sheets: no swing, no stroke.
    log::debugf("obj_player: no swing sheet {}_{}; the tool does nothing", base, first < 0 ? "firstHalf" : "secondHalf");
    StateMachine_.change(State::idle);
    return;
  }
  swingSecond_ = second;
  showSprite(first);
  complete = false;
}

void obj_player::toolsStep() {
  update_sprite(*this, direction, localImage);
  if (localImage != 0) return;  // the row has not wrapped yet
  if (!complete) {
    showSprite(swingSecond_);
    toolAction();
    complete = true;
  } else {
    StateMachine_.change(State::idle);
  }
}

void obj_player::toolAction() {
  const SoilTools& soil = services().soilTools;
  const std::string key = keyText(toolKey);
  if (key == "hoe") {
    if (soil.tilling) soil.tilling(plant_x, plant_y);
  } else if (key == "waterCan") {
    if (soil.watering) soil.watering(plant_x, plant_y);
    animation_creat(keptSprite<"spr_player_effect_waterCan">(), plant_x, plant_y, depth);
    play_sfx(keptSound<"sfx_waterCan">());
  } else if (key == "axe") {
    if (soil.destroy) soil.destroy(plant_x, plant_y);
  }
}

// --- the plant point and its frame -------------------------------------------------------

void obj_player::updatePlantPoint() {
  // In front of the feet by the facing's row, at the centre of its 16-pixel cell.
  static constexpr double kAhead[4][2] = {{8, -4}, {0, -12}, {-8, -4}, {0, 4}};
  double px = plant_x, py = plant_y;
  if (uiGlobal.itemBar_withGrid) {
    const int row = facingRow(direction);
    px = x + kAhead[row][0];
    py = y + kAhead[row][1];
  }
  plant_x = std::floor(px / 16) * 16 + 8;
  plant_y = std::floor(py / 16) * 16 + 8;
}

void obj_player::draw_farming() const {
  if (!uiGlobal.itemBar_withGrid || !uiGlobal.HUD || !toolRoom(runtime().roomName())) return;
  draw_sprite(keptSprite<"spr_farming_frame">(), 0, plant_x, plant_y);
}

}  // namespace fw::game
