// The account table: Argon2id hashing under a salt, the credentials the game takes, and
// members that are not accounts (kept, never logged into).
#include "game/accounts/account_table.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

#include "engine/files/json.hpp"

namespace {

using namespace fw::game;
namespace acc = fw::game::accounts;

// The smallest limits the library allows: the same algorithm, fast enough for tests.
constexpr acc::HashLimits kFast{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
// 32 hex digits, which decode to the 16 bytes an Argon2id salt takes here.
const std::string kSalt = "000102030405060708090a0b0c0d0e0f";

// Turns hex into the unpadded base64 that the encoded hash string uses: the 16-byte salt becomes
// 22 characters and the 32-byte hash 43. The input may be at most 128 hex digits, the size of bin;
// out has room for the 86 characters and closing null that 64 bytes would need.
std::string base64(const std::string& hex) {
  unsigned char bin[64];
  std::size_t len = 0;
  sodium_hex2bin(bin, sizeof bin, hex.data(), hex.size(), nullptr, &len, nullptr);
  char out[128];
  sodium_bin2base64(out, sizeof out, bin, len, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
  return out;
}

// The fixed digest pins the algorithm, the limits and the decoding of the salt from hex. If any of
// these changed, hashes already stored would no longer match their passwords.
TEST(PasswordHash, IsArgon2idOfThePasswordUnderTheSalt) {
  const auto h = acc::password_hash("pw1234", kSalt, kFast);
  ASSERT_TRUE(h);
  EXPECT_EQ(*h, "e2e8a5188bea34ecf36eda36bd20ebd816c4360ce0c9f27881616b7c99324a3e");
  // The library's own encoded form of the same parameters verifies it: Argon2id, version
  // 19, 8 KiB, one pass, one lane.
  const std::string encoded = "$argon2id$v=19$m=8,t=1,p=1$" + base64(kSalt) + "$" + base64(*h);
  // The verifier returns 0 on a match, and 6 is the password's length in bytes. The second call
  // changes one character, to show that the string does not verify just any password.
  EXPECT_EQ(crypto_pwhash_str_verify(encoded.c_str(), "pw1234", 6), 0);
  EXPECT_NE(crypto_pwhash_str_verify(encoded.c_str(), "pw1235", 6), 0);
}

// Both sizes count hex digits: 32 for a 16-byte salt, 64 for a 32-byte hash.
TEST(PasswordHash, OnePasswordUnderTwoSaltsGivesTwoHashes) {
  const std::string a = acc::new_salt(), b = acc::new_salt();
  ASSERT_EQ(a.size(), 32u);
  EXPECT_NE(a, b) << "fresh random salts";
  const auto ha = acc::password_hash("pw1234", a, kFast), hb = acc::password_hash("pw1234", b, kFast);
  ASSERT_TRUE(ha && hb);
  EXPECT_NE(*ha, *hb);
  EXPECT_EQ(ha->size(), 64u);
}

// A wrong letter case or an empty password is a plain mismatch. With a bad salt no hash can be
// made, so the match must answer false too, even though the stored hash is still the right one for
// this password.
TEST(PasswordHash, MatchesOnlyTheRightPasswordAndRefusesABadSalt) {
  AccountRecord a;
  a.salt = kSalt;
  a.password = *acc::password_hash("pw1234", kSalt, kFast);
  EXPECT_TRUE(acc::password_matches(a, "pw1234", kFast));
  EXPECT_FALSE(acc::password_matches(a, "PW1234", kFast));
  EXPECT_FALSE(acc::password_matches(a, "", kFast));
  a.salt = "0001";  // not 16 bytes
  EXPECT_FALSE(acc::password_hash("pw1234", a.salt, kFast));
  EXPECT_FALSE(acc::password_matches(a, "pw1234", kFast));
}

TEST(Credentials, OnlyAsciiLettersAndDigitsAreTaken) {
  struct Case {
    const char* text;
    bool taken;
  };
  for (const Case& c : {Case{"Mei01", true}, Case{"a", true}, Case{"ABCxyz0189", true}, Case{"", false},
                        Case{" ", false}, Case{"Mei 01", false}, Case{"Mei-01", false}, Case{"美01", false},
                        Case{"Mei_01", false}, Case{"../x", false}, Case{"é", false}})
    EXPECT_EQ(acc::valid_credential(c.text), c.taken) << "\"" << c.text << "\"";
}

// The well-formed member is read first, so the refusals below can be put down to what each case
// changes. Its age of -1 is accepted while -2 is refused, which fixes the lower bound.
TEST(AccountMembers, OnlyMembersOfTheAccountShapeAreAccounts) {
  const std::string hash(64, 'a');
  auto member = [&](const std::string& json) { return fw::files::parseJson(json, "member"); };
  const std::string good = R"({"password":")" + hash + R"(","salt":")" + kSalt + R"(","save":"save_account_Mei01","age":-1})";
  ASSERT_TRUE(acc::read_account(member(good)));
  EXPECT_EQ(acc::read_account(member(good))->age, -1);
  struct Case {
    const char* what;
    std::string json;
  };
  // 62 digits still decode to whole bytes (31), so this case tests the length and not an odd digit
  // count.
  const std::string hashOfOther = std::string(62, 'a');
  for (const Case& c : {
           Case{"no record", "3"},
           Case{"no password", R"({"salt":")" + kSalt + R"(","save":"s","age":0})"},
           Case{"short hash", R"({"password":")" + hashOfOther + R"(","salt":")" + kSalt + R"(","save":"s","age":0})"},
           Case{"hash not hex", R"({"password":")" + std::string(64, 'z') + R"(","salt":")" + kSalt + R"(","save":"s","age":0})"},
           Case{"salt not hex", R"({"password":")" + hash + R"(","salt":")" + std::string(32, 'g') + R"(","save":"s","age":0})"},
           Case{"age 4", R"({"password":")" + hash + R"(","salt":")" + kSalt + R"(","save":"s","age":4})"},
           Case{"age -2", R"({"password":")" + hash + R"(","salt":")" + kSalt + R"(","save":"s","age":-2})"},
           Case{"age 1.5", R"({"password":")" + hash + R"(","salt":")" + kSalt + R"(","save":"s","age":1.5})"},
           Case{"age as text", R"({"password":")" + hash + R"(","salt":")" + kSalt + R"(","save":"s","age":"3"})"},
       }) {
    // Declared inside the loop so that a reason left by one case cannot satisfy the check for the
    // next: each refusal has to give its own.
    std::string why;
    EXPECT_FALSE(acc::read_account(member(c.json), &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
