/*
 * Holds the schedule tables by name and writes them out for each townsperson. Writer turns short
 * calls such as walk and move into NpcStep entries, looking up room names as it goes, and
 * NpcTables keeps each finished list as an immutable shared table. Most evening tables place the
 * townsperson at an evening spot and then reuse a range of the morning table by step number. Those
 * numbers count pushed steps, not calls, and a walk counts as two, so adding or removing a morning
 * step means recounting the ranges that follow it.
 */
#include "game/town/npc/npc_tables.hpp"

#include "engine/core/log.hpp"

namespace fw::game {

// Schedules hold raw pointers to a table's steps. Each table sits behind its own shared_ptr, so
// growing the list or copying NpcTables moves no steps, but replacing a name releases this owner's
// hold on the old table and can leave running schedules dangling.
void NpcTables::add(std::string name, Table t) {
  for (auto& [n, table] : tables_)
    if (n == name) {
      table = std::make_shared<const Table>(std::move(t));
      return;
    }
  tables_.emplace_back(std::move(name), std::make_shared<const Table>(std::move(t)));
}

// The returned pointer is borrowed and lasts as long as some NpcTables still holds that table.
const NpcTables::Table* NpcTables::find(std::string_view name) const {
  for (const auto& [n, table] : tables_)
    if (n == name) return table.get();
  return nullptr;
}

// Gives each table's number of steps, not the steps themselves.
Value NpcTables::toValue() const {
  Value r = Value::record();
  for (const auto& [n, table] : tables_) r.rec().set(n, static_cast<double>(table->size()));
  return r;
}

namespace {

// Writes one table: each helper adds its step(s) with the room resolved.
class Writer {
 public:
  explicit Writer(int (*roomIndex)(std::string_view)) : roomIndex_(roomIndex) {}

  Writer& creat(double time, const char* room, double x, double y, double facing) {
    NpcStep s = at(StepKind::creat, room);
    s.time = time;
    s.x = x, s.y = y, s.facing = facing;
    return push(s);
  }
  // A walk: the path's start, then the wait for its end.
  Writer& walk(const char* room, int path) {
    NpcStep s = at(StepKind::start_path, room);
    s.path = path;
    push(s);
    // Carries no room or path, because npc_run_path works from the path and end time that the
    // start step left in the record.
    return push(NpcStep{StepKind::run_path});
  }
  Writer& move(const char* room, double x, double y, double facing = -4) {
    NpcStep s = at(StepKind::position_move, room);
    s.x = x, s.y = y, s.facing = facing;
    return push(s);
  }
  // A move to no room: a standing body is removed and the record waits at (-1, -1) until a later
  // move brings the townsperson back.
  Writer& hide(double facing) { return move(nullptr, -1, -1, facing); }
  Writer& state(const char* name) {
    NpcStep s{StepKind::state_change};
    s.name = name;
    return push(s);
  }
  Writer& waitUntil(double time) {
    NpcStep s{StepKind::wait_to_time};
    s.time = time;
    return push(s);
  }
  Writer& global(const char* name, Value v) {
    NpcStep s{StepKind::change_global_variable};
    s.name = name;
    s.value = std::move(v);
    return push(s);
  }
  Writer& destroy() { return push(NpcStep{StepKind::destroy}); }
  // Steps `from` to `to` (1-based, inclusive) of an earlier table.
  Writer& steps(const NpcTables::Table& t, int from, int to) {
    // Steps are copied, so the new table does not depend on the one it borrows from. The range is
    // not checked: from must be at least 1 and to no more than the table's size.
    for (int i = from; i <= to; ++i) push(t[static_cast<std::size_t>(i - 1)]);
    return *this;
  }
  // Empties the writer by moving its steps out, so it comes last in a chain.
  NpcTables::Table take() { return std::move(steps_); }

