// The settings' account table: any bytes, read as JSON, each member read as an account. A
// member taken goes through its stored form unchanged; nothing crashes.
#include "engine/files/json.hpp"
#include "game/accounts/account_record.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size));
  if (!v.isRecord()) return 0;
  for (const auto& [key, member] : v.rec()) {
    std::string why;
    const auto a = fw::game::accounts::read_account(member, &why);
    fw::fuzz::require(a.has_value() == why.empty());
    if (!a) continue;
    fw::fuzz::require(a->age >= -1 && a->age <= 3);
    const auto again = fw::game::accounts::read_account(fw::game::accounts::account_value(*a));
    fw::fuzz::require(again && again->password == a->password && again->salt == a->salt && again->save == a->save &&
                      again->age == a->age);
    (void)fw::game::accounts::valid_credential(key);
  }
  return 0;
}
