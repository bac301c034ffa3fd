// Buff tables: any bytes, read as a CSV and then as buff rows, give rows with an id, a
// number for a duration and at most the stated count of rows and bonuses, never a crash.
#include <cmath>

#include "engine/files/csv.hpp"
#include "game/dungeon/enemies/base/buffs.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  auto table = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(fw::fuzz::text(data, size), "fuzz"));
  const fw::game::BuffTable t = fw::game::readBuffTable(table, "fuzz");
  fw::fuzz::require(t.rows.size() <= fw::game::kMaxBuffRows);
  for (const fw::game::BuffRow& r : t.rows) {
    fw::fuzz::require(!r.id.empty() && std::isfinite(r.duration));
    fw::fuzz::require(r.bonuses.size() <= fw::game::kMaxBuffBonuses);
    for (const fw::game::BuffBonus& b : r.bonuses) fw::fuzz::require(!b.stat.empty() && std::isfinite(b.value));
    fw::game::ActiveBuffs held;
    held.add(r);
    held.add(r);
    fw::fuzz::require(held.list().size() == 1);
  }
  return 0;
}
