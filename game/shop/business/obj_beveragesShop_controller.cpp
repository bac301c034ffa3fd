/*
 * Runs one business day in the shop room. create() fills the shared businessDay with seats, path
 * grids and orderable plan slots; step() then counts the opening down and, through spawnAttempt(),
 * makes guests one at a time. Guests share state with the controller through businessDay: its
 * lists of present guests and taken seats must both be empty before the day can end. After a short
 * delay the game is paused and the settlement opened, and roomEnd() gives back what the day
 * switched off.
 */
#include "game/shop/business/obj_beveragesShop_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/business/day_rules.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/obj_beveragesShop_customer6.hpp"
#include "game/shop/business/older_customers.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/obj_furniture_beveragesShop.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/shop/business/obj_bobaUI.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/business/shake_shader.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/hud/interact_glyph.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// A guest's look: its idle and walking sprites ("spr_customer_idle_<k>", "_run_<k>", k from
// 0 to 54), found for all looks at the first arrival and again only after the sprite names
// change, so an arrival names no sprite.
struct GuestLook {
  // -4 stands for no sprite; a guest whose sprite index is negative is not drawn.
  int idle = -4, run = -4;
};
constexpr int kGuestLooks = 55;

// Hands out a reference into a static table, so it stays valid after the call, and a refill
// changes the entry in place. A k outside 0 to 54 gets the empty look instead of reading past the
// table.
const GuestLook& guestLook(int k) {
  static std::array<GuestLook, kGuestLooks> looks;
  static std::uint64_t namesSeen = 0;
  if (namesSeen != assets().namesVersion()) {
    const byname::Allowed fill;
    for (int i = 0; i < kGuestLooks; ++i)
      looks[static_cast<std::size_t>(i)] = {spriteOf("spr_customer_idle_" + std::to_string(i)),
                                            spriteOf("spr_customer_run_" + std::to_string(i))};
    // Remembered only after the whole table is filled, so later calls skip the 110 lookups until
    // the version moves on.
    namesSeen = assets().namesVersion();
  }
  static const GuestLook kNone;
  return k >= 0 && k < kGuestLooks ? looks[static_cast<std::size_t>(k)] : kNone;
}

}  // namespace

obj_beveragesShop_controller* shopController() { return rt().first<obj_beveragesShop_controller>(); }

void refreshEnoughIngredients() {
  if (obj_beveragesShop_controller* c = shopController()) c->enoughIngs = Value(enoughIngredients());
}

// --- create ------------------------------------------------------------------------------------

void obj_beveragesShop_controller::create() {
  shakeShader();  // ready before the first waiting guest draws through it
  // Comes before everything below that writes into businessDay: seats and recipe slots are
  // appended, so a reset any later would throw them away.
  resetBusinessDay();
  // Must be fresh before the furniture is built, and the furniture must stand before
  // deriveSeats(), which checks each seat against this map.
  chair_map = Grid<InstanceId>(kFloorColumns, kFloorRows, kNoInstance);
  buildFurniture();
  deriveSeats();
  // The day's values.
  const double L = shopGlobal.level_favorability_beveragesShop, C = shopGlobal.ComfortValue;
  const DayValues v = dayValues(L, C, shopGlobal.ComfortValue_max, coreGlobal.GameTime, coreGlobal.timeSpd);
  totalTime = v.totalTime;
  // Seconds become frame units at 60 to the second, so 120 s gives 7200; step() takes Delta_time
  // off this value.
  totalTimer = totalTime * 60;
  cusCreatCD = v.cusCreatCD;
  currentMax = v.currentMax;
  seatedRatio = v.seatedRatio;
  twoCustomersRatio = reputationRow().twoCustomers;
  // The first guest is due after 3 s give or take 2, which is 1 to 5 s or 60 to 300 frame units.
  cusCreatTimer = static_cast<double>(3 + rng(Stream::ShopCustomers).irandom_range(-2, 2)) * 60;
  // The first call of nextSpawnWait() needs a previous wait, and the plain cooldown serves as one.
  lastCusCreatCD = cusCreatCD;
  gameEndTimer = 180;
  cusCurrentMax_order = 6;
  cusCurrentMax_wait = 6;
  // Places 0 to 3 of the waiting line get the visible patience and can be served; guests further
  // back wait on the hidden time.
  businessDay.patientlyCount = 4;
  customerCount = 0;
  cusPosX = 260;
  cusPosY = 212;
  buildGrids();
  readCustomerKinds();
  enoughIngs = Value(-4);
  // Keeps the slot numbers and not the recipes: with arrays in slots 0 and 2 the list is {0, 2},
  // and a guest's orderIndex is one of these numbers.
  for (std::size_t i = 0; i < shopGlobal.optionalRecipe.size(); ++i)
    if (shopGlobal.optionalRecipe[i].isArray()) businessDay.recipeIndexs.push_back(static_cast<int>(i));
  turnover = favorability = settlementCount = 0;
  basicFavorability = 100;
  if (auto* e = runtime().create<obj_beveragesShop_employee>(28, 100, "Instances")) employee = e->id();
  init = deactivate = false;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  gameEnd = false;
  depth = -999;
}

