/*
 * Carries a tree from its settings to its falling fruit. Creation works out fall slots and hanging
 * places, a shake uses up one slot and spawns a fruit over it, and the used slots are copied to
 * the resource manager so that a tree created later under the same ID takes up where this one
 * stopped. The tree keeps the fruit count and moves the springs of both trunk and crown; the crown
 * finds its tree by instance id and has it draw the fruit.
 */
#include "game/production/gathering/par_resourcesPoint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/production/gathering/obj_resource.hpp"
#include "game/production/gathering/resource_pickups.hpp"

namespace fw::game {

namespace {

void flatten(const Value& v, std::vector<std::string>& out) {
  if (v.isString()) out.push_back(v.str());
  if (v.isArray())
    for (const Value& e : v.arr()) flatten(e, out);
}

}  // namespace

// One bad pair rejects the whole text, and an odd number of values does too, so parts[i + 1]
// exists throughout the loop. Fractions are allowed.
std::optional<std::vector<std::pair<double, double>>> treePositions(const std::string& cell) {
  std::vector<std::string> parts;
  flatten(LocalData_string_to_array(Value(cell)), parts);
  if (parts.size() % 2 != 0) return std::nullopt;
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    char *ex = nullptr, *ey = nullptr;
    const double dx = std::strtod(parts[i].c_str(), &ex), dy = std::strtod(parts[i + 1].c_str(), &ey);
    // The empty tests are needed because strtod on an empty string also stops at its end; the
    // finite tests because it accepts "inf" and "nan".
    if (parts[i].empty() || parts[i + 1].empty() || *ex || *ey || !std::isfinite(dx) || !std::isfinite(dy))
      return std::nullopt;
    out.emplace_back(dx, dy);
  }
  return out;
}

void par_resourcesPoint::create() {
  par_entity::create();
  InteractiveEvent = true;
  maxCount = std::clamp(maxCount, 0, 64);
  std::optional<std::vector<std::pair<double, double>>> places = treePositions(onTreePos);
  hanging = places ? *places : std::vector<std::pair<double, double>>{};
  // Lowered before the slots are laid out, so slots, hanging places and count agree. If onTreePos
  // can't be parsed there are no places, and the tree carries no fruit.
  if (static_cast<int>(hanging.size()) < maxCount) {
    log::debugf("{} {}: {} hanging places for {} fruits (onTreePos \"{}\"); it carries {}", object_name(), ID,
                hanging.size(), maxCount, onTreePos, hanging.size());
    maxCount = static_cast<int>(hanging.size());
  }
  fallPosX.clear();
  // With x = 100, two fruits and slots 16 wide, the row starts at 84 and the centres are 92 and
  // 108.
  for (int i = 0; i < maxCount; ++i) fallPosX.push_back(x - maxCount * resourceSize / 2 + (i + 0.5) * resourceSize);
  resourceSpr = resourceSprite(resourceID);
  fallPosX_used.clear();
  count = maxCount;
  if (obj_resource* m = resourceManager()) {
    const auto timer = m->resourcePointTimer.find(ID);
    if (timer != m->resourcePointTimer.end()) {
      fallPosX_used = timer->second.fallPosX_used;
      // Two used slots on a tree of three leave one fruit; a record with more slots than maxCount
      // gives 0, not a negative count.
      count = std::max(0, maxCount - static_cast<int>(fallPosX_used.size()));
    }
  }
  sprite = Sprite_Effect();
  if (!topSprite.empty()) {
    if (auto* top = runtime().create<obj_resourcesPoint_top>(x, y, "Instances")) {
      // init_function reads the tree through this id, so the link comes first.
      top->resourcesPoint = id();
      crown = top->id();
      top->init_function();
    }
  }
}

void par_resourcesPoint::step() {
  par_entity::step();
  sprite.update();
  // The crown's own step is empty, so its spring moves only here.
  if (auto* top = runtime().get<obj_resourcesPoint_top>(crown)) top->sprite.update();
}

void par_resourcesPoint::draw() {
  if (sprite_index >= 0) sprite.draw(sprite_index, image_index, x, y);
  if (!runtime().exists(crown)) drawFruit();
}

