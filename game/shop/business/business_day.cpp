#include "game/shop/business/business_day.hpp"

#include <algorithm>

#include "engine/core/value.hpp"

namespace fw::game {

BusinessDay businessDay;

int BusinessDay::firstFreeCell() const {
  for (std::size_t i = 0; i < pendingTable.size(); ++i)
    if (!pendingTable[i]) return static_cast<int>(i);
  return -1;
}

bool BusinessDay::seatTaken(int index) const {
  return std::find(seatCurrentList.begin(), seatCurrentList.end(), index) != seatCurrentList.end();
}

void BusinessDay::freeSeat(int index) {
  auto it = std::find(seatCurrentList.begin(), seatCurrentList.end(), index);
  if (it != seatCurrentList.end()) seatCurrentList.erase(it);
}

const DeskSeat* BusinessDay::deskSeat(int number) const {
  for (const DeskSeat& s : deskSeats)
    if (s.number == number) return &s;
  return nullptr;
}

void resetBusinessDay() { businessDay = BusinessDay{}; }

namespace {

Value textsOf(const std::vector<std::string>& v) {
  Array a;
  for (const std::string& s : v) a.emplace_back(s);
  return Value::arrayOf(std::move(a));
}
Value idsOf(const std::vector<InstanceId>& v) {
  Array a;
  for (InstanceId id : v) a.emplace_back(id.real());
  return Value::arrayOf(std::move(a));
}
template <typename T>
Value numbersOf(const T& v) {
  Array a;
  for (auto n : v) a.emplace_back(static_cast<double>(n));
  return Value::arrayOf(std::move(a));
}
bool readTexts(const Value& v, std::vector<std::string>& out) {
  if (!v.isArray()) return false;
  std::vector<std::string> r;
  for (const Value& e : v.arr()) {
    if (!e.isString()) return false;
    r.push_back(e.str());
  }
  out = std::move(r);
  return true;
}

Value cartValue() {
  Array columns;
  for (int c = 0; c < BusinessDay::kCartColumns; ++c) {
    Array cells;
    for (int row = 0; row < BusinessDay::kCartRows; ++row) {
      const auto& cell = businessDay.cart(c, row);
      if (!cell) {
        cells.emplace_back(0);
        continue;
      }
      Value r = Value::record();
      r.rec().set("id", cell->id);
      r.rec().set("sprite", cell->sprite);
      r.rec().set("ingredients", textsOf(cell->ingredients));
      cells.push_back(r);
    }
    columns.push_back(Value::arrayOf(std::move(cells)));
  }
  return Value::arrayOf(std::move(columns));
}

}  // namespace

void bindBusinessDay(VarRegistry& r) {
  BusinessDay& d = businessDay;
  r.bindReadOnly("Seats", [&d] {
    Array a;
    for (const Seat& s : d.Seats) a.push_back(Value::array({s.x, s.y, s.dir}));
    return Value::arrayOf(std::move(a));
  });
  r.bindReadOnly("seatCurrentList", [&d] { return numbersOf(d.seatCurrentList); });
  r.bindReadOnly("cusCurrentList", [&d] { return idsOf(d.cusCurrentList); });
  r.bindReadOnly("cusList_order", [&d] { return idsOf(d.cusList_order); });
  r.bindReadOnly("cusList_wait", [&d] { return idsOf(d.cusList_wait); });
  r.bind("patientlyCount", &d.patientlyCount);
  r.bindCustom(
      "carryIngredients", [&d] { return textsOf(d.carryIngredients); },
      [&d](const Value& v) { return readTexts(v, d.carryIngredients); });
  r.bindCustom(
      "ingredientSpr", [&d] { return d.ingredientSpr.empty() ? Value(-4) : Value(d.ingredientSpr); },
      [&d](const Value& v) {
        if (v.isString()) d.ingredientSpr = v.str();
        else if (v.isNumber() && v.real() == -4) d.ingredientSpr.clear();
        else return false;
        return true;
      });
  r.bind("finishProduct", &d.finishProduct);
  r.bindReadOnly("ingredients", [&d] { return textsOf(d.ingredients); });
  r.bindReadOnly("pendingTable", cartValue);
  r.bindReadOnly("recipeIndexs", [&d] { return numbersOf(d.recipeIndexs); });
  r.bindReadOnly("completedRecipes", [&d] { return numbersOf(d.completedRecipes); });
  r.bindReadOnly("completedRecipes_profit", [&d] { return numbersOf(d.completedRecipes_profit); });
  r.bindReadOnly("completedRecipesID", [&d] { return textsOf(d.completedRecipesID); });
  r.bindReadOnly("Seat", [&d] {
    // One entry more than it has seats, as the older guests count it.
    Value rec = Value::record();
    rec.rec().set("count", static_cast<double>(d.deskSeats.size()));
    for (const DeskSeat& s : d.deskSeats)
      rec.rec().set("seat_" + std::to_string(s.number),
                    Value::array({s.seatX, s.seatY, s.leaveX, s.leaveY, s.approachX, s.approachY}));
    return rec;
  });
  r.bindReadOnly("deskSeatCurrentList", [&d] { return numbersOf(d.deskSeatCurrentList); });
  r.bindReadOnly("SeatChairs", [&d] { return idsOf(d.SeatChairs); });
  r.bindReadOnly("chairCurrentList", [&d] { return numbersOf(d.chairCurrentList); });
  r.bind("maxQueuesH", &d.maxQueuesH);
}

}  // namespace fw::game
