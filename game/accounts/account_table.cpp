#include "game/accounts/account_table.hpp"

#include <sodium.h>

#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game::accounts {

static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kOpsLimit == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(kMemLimit == crypto_pwhash_MEMLIMIT_INTERACTIVE);

namespace {

std::string toHex(const unsigned char* bytes, std::size_t n) {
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
  if (!isHexOf(s, bytes)) return false;
  out.assign(bytes, 0);
  std::size_t len = 0;
  return sodium_hex2bin(out.data(), out.size(), s.data(), s.size(), nullptr, &len, nullptr) == 0 && len == bytes;
}

}  // namespace

bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::string new_salt() {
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
  sodium_memzero(out, sizeof out);
  return hex;
}

bool password_matches(const AccountRecord& account, std::string_view password, HashLimits limits) {
  const std::optional<std::string> h = password_hash(password, account.salt, limits);
  if (!h || h->size() != account.password.size()) return false;
  return sodium_memcmp(h->data(), account.password.data(), h->size()) == 0;
}

bool valid_credential(std::string_view s) {
  if (s.empty()) return false;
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
  if (!age.isReal() || age.real() != std::floor(age.real()) || age.real() < -1 || age.real() > 3)
    return refuse("its age is no band from -1 to 3");
  return AccountRecord{password.str(), salt.str(), save.str(), static_cast<int>(age.real())};
}

Value account_value(const AccountRecord& a) {
  Value v = Value::record();
  v.rec().set("password", Value(a.password));
  v.rec().set("salt", Value(a.salt));
  v.rec().set("save", Value(a.save));
  v.rec().set("age", Value(a.age));
  return v;
}

Value table() {
  if (!coreGlobal.Config) return Value::record();
  Value t = coreGlobal.Config->get("Account");
  return t.isRecord() ? t : Value::record();
}

bool store(const Value& t) {
  if (!coreGlobal.Config) return false;
  coreGlobal.Config->set("Account", t);
  return coreGlobal.Config->save();
}

std::optional<AccountRecord> find(const Value& t, std::string_view key) {
  if (!t.isRecord()) return std::nullopt;
  const Value* member = t.rec().find(key);
  if (!member) return std::nullopt;
  std::string why;
  auto a = read_account(*member, &why);
  if (!a) log::debugf("account \"{}\" cannot log in: {}", key, why);
  return a;
}

void report_bad_members(const Value& t) {
  if (!t.isRecord()) return;
  for (const auto& [key, member] : t.rec()) {
    std::string why;
    if (!read_account(member, &why)) log::debugf("settings \"Account\": \"{}\" is no account ({}); kept as it is", key, why);
  }
}

std::string key_for(std::string_view name) { return std::string(kKeyPrefix) + std::string(name); }

}  // namespace fw::game::accounts
