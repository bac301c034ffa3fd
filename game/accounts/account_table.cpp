/*
 * Hashes passwords with libsodium and reads, checks and writes the settings' account record. A
 * log-in check runs from find, which accepts or refuses the stored member, to password_matches,
 * which hashes the typed password again under the stored salt. new_salt and password_hash both go
 * through ready(), so the library is initialised before it is used. table and store work on
 * coreGlobal.Config and tolerate its absence.
 */
#include "game/accounts/account_table.hpp"

#include <sodium.h>

#include <vector>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game::accounts {

// The header spells these numbers out without including sodium.h, so the build stops here if they
// differ from the library's. Other limits would give other hashes, and stored passwords would no
// longer match.
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kOpsLimit == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(kMemLimit == crypto_pwhash_MEMLIMIT_INTERACTIVE);

namespace {

std::string toHex(const unsigned char* bytes, std::size_t n) {
  // sodium_bin2hex also writes a closing zero byte, so 32 bytes need room for 65 characters; the
  // resize then drops it.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.resize(n * 2);
  return out;
}

// Lower-case hex of exactly `bytes` bytes.
bool isHexOf(std::string_view s, std::size_t bytes) {
  if (s.size() != bytes * 2) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool fromHex(std::string_view s, std::vector<unsigned char>& out, std::size_t bytes) {
  // Needed beside sodium_hex2bin, which would accept upper-case digits too.
  if (!isHexOf(s, bytes)) return false;
  out.assign(bytes, 0);
  std::size_t len = 0;
  return sodium_hex2bin(out.data(), out.size(), s.data(), s.size(), nullptr, &len, nullptr) == 0 && len == bytes;
}

}  // namespace

bool ready() {
  // sodium_init returns 1 when it has already run, hence >= 0. The static makes one attempt and
  // remembers a failure.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::string new_salt() {
  // The empty string is the failure signal; password_hash refuses it as a salt because it is not
  // 32 digits.
  if (!ready()) return {};
  unsigned char salt[kSaltBytes];
  randombytes_buf(salt, sizeof salt);
  return toHex(salt, sizeof salt);
}

std::optional<std::string> password_hash(std::string_view password, std::string_view saltHex, HashLimits limits) {
  std::vector<unsigned char> salt;
  if (!ready() || !fromHex(saltHex, salt, kSaltBytes)) return std::nullopt;
  unsigned char out[kHashBytes];
  if (crypto_pwhash(out, sizeof out, password.data(), password.size(), salt.data(), limits.ops, limits.mem,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  std::string hex = toHex(out, sizeof out);
  // Clears the raw hash from the stack; unlike a plain memset, this call is not optimised away.
  sodium_memzero(out, sizeof out);
  return hex;
}

bool password_matches(const AccountRecord& account, std::string_view password, HashLimits limits) {
  const std::optional<std::string> h = password_hash(password, account.salt, limits);
  // sodium_memcmp compares a given number of bytes, so unequal lengths must be ruled out first.
  if (!h || h->size() != account.password.size()) return false;
  return sodium_memcmp(h->data(), account.password.data(), h->size()) == 0;
}

Value table() {
  if (!coreGlobal.Config) return Value::record();
  Value t = coreGlobal.Config->get("Account");
  return t.isRecord() ? t : Value::record();
}

bool store(const Value& t) {
  if (!coreGlobal.Config) return false;
  // The document is changed before it is written, so a false from save() does not undo the set.
  coreGlobal.Config->set("Account", t);
  return coreGlobal.Config->save();
}

std::optional<AccountRecord> find(const Value& t, std::string_view key) {
  if (!t.isRecord()) return std::nullopt;
  const Value* member = t.rec().find(key);
  if (!member) return std::nullopt;
  std::string why;
  // For the key "account_bob" the save must read "save_account_bob"; a well-formed record with any
  // other save name is dropped below.
  auto a = read_account(*member, &why);
  // The save name becomes a file name: only the one registration gave the account is taken.
  if (a && a->save != std::string(kSavePrefix) + std::string(key)) {
    why = "its save is not \"" + std::string(kSavePrefix) + std::string(key) + "\"";
    a.reset();
  }
  if (!a) log::debugf("account \"{}\" cannot log in: {}", key, why);
  return a;
}

void report_bad_members(const Value& t) {
  if (!t.isRecord()) return;
  for (const auto& [key, member] : t.rec()) {
    std::string why;
    // Tests the shape only: a wrong save name is reported by find, not here.
    if (!read_account(member, &why)) log::debugf("settings \"Account\": \"{}\" is no account ({}); kept as it is", key, why);
  }
}

}  // namespace fw::game::accounts