void obj_beveragesShop_controller::buildFurniture() { buildShopFurniture(); }

// Turns each piece's "Seat" cell into room positions. A piece without such a cell adds no seats,
// and a malformed entry is dropped alone while the rest of its list still counts.
void obj_beveragesShop_controller::deriveSeats() {
  BusinessDay& d = businessDay;
  runtime().each<obj_furniture_beveragesShop>([&](obj_furniture_beveragesShop& piece) {
    const Value cell = LocalData_get_string(coreGlobal.Localdata_Furniture, Value(piece.furnitureID), Value("Seat"));
    if (!cell.isString() || cell.str().empty()) return;
    const Value list = LocalData_string_to_array(cell);
    if (!list.isArray()) return;
    for (std::size_t i = 0; i < list.arr().size(); ++i) {
      Value e = list.arr()[i];
      // "dx,dy,dir" may come wrapped in the ":" level of the list cell.
      while (e.isArray() && e.arr().size() == 1 && e.arr()[0].isArray()) e = e.arr()[0];
      std::array<double, 3> n{};
      bool ok = e.isArray() && e.arr().size() == 3;
      for (std::size_t k = 0; ok && k < 3; ++k) {
        const Value& t = e.arr()[k];
        const std::string s = t.isString() ? t.str() : std::string();
        char* end = nullptr;
        const double parsed = s.empty() ? 0 : std::strtod(s.c_str(), &end);
        // The whole text must be one finite number: an empty text, "12a" and "inf" all fail, and
        // the first failure ends the loop over the three parts.
        ok = !s.empty() && end && *end == '\0' && std::isfinite(parsed);
        n[k] = parsed;
      }
      if (!ok) {
        log::debugf("Customization_furniture.csv: {} Seat entry {} is not three numbers; left out", piece.furnitureID, i);
        continue;
      }
      // The cell's offsets are relative to the piece, so its position and direction go in as well;
      // only seats that pass the check against chair_map are offered to guests.
      const Seat s = turnSeat(piece.x, piece.y, piece.direction, n[0], n[1], static_cast<int>(n[2]));
      if (usableSeat(s, chair_map)) d.Seats.push_back(s);
    }
  });
}