 private:
  // A null name leaves the room at -4 without a log line, which is how hide asks for no room. An
  // unknown name is logged and the step is kept, so step numbers stay the same.
  NpcStep at(StepKind k, const char* room) {
    NpcStep s{k};
    if (room) {
      s.roomName = room;
      s.room = roomIndex_(room);
      if (s.room < 0) log::debugf("townsfolk: no room {}; its steps put the townsperson in no room", room);
    }
    return s;
  }
  Writer& push(NpcStep s) {
    steps_.push_back(std::move(s));
    return *this;
  }
  int (*roomIndex_)(std::string_view);
  NpcTables::Table steps_;
};

constexpr const char* N = "room_neighborhood";
constexpr const char* B = "room_businessRegion";
// Seconds since midnight: 18:30 is 18.5 * 3600 = 66600. k2139 is 77976, which is 21:39:36 and not
// a whole minute.
constexpr double k0600 = 21600, k0630 = 23400, k0700 = 25200, k1830 = 66600, k1900 = 68400, k2130 = 77400,
                 k2139 = 77976, k2300 = 82800;

}  // namespace

NpcTables buildNpcTables(int (*roomIndex)(std::string_view)) {
  auto w = [&] { return Writer(roomIndex); };
  NpcTables out;

  // By number: 1 creat, 2-3 walk, 4 move, 5-6 walk, 7 hide, 8 wait, 9 move, 10-11 walk, 12 move,
  // 13-14 walk, 15 destroy. Between steps 7 and 9 the townsperson is in no room.
  const auto yang = w().creat(k0700, N, -8, 368, 0)
                        .walk(N, 68)
                        .move(B, -8, 331, 0)
                        .walk(B, 69)
                        .hide(270)
                        .waitUntil(k1900)
                        .move(B, 200, 284, 270)
                        .walk(B, 44)
                        .move(N, 656, 307, 180)
                        .walk(N, 35)
                        .destroy()
                        .take();
  out.add("npc_yang", yang);
  // The creat does the work of steps 8 and 9, with the same time, place and facing, so the copy
  // starts at the walk in step 10.
  out.add("npc_yang_evening", w().creat(k1900, B, 200, 284, 270).steps(yang, 10, 15).take());

  // Has the same step layout as npc_yang, so its evening table borrows the same range, 10 to 15.
  const auto huli = w().creat(k0630, N, -8, 352, 0)
                        .walk(N, 84)
                        .move(B, -8, 314, 0)
                        .walk(B, 75)
                        .hide(270)
                        .waitUntil(k1900)
                        .move(B, 448, -8, 270)
                        .walk(B, 5)
                        .move(N, 656, 290, 180)
                        .walk(N, 0)
                        .destroy()
                        .take();
  out.add("npc_huli", huli);
  out.add("npc_huli_evening", w().creat(k1900, B, 448, -8, 270).steps(huli, 10, 15).take());

  const char* skewers = "room_friedSkewersShop";
  // Step 10 is the shop state, 11 the wait until 21:30, 12-13 the walk from the counter area and
  // 20 the destroy.
  const auto rongyuan = w().creat(k0630, N, 48, 504, 270)
                            .walk(N, 4)
                            .move(B, -8, 624, 0)
                            .walk(B, 72)
                            .move(skewers, 57, 154, 90)
                            .walk(skewers, 10)
                            .state("friedSkewersShop")
                            .waitUntil(k2130)
                            .walk(skewers, 81)
                            .move(B, 696, 284, 270)
                            .walk(B, 15)
                            .move(N, 656, 536, 180)
                            .walk(N, 60)
                            .destroy()
                            .take();
  out.add("npc_rongyuan", rongyuan);
  // Starts at 18:30, before the wait is over, so the copy must include the state in step 10 and
  // the wait in step 11.
  out.add("npc_rongyuan_evening", w().creat(k1830, skewers, 182, 86, 270).steps(rongyuan, 10, 20).take());

  // The move in step 4 has no walk after it: the townsperson stands at (152, 128) until the wait
  // in step 5 ends at 19:00.
  const auto shuitun = w().creat(k0700, B, 888, 624, 180)
                           .walk(B, 55)
                           .move(B, 152, 128, 270)
                           .waitUntil(k1900)
                           .walk(B, 48)
                           .destroy()
                           .take();
  out.add("npc_shuitun", shuitun);
  // Creates the townsperson at the spot of step 4, half an hour before the wait copied from step 5
  // ends.
  out.add("npc_shuitun_evening", w().creat(k1830, B, 152, 128, 270).steps(shuitun, 5, 8).take());

  const char* cake = "room_cakeShop";
  const char* games = "room_gameCenter";
  // Two stays split this day: state and wait at steps 10-11, then again at 20-21. The last step,
  // 30, is the destroy.
  const auto laoshu = w().creat(k0630, B, 712, 424, 270)
                          .walk(B, 29)
                          .move(N, 656, 296, 180)
                          .walk(N, 7)
                          .move(cake, 56, 236, 90)
                          .walk(cake, 41)
                          .state("cakeShop")
                          .waitUntil(k1830)
                          .walk(cake, 77)
                          .move(N, 171, 497, 270)
                          .walk(N, 14)
                          .move(games, 171, 292, 90)
                          .walk(games, 71)
                          .state("gameCenter")
                          .waitUntil(k2139)
                          .walk(games, 25)
                          .move(N, 512, 139, 270)
                          .walk(N, 62)
                          .move(B, -8, 320, 0)
                          .walk(B, 39)
                          .destroy()
                          .take();
  out.add("npc_laoshu", laoshu);
  // The evening starts at 18:30, the very time step 11 waits for, so the copy begins after it with
  // the walk in step 12.
  out.add("npc_laoshu_evening", w().creat(k1830, cake, 132, 62, 270).steps(laoshu, 12, 30).take());

  // Four laps between the neighbourhood and the business region.
  Writer nw = w();
  nw.creat(k0630, N, -16, 128, 0);
  // Each lap adds 8 steps: three walks of two and two moves. The laps fill steps 2 to 33, and the
  // destroy is step 34.
  for (int lap = 0; lap < 4; ++lap) nw.walk(N, 57).move(B, -8, 312, 0).walk(B, 74).move(N, 656, 288, 180).walk(N, 82);
  const auto nangua = nw.destroy().take();
  out.add("npc_nangua", nangua);
  // Steps 2 to 17 are the first two laps. The range stops short of the morning's destroy, so one
  // is added here.
  out.add("npc_nangua_evening", w().creat(k1830, N, -16, 128, 0).steps(nangua, 2, 17).destroy().take());

  const char* up = "room_livingroom_2F";
  const char* down = "room_livingroom_1F";
  const char* prep = "room_beveragesShop_0_preparation";
  // Step 14 is the shop state, 15 sets open_beveragesShop to true, 16 waits until 19:00, 20 sets
  // it to false, 30 waits until 23:00 and 36 is the destroy.
  const auto manager = w().creat(k0600, up, 56, 44, 270)
                           .walk(up, 1)
                           .move(down, 12, 147, 0)
                           .walk(down, 50)
                           .move(N, 536, 420, 270)
                           .walk(N, 51)
                           .move(B, -8, 616, 0)
                           .walk(B, 37)
                           .move(prep, 224, 64, 270)
                           .state("beveragesShop")
                           .global("open_beveragesShop", true)
                           .waitUntil(k1900)
                           .walk(prep, 67)
                           .move(B, 562, 420, 270)
                           .global("open_beveragesShop", false)
                           .walk(B, 80)
                           .move(N, 656, 504, 180)
                           .walk(N, 78)
                           .move(down, 244, 192, 90)
                           .walk(down, 8)
                           .state("kitchen_idle")
                           .waitUntil(k2300)
                           .walk(down, 21)
                           .move(up, 328, 152, 180)
                           .walk(up, 34)
                           .destroy()
                           .take();
  out.add("npc_dianzhang", manager);
  // Skips the walk from home: the manager is created where step 13 would put her, and the copy
  // still opens the shop in step 15.
  out.add("npc_dianzhang_firstDay", w().creat(k0600, prep, 224, 64, 270).steps(manager, 14, 36).take());
  // Leaves out step 15, so an evening start does not set open_beveragesShop to true. Step 20 still
  // sets it to false after the 19:00 wait.
  out.add("npc_dianzhang_evening",
          w().creat(k1830, prep, 224, 64, 270).steps(manager, 14, 14).steps(manager, 16, 36).take());
  return out;
}

}  // namespace fw::game
