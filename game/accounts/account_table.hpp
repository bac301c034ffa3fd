#pragma once
// The local account table: the settings document's "Account" record, one member per
// account, named "account_" + the account name:
//
//   password  hex of the Argon2id hash of the password under the account's salt (64 digits)
//   salt      hex of 16 random bytes made at registration (32 digits)
//   save      the account's save name, "save_" + the member's name
//   age       the age band: -1 not verified, 0 under 8, 1 from 8, 2 from 16, 3 adult
//
// No password is kept, logged or written anywhere: only the hash. A member that is not of
// this shape (no record, a salt or hash that is not hex of its length, a band outside
// -1..3) cannot log in, gets a debug line, and stays in the table as it was, so writing the
// table back loses nothing.
//
// Hashing: libsodium's crypto_pwhash with Argon2id at the library's interactive limits
// (kOpsLimit, kMemLimit); salts come from the system's random source, never the game's
// seeded one; hashes are compared in constant time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "game/accounts/account_record.hpp"

namespace fw::game {
namespace accounts {

// crypto_pwhash_OPSLIMIT_INTERACTIVE and crypto_pwhash_MEMLIMIT_INTERACTIVE of libsodium.
inline constexpr unsigned long long kOpsLimit = 2;
inline constexpr std::size_t kMemLimit = 67108864;

struct HashLimits {
  unsigned long long ops = kOpsLimit;
  std::size_t mem = kMemLimit;
};

// False when the library cannot start (then nothing can be registered or logged into).
bool ready();

// A fresh salt, hex.
std::string new_salt();
// The hex hash of the password under the hex salt; nothing for a salt that is not hex of
// its length, or when the library fails (out of memory).
std::optional<std::string> password_hash(std::string_view password, std::string_view saltHex,
                                         HashLimits limits = {});
// Whether the password hashes to the account's hash under its salt (constant time).
bool password_matches(const AccountRecord& account, std::string_view password, HashLimits limits = {});

// The table as stored in the settings (an empty record without settings).
Value table();
// Stores the table under "Account" and writes the settings file: false when either fails.
bool store(const Value& table);
// The member's account, or nothing: missing, not of the shape, or with a save name other
// than "save_" + key (one debug line).
std::optional<AccountRecord> find(const Value& table, std::string_view key);
// One debug line for each member of the table that is not an account.
void report_bad_members(const Value& table);

}  // namespace accounts
}  // namespace fw::game