// Starts from two new grids and blocks cells in three passes: solid entities, the tile layers,
// then furniture. Nothing is carried over from earlier grids, so it can be called again after the
// room changes.
void obj_beveragesShop_controller::buildGrids() {
  Runtime& r = runtime();
  // The grid reaches four rows, or 32 pixels, below the room's edge: a room 240 high gives 30 + 4
  // = 34 rows.
  const int cols = r.room_width() / 8, rows = r.room_height() / 8 + 4;
  BusinessDay& d = businessDay;
  d.aStarMap_beveragesShop = PathGrid(0, 0, cols, rows, 8, 8);
  d.aStarMap_beveragesShop_employee = PathGrid(0, 0, cols, rows, 8, 8);
  const int airWall = keptObject<"par_airWall">();
  r.each<par_entity>([&](par_entity& e) {
    // Furniture is left to the last pass, which uses its own width and height and lets chairs
    // through.
    if (e.isA(obj_furniture_beveragesShop::objectIndex())) return;
    if (airWall >= 0 && e.isA(airWall)) return;
    // The walkers themselves (the waiter made just before) never block.
    if (e.isA(obj_beveragesShop_employee::objectIndex()) || e.isA(obj_beveragesShop_customer::objectIndex())) return;
    if (e.isA(obj_player::objectIndex())) return;
    const auto box = collision::instanceBox(e);
    // An entity without a collision box blocks nothing.
    if (!box) return;
    d.aStarMap_beveragesShop.blockRect(box->left, box->top, box->right, box->bottom);
    d.aStarMap_beveragesShop_employee.blockRect(box->left, box->top, box->right, box->bottom);
  });
  const int customerTiles = r.layer_get_id("Collision_1"), waiterTiles = r.layer_get_id("Collision_Employee");
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      // Tiles are sampled at the middle of a cell, so column 3 is tested at x = 28. Each layer
      // blocks only its own walker's grid, and a layer with a negative id blocks nothing.
      const double px = 8 * i + 4, py = 8 * j + 4;
      if (customerTiles >= 0 && r.tilemap_get_at_pixel(customerTiles, px, py) != 0)
        d.aStarMap_beveragesShop.block({i, j});
      if (waiterTiles >= 0 && r.tilemap_get_at_pixel(waiterTiles, px, py) != 0)
        d.aStarMap_beveragesShop_employee.block({i, j});
    }
  r.each<obj_furniture_beveragesShop>([&](obj_furniture_beveragesShop& p) {
    // Chairs stay open in both grids, since guests have to walk right up to a seat.
    if (p.isChair() || p.furnitureType.empty()) return;
    // The piece's position is its centre: x = 100 with a width of 32 blocks from 84 to 116.
    const double l = p.x - p.width / 2, t = p.y - p.height / 2, rr = p.x + p.width / 2, b = p.y + p.height / 2;
    d.aStarMap_beveragesShop.blockRect(l, t, rr, b);
    d.aStarMap_beveragesShop_employee.blockRect(l, t, rr, b);
  });
}

// --- step --------------------------------------------------------------------------------------

void obj_beveragesShop_controller::arrive() {
  if (!deactivate) {
    deactivate = true;
    const int lighting = keptObject<"obj_lighting">();
    if (lighting >= 0) runtime().deactivateObject(lighting);
    if (runtime().exists(keptObject<"o_vorn_cam">())) {
      coreGlobal._current_target = Value(-4);
      if (Camera* c = runtime().camera(coreGlobal.vorn_cam)) {
        c->x = 8;
        c->y = 8;
      }
    }
  }
  // The player's state has to wait for the transition to be gone, so this is tried each frame
  // until then. The flag is set even when no player is found, and there is no second try.
  if (!init && !runtime().exists<obj_transition>()) {
    init = true;
    if (obj_player* p = townPlayer()) p->setState(obj_player::State::beveragesShop);
  }
}

void obj_beveragesShop_controller::step() {
  arrive();
  if (coreGlobal.gamePause) return;
  // The default closingTime of 79200 is 22 x 3600 seconds. Stopping the clock does not end the
  // day, which depends on totalTimer and the guests.
  if (coreGlobal.GameTime >= closingTime && coreGlobal.timeFlow) coreGlobal.timeFlow = false;
  const BusinessDay& d = businessDay;
  if (!gameEnd) {
    // Worked out before the end test reads it, because ingredientsLeft() is false while the answer
    // is unknown and would look like an empty store.
    if (ingredientsUnknown()) enoughIngs = Value(enoughIngredients());
    // The count test lets at least one guest come even when the ingredients are short from the
    // start; spawnAttempt() makes the same exception.
    const bool over = (!ingredientsLeft() && customerCount > 0) || totalTimer <= 0 || customerCount >= currentMax;
    // Meeting an end condition is not enough: the day stays open until the last guest has left the
    // list and the last seat is free.
    if (over && d.cusCurrentList.empty() && d.seatCurrentList.empty()) gameEnd = true;
    if (totalTimer > 0) {
      totalTimer = std::max(0.0, totalTimer - coreGlobal.Delta_time);
      // spawnAttempt() sets a new positive wait itself, which keeps this branch from running every
      // frame.
      if (cusCreatTimer > 0) cusCreatTimer -= coreGlobal.Delta_time;
      else spawnAttempt();
    }
  }
  if (gameEnd) {
    gameEndTimer -= coreGlobal.Delta_time;
    if (gameEndTimer <= 0 && !settled) {
      // Set before the settlement opens; from the next frame on step() returns early, until
      // roomEnd() lifts the pause.
      coreGlobal.gamePause = true;
      allSettlement();
    }
  }
}