void par_resourcesPoint::drawFruit() const {
  if (resourceSpr < 0) return;
  // Fruits disappear from the end of the list: a count of 2 draws places 0 and 1, whichever slots
  // the fallen ones used.
  for (int i = 0; i < count && i < static_cast<int>(hanging.size()); ++i)
    draw_sprite(resourceSpr, 0, x + hanging[static_cast<std::size_t>(i)].first,
                y + hanging[static_cast<std::size_t>(i)].second);
}

void par_resourcesPoint::interactive_event() {
  // With fewer used slots than maxCount the loop below can find a free one; without that test it
  // could draw for ever.
  if (count > 0 && static_cast<int>(fallPosX_used.size()) < maxCount) {
    Random& dice = rng(Stream::Production);
    int slot = 0;
    do {
      slot = static_cast<int>(dice.irandom(maxCount - 1));
    } while (std::find(fallPosX_used.begin(), fallPosX_used.end(), slot) != fallPosX_used.end());
    const double fx = fallPosX[static_cast<std::size_t>(slot)] +
                      static_cast<double>(dice.irandom_range(static_cast<long long>(-fallRangeX),
                                                             static_cast<long long>(fallRangeX)));
    if (auto* fruit = runtime().create<obj_resource_fixedPosition>(fx, y - fallStartY, "Instances")) {
      fruit->fallPosXind = slot;
      fruit->init_function(*this);
    }
    // Added before resourcePointTimer_add, which copies the list as it stands.
    fallPosX_used.push_back(slot);
    count = count - 1;
    resourcePointTimer_add();
  }
  sprite.stretch(1.05, 0.98, squashDamping, 1);
  if (auto* top = runtime().get<obj_resourcesPoint_top>(crown)) top->sprite.stretch(1.05, 0.98, squashDamping, 1);
}

void par_resourcesPoint::resourcePointTimer_add() {
  obj_resource* m = resourceManager();
  if (!m) return;
  auto [timer, made] = m->resourcePointTimer.try_emplace(ID);
  if (made) {
    // The countdown runs from the first fruit; later shakes do not restart it.
    const Value days = LocalData_get_real(coreGlobal.Localdata, Value(resourceID), Value("coutdown"));
    if (!days.isNumber()) log::debugf("CSVtest.csv: resource row {} has no coutdown; the tree fills again tomorrow", resourceID);
    // The clamp keeps the value within int. A countdown of 3 runs out at the third day end; 0 and
    // 1 both run out at the next.
    timer->second.countdown = days.isNumber() ? static_cast<int>(std::clamp(days.real(), 0.0, 1e6)) : 1;
  }
  timer->second.fallPosX_used = fallPosX_used;
}

obj_resourcesPoint_appalTree::obj_resourcesPoint_appalTree() {
  resourceID = "33";
  maxCount = 3;
  onTreePos = "-22,-82:22,-71:-11,-50";
  fallStartY = 65;
  topSprite = "spr_tree_9_top";
}

void obj_resourcesPoint_appalTree::create() {
  sprite_index = sprite_find("spr_tree_9");  // the trunk; the crown is its own instance
  par_resourcesPoint::create();
}

void par_resourcesPoint_old::create() {
  // Cleared before the base's create, which makes a crown whenever topSprite is not empty.
  topSprite = "";  // it draws its own fruit
  par_resourcesPoint::create();
}

// With the default fall values a tree at y = 200 gets a crown depth of -220, one past the lowest
// landing line of 219. If the tree is gone, init stays false and draw shows nothing.
void obj_resourcesPoint_top::init_function() {
  const auto* tree = runtime().get<par_resourcesPoint>(resourcesPoint);
  if (!tree) return;
  sprite_index = sprite_find(tree->topSprite);
  sprite = Sprite_Effect();
  // Just in front of the lowest line a fruit can land on.
  depth = -(tree->y + tree->fallEndY + tree->fallRangeY + 1);
  init = true;
}

void obj_resourcesPoint_top::draw() {
  if (!init) return;
  const auto* tree = runtime().get<par_resourcesPoint>(resourcesPoint);
  if (sprite_index >= 0) sprite.draw(sprite_index, 0, x, y);
  // Comes after the crown so that the fruit lies over it; once the tree is gone, the crown is
  // drawn bare.
  if (tree) tree->drawFruit();
}

}  // namespace fw::game
