#pragma once
// The arithmetic of a business day, apart from the objects that use it, so that each rule
// can be checked on its own:
//   dayValues        opening length, spawn interval, quota and seat chance from the
//                    favourability level L and the comfort C
//   nextSpawnWait    the wait after a spawn attempt (a quick follow-up only after a full one)
//   turnSeat / usableSeat   a table's seat turned with the table, and whether it may be used
//   grade            how right and how fast a hand-over was (0..5, the grade rows' numbers)
//   pay / favourFor  money and favourability of one graded customer
//   orderableSlots   which plan slots may still be ordered, from counts and stock
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/runtime/ids.hpp"
#include "game/shop/business/business_day.hpp"

namespace fw::game {

inline constexpr double kClosingTime = 79200;  // 22:00 in game seconds

struct DayValues {
  double totalTime = 0;   // opening length, seconds of real time
  double cusCreatCD = 0;  // full spawn interval, seconds, cut to hundredths
  int currentMax = 0;     // the day's quota of customers
  double seatedRatio = 0; // per cent of newcomers who want a seat
};

DayValues dayValues(double level, double comfort, double comfortMax, double gameTime, double timeSpd);

// The next wait in frame units after an attempt. `lastWait` is the wait that just ended
// (the first one is given in seconds, so it never counts as full); `roll` is 0..99.
double nextSpawnWait(double lastWait, double cusCreatCD, int roll, double twoCustomersRatio);

// The floor of the shop: 13 x 4 cells of 16 px from (16, 112).
inline constexpr double kFloorLeft = 16, kFloorTop = 112, kFloorRight = 224, kFloorBottom = 176;
inline constexpr int kFloorColumns = 13, kFloorRows = 4;

// A seat entry (dx, dy in cells from the piece's centre, dir in quarter turns) of a piece at
// (x, y) turned by `pieceDir` degrees (0, 90, 180, 270).
Seat turnSeat(double x, double y, double pieceDir, double dx, double dy, int dir);
// Inside the floor (edges included) and on a cell that holds a chair.
bool usableSeat(const Seat& s, const Grid<InstanceId>& chairMap);

// Grade rows: 0..3 right and quick enough, 4 failed, 5 wrong drink.
enum class Expectation { Right = 0, Wrong = 1, None = 2 };
inline constexpr int kGradeFailed = 4, kGradeWrong = 5;
// `mins` are the rows 0..3's "OrderFinishSpeed_Level_Min"; m widens every band.
int grade(Expectation e, double r, double m, const std::array<double, 4>& mins);
// Money for one drink: nothing for a failed grade, a quarter for a wrong drink, each times
// (1 + the seat extra) and rounded.
double pay(double price, int gradeRow, double seatExtra);
// Favourability from one hand-over: basic x r for the right drink, basic x min(0.25, r) for
// a wrong one, rounded; nothing without a drink.
double favourFor(Expectation e, double r, double basic);

// What the orderable-slot rule needs to know of the day.
struct StockView {
  std::vector<std::optional<std::pair<std::string, int>>> plan;  // [recipe, planned count] or empty slot
  std::array<double, 6> completed{};  // served right per slot
  std::vector<int> presentOrders;     // plan slot of each customer not graded yet
  std::function<std::vector<std::string>(const std::string& recipe)> consumables;
  std::function<int(const std::string& ingredient)> backpack;  // items of the ingredient held
  std::vector<std::string> carried;   // counted only while the carried drink is not a failure
  std::vector<std::string> cartRecipes;  // recipe ids on the cart
  std::string waiterIdleRecipe;       // a drink the waiter holds for nobody, or ""
};
// The plan slots that may still be ordered, in plan order: count not reached and every
// consumable still at hand. An empty plan answers nothing (callers keep their list).
std::vector<int> orderableSlots(const StockView& v);

}  // namespace fw::game
