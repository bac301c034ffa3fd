// Local accounts in the real game with --compliance, by pointer and typed text as a player
// does it: registering an account, the summary and real-name verification, a new game and
// its day end in the account's own save file; then a new start logging in (a wrong password
// first) and Continue resuming that save.
#include <filesystem>
#include <string>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// The log-in panel (640 x 600, centred): its fields and its button row; the verification
// panel (640 x 640): its fields and its confirm.
constexpr const char* kNameField = "680 400";
constexpr const char* kPasswordField = "680 460";
constexpr const char* kConfirm = "427 580";
constexpr const char* kToggle = "640 580";
constexpr const char* kVerifyConfirm = "640 548";

std::string line(int frame, const std::string& what) { return std::to_string(frame) + " " + what + "\n"; }

// Clicks a field at `at` and types into it, from `frame` on (5 frames).
std::string typeInto(int frame, const char* at, const std::string& text) {
  return line(frame, std::string("mouse move ") + at) + line(frame + 1, "mouse click left") +
         line(frame + 3, "text \"" + text + "\"");
}
std::string clickAt(int frame, const char* at) {
  return line(frame, std::string("mouse move ") + at) + line(frame + 1, "mouse click left");
}

fw::Value accountIn(const GameRun& run) {
  const std::string file = flows::slurp(run.storage() / "config.ssave");
  return fw::files::parseJson(file.substr(64), "config").get("Account").get("account_Mei01");
}

std::string stateOf(const fw::Value& dump, const std::string& object) {
  const auto found = flows::instancesOf(dump, object);
  return found.empty() ? std::string("<none>") : found.front().get("state").str();
}

TEST(AccountsFlow, RegisterVerifyPlayAndLogInAgainToContinue) {
  GameRun run("accounts");
  // The log-in opens 30 frames after the title starts and has slid in by frame 50.
  const std::string registerAndPlay =
      clickAt(52, kToggle) + typeInto(56, kNameField, "Mei01") + typeInto(62, kPasswordField, "pw1234") +
      clickAt(68, kConfirm) + line(75, "mouse click left") +  // "成功。": slides away at once
      line(120, "key press f") +                               // the summary: Interact confirms
      typeInto(185, kNameField, "王小明") + typeInto(191, kPasswordField, "11010519900101123x") +
      clickAt(197, kVerifyConfirm) + line(201, "mouse click left") +  // the band: closes 20 steps later
      line(260, "mouse move 640 100") + line(262, "key press right") + line(264, "key press f") +
      "await room room_opening\n+1 set GameDays 1\n+1 set Shortcut true\n+1 key press t\n";
  ASSERT_EQ(run.run(registerAndPlay, 340, {71, 100, 200, 250, 340}, {"--compliance"}), 0);

  EXPECT_EQ(stateOf(run.dump(71), "obj_popupNotification_logIn"), "correct_signIn");
  EXPECT_EQ(stateOf(run.dump(100), "obj_popupNotification_verificationSmmary"), "moveOut");
  EXPECT_EQ(stateOf(run.dump(200), "obj_popupNotification_verification"), "correct");
  EXPECT_TRUE(flows::instancesOf(run.dump(250), "obj_popupNotification_verification").empty());
  const fw::Value account = accountIn(run);
  ASSERT_TRUE(account.isRecord());
  EXPECT_EQ(account.get("password").str().size(), 64u);
  EXPECT_EQ(account.get("salt").str().size(), 32u);
  EXPECT_EQ(account.get("save").str(), "save_account_Mei01");
  EXPECT_EQ(account.get("age").real(), 3);
  const std::string config = flows::slurp(run.storage() / "config.ssave");
  EXPECT_EQ(config.find("pw1234"), std::string::npos);
  EXPECT_EQ(config.find("1101051990"), std::string::npos);
  const fw::Value afterDay = run.dump(340);
  EXPECT_EQ(afterDay.get("globals").get("GameDays").real(), 2);
  EXPECT_EQ(afterDay.get("globals").get("currentAccount").str(), "account_Mei01");
  EXPECT_TRUE(std::filesystem::exists(run.storage() / "save" / "save_account_Mei01save.ssave"));
  EXPECT_FALSE(std::filesystem::exists(run.storage() / "save.ssave"));
  EXPECT_EQ(std::filesystem::status(run.storage() / "save").permissions() & std::filesystem::perms::group_all,
            std::filesystem::perms::none)
      << "the account saves' folder is the player's own";

  // A new start: a wrong password, then the right one, the summary, the title, Continue.
  const std::string logInAndContinue =
      typeInto(52, kNameField, "Mei01") + typeInto(58, kPasswordField, "pw12345") + clickAt(64, kConfirm) +
      line(68, "mouse click left") +  // "登录失败": back to an empty form
      typeInto(72, kNameField, "Mei01") + typeInto(78, kPasswordField, "pw1234") + clickAt(84, kConfirm) +
      line(88, "mouse click left") +  // the band message: closes 20 steps later
      line(150, "key press f") +      // the summary
      line(200, "mouse move 640 100") + line(202, "key press right") + line(204, "key press right") +
      line(206, "key press f") + "await room room_myroom\n";
  ASSERT_EQ(run.run(logInAndContinue, 320, {66, 86, 140, 198, 320}, {"--compliance"}), 0);
  EXPECT_EQ(stateOf(run.dump(66), "obj_popupNotification_logIn"), "mistake");
  EXPECT_EQ(stateOf(run.dump(86), "obj_popupNotification_logIn"), "correct");
  EXPECT_NE(stateOf(run.dump(140), "obj_popupNotification_verificationSmmary"), "<none>");
  const fw::Value title = run.dump(198);
  EXPECT_EQ(title.get("room").str(), "room_title");
  EXPECT_TRUE(flows::instancesOf(title, "obj_popupNotification_verification").empty()) << "verified already";
  EXPECT_TRUE(flows::instancesOf(title, "obj_popupNotification_verificationSmmary").empty());
  const fw::Value resumed = run.dump(320);
  EXPECT_EQ(resumed.get("room").str(), "room_myroom");
  EXPECT_EQ(resumed.get("globals").get("GameDays").real(), 2);
  EXPECT_EQ(resumed.get("globals").get("age").real(), 3);
}

TEST(AccountsFlow, WithoutTheOptionTheTitleOpensNoWindow) {
  GameRun run("accounts_off");
  ASSERT_EQ(run.run("", 80, {80}), 0);
  const fw::Value d = run.dump(80);
  EXPECT_TRUE(flows::instancesOf(d, "obj_popupNotification_logIn").empty());
  EXPECT_TRUE(flows::instancesOf(d, "obj_button_ageClassification").empty());
}

TEST(AccountsFlow, AScriptOpensTheAntiAddictionNoticeAndClosingItEndsTheGame) {
  GameRun run("anti_addiction");
  ASSERT_EQ(run.run("5 call popup_anti_addiction\n40 key press f\n", 200, {30, 199}), 0);
  EXPECT_EQ(stateOf(run.dump(30), "obj_popupNotification_anti_addiction"), "activation");
  EXPECT_FALSE(std::filesystem::exists(run.dumpPath(199))) << "the game ended after the wait and the slide";
}

}  // namespace