void obj_beveragesShop_controller::readCustomerKinds() {
  customerObjects.clear();
  nextCustomer = 0;
  std::size_t at = 0;
  // The last name has no bar after it, so bar is capped at the text's length. For "a|b" the starts
  // are 0 and 2, and the next one, 4, is past the length 3 and ends the loop.
  while (!customer.empty() && at <= customer.size()) {
    const std::size_t bar = std::min(customer.find('|', at), customer.size());
    const std::string name = customer.substr(at, bar - at);
    at = bar + 1;
    const int object = objects().findQuiet(name);
    const bool guest = object >= 0 && (objects().isA(object, obj_beveragesShop_customer::objectIndex()) ||
                                       objects().isA(object, par_oldCustomer::objectIndex()) ||
                                       objects().isA(object, obj_beveragesShop_customer2::objectIndex()));
    if (!guest) {
      log::debugf("{}: the shop controller's customer entry \"{}\" names no guest object; left out",
                  runtime().roomName(), name);
      continue;
    }
    customerObjects.push_back(object);
  }
  // The list is never left empty, because spawnAttempt() takes a remainder by its size.
  if (customerObjects.empty()) customerObjects.push_back(obj_beveragesShop_customer::objectIndex());
}

// Picks the order first and the look second from the same random stream, so changing the number or
// order of draws changes the guests that follow.
void obj_beveragesShop_controller::dressGuest(Instance& guest, bool seated, Random& dice) {
  BusinessDay& d = businessDay;
  // Without any orderable slot the guest asks for this drink under the house slot instead of a
  // plan slot.
  std::string order = "Beverage_Menu_0000";
  double slot = BusinessDay::kHouseSlot;
  if (!d.recipeIndexs.empty()) {
    const int s = d.recipeIndexs[static_cast<std::size_t>(dice.irandom(static_cast<long long>(d.recipeIndexs.size()) - 1))];
    slot = s;
    order = shopGlobal.optionalRecipe[static_cast<std::size_t>(s)].at(0).str();
  }
  if (auto* c = dynamic_cast<obj_beveragesShop_customer*>(&guest)) {
    c->orderIndex = slot;
    c->order = order;
    // Gives 0 to 54, exactly the range guestLook() covers.
    c->key = static_cast<double>(dice.irandom(54));
    // This kind keeps its own sprites; the key is still drawn, so the random stream advances the
    // same for both.
    if (!c->isA(obj_beveragesShop_customer6::objectIndex())) {
      const GuestLook& look = guestLook(static_cast<int>(c->key));
      c->sprite_idle = look.idle;
      c->sprite_run = look.run;
    }
    c->orderSpr = recipePicture(c->order);
    c->ifSeated = seated;
    // Comes last: entering queue_order switches to sprite_run, which must be set by then.
    c->setState(obj_beveragesShop_customer::State::queue_order);
  } else if (auto* o = dynamic_cast<par_oldCustomer*>(&guest)) {
    // The older four wait 30 s; the waypoint walkers keep their order as a list of ids and
    // the name of its picture.
    o->waitTime = 30;
    const std::string picture = recipePicture(order);
    o->orderSpr = picture;
    if (dynamic_cast<par_oldCustomerWaypoints*>(o)) {
      o->order = Value::array({Value(order)});
      o->orderName = picture.rfind("spr_", 0) == 0 ? picture.substr(4) : picture;
    } else {
      o->order = Value(order);
    }
  }
}

