// The pour, the topping drop, the sweep and the reset of obj_bartendingController.
//
//   creat_ingredients   global selected -> the selection fields and the spawn routine
//   creat_softbody(_free)   one drop per step: at the mouse while the left button is held
//                       (keyboard-and-mouse source, no shelf or complete button hovered),
//                       else at the pour point while Ing_Add is held; ink at the aim point
//   creat_hardbody(_free)   three bodies per press, the same triggers on the press
//   sweep               every 0.2 frame units: drops below the room go and are uncounted;
//                       the first topping near a drop hears its splash
//   ingredient_init     the cup emptied: drops, toppings, selection and counts
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/globals.hpp"
#include "game/drinks/sim/liquid_sweep.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/drinks/sim/par_hardbody.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr std::string_view kRecipeRoom = "room_beveragesShop_bartending_new";
constexpr std::string_view kFreeRoom = "room_beveragesShop_bartending_free";

// What differs between the recipe room's routines and the free room's twins.
// The objects are named by literals, their indexes kept (keptObjectAt).
struct RoomTwin {
  const char* station;         // whose cup_top gives the pour point
  const char* completeButton;  // a hovered one refuses the mouse pour
  const std::vector<InstanceId>* shelf;
  InstanceId* stationKept;  // the station's handle, kept between frames
};

RoomTwin twin(bool freeRoom) {
  static InstanceId recipeStation, freeStation;
  if (freeRoom)
    return {"obj_bartending_makeStation_free", "obj_button_complete_bartending_makeStation_free",
            &drinksGlobal.button_ingredient_free, &freeStation};
  return {"obj_bartending_makeStation", "obj_button_complete", &drinksGlobal.buttonList_ingredient, &recipeStation};
}

// A shelf button or the complete button under the pointer.
bool blockingButtonHovered(const RoomTwin& t) {
  for (InstanceId b : *t.shelf)
    if (b.valid() && refHovered(b)) return true;
  const int o = keptObjectAt(t.completeButton);
  if (o >= 0)
    for (InstanceId b : rt().all(o))
      if (refHovered(b)) return true;
  return false;
}

// The pour point: above the cup's mouth, at the rim's x in room pixels.
bool pourPoint(const RoomTwin& t, double& ax, double& ay) {
  const CupHolder* station = cupHolder(t.station, *t.stationKept);
  Instance* rim = station ? rt().find(station->cupRim()) : nullptr;
  if (!rim) return false;
  ax = rim->x / 4;
  ay = 25;
  return true;
}

bool keyboardAndMouse() { return isKeyboardOrMouse(uiGlobal.input_source); }

void addCount(const std::string& id, double d) {
  if (id.empty()) return;
  drinksGlobal.partCount.set(id, drinksGlobal.partCount.count(id) + d);
}

}  // namespace

void obj_bartendingController::creat_ingredients() {
  if (!drinksGlobal.selected.isString()) return;
  const std::string id = drinksGlobal.selected.str();
  const std::string_view room = rt().roomName();
  const bool recipeRoom = room == kRecipeRoom, freeRoom = room == kFreeRoom;
  if (ingredientCell(id, "Type") != "Liquid") {
    const std::string object = ingredientCell(id, "Creat_Bartending");
    if (objects().findQuiet(object) < 0 || !toppingKind(object)) {
      log::debugf("BeveragesShop_Ingredient.csv {} Creat_Bartending: \"{}\" names no topping body; nothing to drop",
                  id, object);
      return;
    }
    softbody = false;
    ingObj = Value(object);
    if (recipeRoom) creatFunction = SpawnRoutine::creat_hardbody;
    if (freeRoom) creatFunction = SpawnRoutine::creat_hardbody_free;
    return;
  }
  LiquidLook look;
  if (!liquidLook(id, look)) return;
  const auto pos = std::find(softKeys.begin(), softKeys.end(), id);
  softbody = true;
  category = pos == softKeys.end() ? -1 : static_cast<int>(pos - softKeys.begin());
  color = look.r | (look.g << 8) | (look.b << 16);
  alpha = look.alpha;
  if (recipeRoom) creatFunction = SpawnRoutine::creat_softbody;
  if (freeRoom) creatFunction = SpawnRoutine::creat_softbody_free;
}

