#pragma once
// One member of the account table (account_table.hpp) as the game reads it, and the names
// the game takes. Engine-only, so the settings' account table can be fuzzed on its own.
//
// Limits: a member is taken only when it is a record whose password is 64 lower-case hex
// digits, salt 32, save a text and age a whole number from -1 to 3; anything else is no
// account (the reason in `why`). Texts are taken as they are, of any length the settings
// file's own limit (4 MiB) lets through.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace fw::game {

struct AccountRecord {
  std::string password;  // hex hash
  std::string salt;      // hex salt
  std::string save;
  int age = -1;
};

namespace accounts {

inline constexpr std::string_view kKeyPrefix = "account_";
inline constexpr std::string_view kSavePrefix = "save_";
inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kHashBytes = 32;

// A name or password the game takes: non-empty, ASCII letters and digits only.
bool valid_credential(std::string_view s);

// A table member read as an account; nothing (with `why`) when it is not of the shape.
std::optional<AccountRecord> read_account(const Value& member, std::string* why = nullptr);
Value account_value(const AccountRecord& a);

// "account_" + name.
std::string key_for(std::string_view name);

}  // namespace accounts
}  // namespace fw::game
