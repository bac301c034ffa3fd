/*
 * Converts between a settings value and an AccountRecord, and checks the characters of names and
 * passwords. read_account tests the fields in turn and stops at the first that fails, so the
 * reason names one problem only.
 */
#include "game/accounts/account_record.hpp"

#include <cmath>

namespace fw::game::accounts {

namespace {

// Lower-case hex of exactly `bytes` bytes.
bool isHexOf(std::string_view s, std::size_t bytes) {
  // Two digits per byte: a 32-byte hash needs 64 characters. Upper-case digits fail the loop
  // below.
  if (s.size() != bytes * 2) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

bool valid_credential(std::string_view s) {
  if (s.empty()) return false;
  // Explicit ranges keep the result independent of the locale, and the bytes of any non-ASCII
  // UTF-8 character fail.
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::optional<AccountRecord> read_account(const Value& member, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<AccountRecord> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!member.isRecord()) return refuse("not a record");
  const Value password = member.get("password"), salt = member.get("salt"), save = member.get("save"),
              age = member.get("age");
  if (!password.isString() || !isHexOf(password.str(), kHashBytes)) return refuse("its password is no hash");
  if (!salt.isString() || !isHexOf(salt.str(), kSaltBytes)) return refuse("its salt is not 32 hex digits");
  if (!save.isString()) return refuse("its save is no text");
  // The floor test turns away 1.5 and NaN, and the range test infinity, so the cast to int below
  // is exact.
  if (!age.isReal() || age.real() != std::floor(age.real()) || age.real() < -1 || age.real() > 3)
    return refuse("its age is no band from -1 to 3");
  return AccountRecord{password.str(), salt.str(), save.str(), static_cast<int>(age.real())};
}

// Builds a new record with just these four members; any extra ones in the value first read are not
// carried over.
Value account_value(const AccountRecord& a) {
  Value v = Value::record();
  v.rec().set("password", Value(a.password));
  v.rec().set("salt", Value(a.salt));
  v.rec().set("save", Value(a.save));
  v.rec().set("age", Value(a.age));
  return v;
}

std::string key_for(std::string_view name) { return std::string(kKeyPrefix) + std::string(name); }

}  // namespace fw::game::accounts