void obj_bartendingController::pourOne(double ax, double ay, bool atMouse) {
  physics::World* w = world();
  if (!w) return;
  Random& r = rng();
  const auto i = static_cast<double>(r.irandom(10)), j = static_cast<double>(r.irandom(10));
  physics::ParticleDef d;
  d.flags = static_cast<std::uint32_t>(flags);
  d.position = {static_cast<float>(ax + 5 - i), static_cast<float>(ay + 5 - j)};
  d.velocity = {0, kPourSpeed};
  d.colour = {static_cast<float>(color & 255), static_cast<float>((color >> 8) & 255),
              static_cast<float>((color >> 16) & 255), static_cast<float>(alpha)};
  d.category = category;
  const physics::ParticleId id = w->liquid().create(d);
  if (std::find(SoftbodyList.begin(), SoftbodyList.end(), id) == SoftbodyList.end()) SoftbodyList.push_back(id);
  if (category > 0 && category < static_cast<int>(softKeys.size()))
    addCount(softKeys[static_cast<std::size_t>(category)], 1);
  if (!fluidLayer) return;
  // The ink brush, kept whole inside the room, at the aim point without the scatter.
  const double rw = fluidLayer->width(), rh = fluidLayer->height();
  const double cx = std::clamp(ax, kBrushHalf, rw - kBrushHalf), cy = std::clamp(ay, kBrushHalf, rh - kBrushHalf);
  fluidLayer->replaceMaterial(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(kBrushHalf),
                              static_cast<float>((color & 255) / 255.0), static_cast<float>(((color >> 8) & 255) / 255.0),
                              static_cast<float>(((color >> 16) & 255) / 255.0), 1);
  fluidLayer->addVelocity(static_cast<float>(cx), static_cast<float>(cy),
                          static_cast<float>(kBrushHalf * (atMouse ? 1.0 : 1.2)), 0,
                          static_cast<float>(r.random(0.7)));
}

void obj_bartendingController::pourLiquid(bool freeRoom) {
  const RoomTwin t = twin(freeRoom);
  if (keyboardAndMouse() && ui_left_held()) {
    // The mouse decides while its button is down: over a button nothing pours.
    if (!blockingButtonHovered(t)) pourOne(ui_mouse_x() / 4, ui_mouse_y() / 4, true);
    return;
  }
  double ax = 0, ay = 0;
  if (verbHeld("Ing_Add") && pourPoint(t, ax, ay)) pourOne(ax, ay, false);
}

void obj_bartendingController::dropTopping(bool freeRoom) {
  const RoomTwin t = twin(freeRoom);
  double ax = 0, ay = 0;
  if (keyboardAndMouse() && ui_left_pressed()) {
    if (blockingButtonHovered(t)) return;
    ax = ui_mouse_x() / 4;
    ay = ui_mouse_y() / 4;
  } else if (!verbPressed("Ing_Add") || !pourPoint(t, ax, ay)) {
    return;
  }
  const int object = ingObj.isString() ? objects().findQuiet(ingObj.str()) : -1;
  if (object < 0) return;
  Random& r = rng();
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<double>(r.irandom(30)), j = static_cast<double>(r.irandom(30));
    rt().instance_create_layer(ax + 15 - i, ay + 15 - j, "Instances_2", object);
  }
  wakeFluid();
}

void obj_bartendingController::creat_softbody(const std::string&, int, int, double) { pourLiquid(false); }
void obj_bartendingController::creat_softbody_free(const std::string&, int, int, double) { pourLiquid(true); }
void obj_bartendingController::creat_hardbody(const std::string&, const Value&) { dropTopping(false); }
void obj_bartendingController::creat_hardbody_free(const std::string&, const Value&) { dropTopping(true); }

void obj_bartendingController::sweepStep() {
  if (deleteCheckTimer < deleteCheckTime) {
    deleteCheckTimer += coreGlobal.Delta_time;
    return;
  }
  deleteCheckTimer = 0;
  sweep();
}

void obj_bartendingController::sweep() {
  physics::World* w = world();
  if (!w || SoftbodyList.empty()) return;
  const bool toppings = rt().exists<par_hardbody>();
  sweepLiquid(
      *w, SoftbodyList, rt().room_height(), toppings, scratch_,
      [&](int cat) {
        if (cat > 0 && cat < static_cast<int>(softKeys.size())) addCount(softKeys[static_cast<std::size_t>(cat)], -1);
      },
      [&](physics::BodyId b) {
        // Bodies are tagged with their instance; only topping bodies splash (walls are passed).
        par_hardbody* body = rt().get<par_hardbody>(InstanceId(w->tag(b)));
        if (!body) return false;
        body->soundEffects();
        return true;
      });
}

void obj_bartendingController::clearSelection() {
  softbody = false;
  creatFunction = SpawnRoutine::none;
  ingObj = Value(-4);
  category = -1;
  color = 16777215;
}

void obj_bartendingController::ingredient_init() {
  if (physics::World* w = world())
    for (physics::ParticleId id : SoftbodyList) w->liquid().destroy(id);
  SoftbodyList.clear();
  rt().each<par_hardbody>([](par_hardbody& b) { b.instance_destroy(); });
  clearSelection();
  for (auto& [id, n] : drinksGlobal.partCount.parts) n = 0;
  wakeFluid();
}

}  // namespace fw::game