// Sets the next wait whether or not a guest was made, so a full line or a refused guest only puts
// off the next attempt.
void obj_beveragesShop_controller::spawnAttempt() {
  Random& dice = rng(Stream::ShopCustomers);
  BusinessDay& d = businessDay;
  if ((ingredientsLeft() || customerCount <= 0) && static_cast<double>(d.cusList_order.size()) < cusCurrentMax_order) {
    // The draw is 0 to 99, so a seatedRatio of 30 is met by 0 to 29, a 30 percent chance.
    const bool seated = static_cast<double>(dice.irandom(99)) < seatedRatio;
    // A seated guest always comes; one who takes the drink away comes only while enoughCustomers()
    // is false.
    if (seated || !enoughCustomers()) {
      if (customerObjects.empty()) customerObjects.push_back(obj_beveragesShop_customer::objectIndex());
      const int kind = customerObjects[nextCustomer % customerObjects.size()];
      // Kinds come strictly in turn: three of them give 0, 1, 2, 0. The turn moves on even if the
      // instance could not be made.
      nextCustomer = (nextCustomer + 1) % customerObjects.size();
      // The guest's create event runs inside this call and joins the order line, so its place is
      // fixed before it is dressed.
      if (Instance* g = runtime().find(runtime().instance_create_layer(cusPosX, cusPosY, "Instances", kind))) {
        dressGuest(*g, seated, dice);
        customerCount += 1;
      }
    }
  }
  // Forces step() to work the answer out again next frame, now that a guest may have added an
  // order.
  enoughIngs = Value(-4);
  const double wait = nextSpawnWait(lastCusCreatCD, cusCreatCD, static_cast<int>(dice.irandom(99)), twoCustomersRatio);
  cusCreatTimer = wait;
  // Kept apart from the countdown, which runs down to zero, because the next call needs the full
  // length of this wait.
  lastCusCreatCD = wait;
}

// --- methods of the stations and the overlay ---------------------------------------------------

std::string obj_beveragesShop_controller::get_ingredientSpr() {
  const std::string picture = drinkPicture(businessDay.carryIngredients);
  // Handing a drink over reads this stored flag, so it is only as fresh as the last call here.
  businessDay.finishProduct = isFinishedPicture(picture);
  return picture;
}

void obj_beveragesShop_controller::draw_bobaPlayer() {
  if (!businessDay.carrying()) return;
  obj_player* p = townPlayer();
  if (!p) return;
  drawDrinkBubble(p->drawX, p->drawY, carried_.get(businessDay.ingredientSpr), false);
}

// --- interface, room end, clean-up -------------------------------------------------------------

void obj_beveragesShop_controller::drawGui() {
  if (runtime().exists<obj_settlement_beveragesShop>()) return;
  const double w = coreGlobal._gui_W, h = coreGlobal._gui_H;
  const input::Verbs* verbs = input::Verbs::currentPtr();
  const std::string family = verbs ? std::string(verbs->gamepadFamily()) : std::string();
  const std::string interactName(interact_glyph_name(uiGlobal.input_source, family));
  const bool keys = interactName == "spr_vk_F";
  std::string moveName = "spr_vk_Direction";
  if (!keys) {
    moveName = interactName;
    // The move hint uses the same pad family as the interact hint: a name ending in "_face2"
    // becomes one ending in "_stickl".
    moveName.replace(moveName.find("face2"), 5, "stickl");
  }
  const double first = draw_notification_guide("hud_guide_PSCon_interact", interactGlyph_.get(interactName), 0.5, 0.5, w - 20, h - 5);
  // Placed left of the first hint: with w = 480 and a first width of 40 it is anchored at 480 - 30
  // - 40 = 410, a gap of 10.
  draw_notification_guide("hud_guide_PSCon_move", moveGlyph_.get(moveName), 0.5, keys ? 1 : 0.5, w - 30 - first, h - 5);
}

// Undoes what create(), arrive() and step() switched off, including the settlement's pause, which
// would otherwise carry over into the next room.
void obj_beveragesShop_controller::roomEnd() {
  const int lighting = keptObject<"obj_lighting">();
  if (lighting >= 0) runtime().activateObject(lighting);
  coreGlobal.gamePause = false;
  coreGlobal.timeFlow = true;
  uiGlobal.HUD = true;
  uiGlobal.HUD_taskbar = true;
}

void obj_beveragesShop_controller::cleanUp() { resetBusinessDay(); }

}  // namespace fw::game
