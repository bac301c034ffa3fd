// Log-in and registration: the refusals, the account written to the settings file (a hash
// and a salt, never the password), the log-in globals and the account's save file, and the
// chain on to the summary and verification.
#include <filesystem>

#include "compliance_fixture.hpp"
#include "game/accounts/account_table.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"

namespace compliance_test {
namespace {

using LogIn = obj_popupNotification_logIn;

class LogInTest : public ComplianceWorld {
 protected:
  // The base sets up the world first; the title is then started in it, so each test begins with
  // the title standing.
  void SetUp() override {
    ComplianceWorld::SetUp();
    startTitle();
  }
};

// What is typed into the two fields, with the case's name for the test output.
struct Refusal {
  const char* what;
  const char* name;
  const char* password;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class Registration : public LogInTest, public testing::WithParamInterface<Refusal> {};

TEST_P(Registration, RefusesNamesAndPasswordsBeyondLettersAndDigits) {
  LogIn* w = openLogIn();
  registerAccount(w, GetParam().name, GetParam().password);
  EXPECT_EQ(w->stateName(), "mistake_signIn_0");
  // Button_1 switches between log-in and registration.
  EXPECT_FALSE(w->Button_1.Visible) << "no toggle over a result";
  // The settings in memory have gained no member either.
  EXPECT_TRUE(coreGlobal.Config->get("Account").rec().empty());
  // An account's name becomes part of its save path under "save", so a refused one must not have
  // created that folder.
  EXPECT_FALSE(std::filesystem::exists(storage / "save")) << "never part of a file name";
  // The button that confirmed now dismisses the result and leads back to registration, not to
  // log-in.
  clickOn(w->Button_0);
  EXPECT_EQ(w->stateName(), "activation_signIn");
  EXPECT_EQ(typed(w->textbox_1), "") << "back empty";
  EXPECT_EQ(typed(w->textbox_2), "");
}

// Each row spoils one field and leaves the other valid, so the refusal can be put down to that
// field.
INSTANTIATE_TEST_SUITE_P(Cases, Registration,
                         testing::Values(Refusal{"EmptyName", "", "pw1234"}, Refusal{"EmptyPassword", "Mei01", ""},
                                         Refusal{"BlankInName", "Mei 01", "pw1234"},
                                         Refusal{"HyphenInName", "Mei-01", "pw1234"},
                                         Refusal{"ChineseInName", "美01", "pw1234"},
                                         Refusal{"HyphenInPassword", "Mei01", "pw-1234"},
                                         Refusal{"ChineseInPassword", "Mei01", "密码1234"}));

TEST_F(LogInTest, ARegistrationKeepsOnlyAHashAndASaltAndLogsIn) {
  LogIn* w = openLogIn();
  registerAccount(w, "Mei01", "pw1234");
  ASSERT_EQ(w->stateName(), "correct_signIn");
  // Read back from the file on disk, so this checks what was written and not the settings in
  // memory.
  const fw::Value member = configFile().get("Account").get("account_Mei01");
  ASSERT_TRUE(member.isRecord());
  EXPECT_EQ(member.get("password").str().size(), 64u);
  EXPECT_EQ(member.get("salt").str().size(), 32u);
  EXPECT_EQ(member.get("save").str(), "save_account_Mei01");
  // A new account starts at -1, which is no age band; the identity check's bands run from 0 to 3.
  EXPECT_EQ(member.get("age").real(), -1);
  // The search covers the whole file, including the 64 characters in front of the JSON that
  // configFile skips.
  EXPECT_EQ(configText().find("pw1234"), std::string::npos);
  EXPECT_EQ(accountsGlobal.currentAccount, "account_Mei01");
  EXPECT_EQ(accountsGlobal.age, -1);
  EXPECT_EQ(coreGlobal.SaveFileName, "save/save_account_Mei01");
  // The save object appends "save.ssave" to the prefix, hence "save" twice in the last part of the
  // name.
  EXPECT_EQ(coreGlobal.Save->fileName(), "save/save_account_Mei01save.ssave");

  // The same name again: refused, and the first account's password stays in force.
  const std::string firstHash = member.get("password").str();
  clickOn(w->Button_0);  // "correct_signIn" slides away at once
  EXPECT_EQ(w->stateName(), "moveIn_signIn");
  // The id is taken while the window exists; after untilGone, w points at a destroyed instance.
  const fw::InstanceId id = w->id();
  untilGone<LogIn>(id);
  EXPECT_TRUE(rt.exists<obj_popupNotification_verificationSmmary>()) << "the summary follows";
  // The summary is cleared away so that the second log-in window opens without it.
  rt.destroyObject(obj_popupNotification_verificationSmmary::objectIndex(), false);
  LogIn* again = openLogIn();
  registerAccount(again, "Mei01", "other1");
  EXPECT_EQ(again->stateName(), "mistake_signIn_1");
  EXPECT_EQ(configFile().get("Account").get("account_Mei01").get("password").str(), firstHash);
}

TEST_F(LogInTest, AWrongPasswordAndAnUnknownNameFailAlikeAndTheRightOneLogsIn) {
  LogIn* w = openLogIn();
  registerAccount(w, "Mei01", "pw1234");
  ASSERT_EQ(w->stateName(), "correct_signIn");
  rt.destroy(w->id());
  frame();
  rt.destroyObject(obj_popupNotification_verificationSmmary::objectIndex(), false);
  // Registering had logged the account in. The reset makes the checks on currentAccount below
  // depend on the log-in attempts alone.
  accountsGlobal = AccountsGlobals{};

  struct Try {
    const char* name;
    const char* password;
    const char* state;
  };
  LogIn* l = openLogIn();
  // In turn: a password one character too long, an unknown name, the right name in the wrong case,
  // empty fields, and the correct pair last. The failures share one state, so the window does not
  // tell whether a name exists.
  for (const Try& t : {Try{"Mei01", "pw12345", "mistake"}, Try{"Mei02", "pw1234", "mistake"},
                       Try{"mei01", "pw1234", "mistake"}, Try{"", "", "mistake"},
                       Try{"Mei01", "pw1234", "correct"}}) {
    logIn(l, t.name, t.password);
    EXPECT_EQ(l->stateName(), t.state) << t.name << " / " << t.password;
    // logIn needs the window back in "activation", so each failure is dismissed before the next
    // try.
    if (l->is("mistake")) {
      EXPECT_TRUE(accountsGlobal.currentAccount.empty());
      clickOn(l->Button_0);
    }
  }
  EXPECT_EQ(accountsGlobal.currentAccount, "account_Mei01");
  EXPECT_EQ(coreGlobal.SaveFileName, "save/save_account_Mei01");
  // The confirm closes 20 steps later; pressing it again waits 20 again.
  clickOn(l->Button_0);
  // The other two buttons go off, while Button_0 stays on and can restart the wait.
  EXPECT_FALSE(l->Button_1.activation);
  EXPECT_FALSE(l->Button_2.activation);
  frames(10);
  clickOn(l->Button_0);
  // The second press comes 12 steps after the first. One step of its click and these 17 make 18
  // since then, but 30 since the first press, so a wait that had not restarted would be over.
  frames(17);
  EXPECT_EQ(l->stateName(), "correct");
  frames(2);
  EXPECT_EQ(l->stateName(), "moveIn");
}

TEST_F(LogInTest, SwitchingModesEmptiesBothFields) {
  LogIn* w = openLogIn();
  type(w->textbox_1, "Mei01");
  type(w->textbox_2, "pw1234");
  clickOn(w->Button_1);
  EXPECT_EQ(w->stateName(), "activation_signIn");
  // The label, "log in", names the mode the button leads to, not the current one.
  EXPECT_EQ(w->Button_1.label, "登录");
  EXPECT_EQ(typed(w->textbox_1), "");
  EXPECT_EQ(typed(w->textbox_2), "");
  type(w->textbox_1, "Mei01");
  clickOn(w->Button_1);
  EXPECT_EQ(w->stateName(), "activation");
  EXPECT_EQ(typed(w->textbox_1), "");
  // Two switches later there are still two fields, so none are left over from the earlier mode.
  EXPECT_EQ(rt.count(obj_input_textbox::objectIndex()), 2);
}

TEST_F(LogInTest, ThePasswordFieldIsMaskedAndTheFieldsStandWhereTheirPanelIs) {
  LogIn* w = openLogIn();
  auto* name = rt.get<obj_input_textbox>(w->textbox_1);
  auto* password = rt.get<obj_input_textbox>(w->textbox_2);
  ASSERT_TRUE(name && password);
  EXPECT_FALSE(name->curt.mask);
  EXPECT_TRUE(password->curt.mask);
  type(w->textbox_2, "pw1234");
  // One asterisk for each of the six characters typed.
  EXPECT_EQ(password->shownText(), U"******");
  // With a panel 800 wide the fields start 200 + 80 = 280 from its left edge.
  EXPECT_DOUBLE_EQ(name->x, w->x_bg + w->width / 4 + 80);
  EXPECT_DOUBLE_EQ(name->y, w->y_bg + 320);
  EXPECT_DOUBLE_EQ(password->y, w->y_bg + 380);
  EXPECT_EQ(name->depth, w->depth - 1);
}

TEST_F(LogInTest, ASettingsFileThatCannotBeWrittenRegistersNothing) {
  // A folder at the file's path makes the write fail, so it has to be there before the
  // registration.
  std::filesystem::create_directories(storage / "config.ssave");  // a folder where the file goes
  LogIn* w = openLogIn();
  registerAccount(w, "Mei01", "pw1234");
  EXPECT_EQ(w->stateName(), "mistake_signIn_save");
  // The new member must not stay in memory when the file could not take it; otherwise the name
  // would seem registered until the game closes.
  EXPECT_FALSE(coreGlobal.Config->get("Account").rec().has("account_Mei01"));
  EXPECT_TRUE(accountsGlobal.currentAccount.empty());
  EXPECT_EQ(coreGlobal.SaveFileName, "save");
  clickOn(w->Button_0);
  EXPECT_EQ(w->stateName(), "activation_signIn");
}

TEST_F(LogInTest, MembersThatAreNoAccountsCannotLogInAndAreKept) {
  // One member is a number instead of a record; the other is a record with a 64-character hash but
  // a salt that is not hex.
  fw::Value table = fw::files::parseJson(
      R"({"account_Odd":3,"account_Salty":{"password":")" + std::string(64, 'a') +
          R"(","salt":"nothex","save":"save_account_Salty","age":0}})",
      "table");
  coreGlobal.Config->set("Account", table);
  LogIn* w = openLogIn();
  logIn(w, "Odd", "x");
  EXPECT_EQ(w->stateName(), "mistake");
  clickOn(w->Button_0);
  registerAccount(w, "Mei01", "pw1234");
  ASSERT_EQ(w->stateName(), "correct_signIn");
  // A registration writes the account table back, so members it does not understand have to
  // survive that.
  const fw::Value written = configFile().get("Account");
  EXPECT_EQ(written.get("account_Odd").real(), 3);
  EXPECT_EQ(written.get("account_Salty").get("salt").str(), "nothex");
}

TEST_F(LogInTest, AVerifiedAccountGoesBackToTheTitleWithContinueForItsOwnSave) {
  LogIn* w = openLogIn();
  registerAccount(w, "Mei01", "pw1234");
  rt.destroy(w->id());
  frame();
  rt.destroyObject(obj_popupNotification_verificationSmmary::objectIndex(), false);
  fw::Value table = coreGlobal.Config->get("Account");
  // Band 3 is what the identity check gives an adult, so the account counts as verified.
  table.rec().find("account_Mei01")->rec().set("age", fw::Value(3));
  // The account's save exists; the game's own save.ssave does not.
  ASSERT_TRUE(coreGlobal.Save->save());
  EXPECT_TRUE(std::filesystem::exists(storage / "save" / "save_account_Mei01save.ssave"));
  EXPECT_FALSE(std::filesystem::exists(storage / "save.ssave"));
  // Continue is switched off by hand, so finding it on at the end proves that closing the chain
  // refreshed it.
  button(1)->clickable = false;

  LogIn* l = openLogIn();
  logIn(l, "Mei01", "pw1234");
  ASSERT_EQ(l->stateName(), "correct");
  EXPECT_EQ(accountsGlobal.age, 3);
  clickOn(l->Button_0);
  untilGone<LogIn>(l->id());
  auto* summary = rt.first<obj_popupNotification_verificationSmmary>();
  ASSERT_NE(summary, nullptr);
  // The log-in window is gone, but the summary that replaced it still keeps input from the title.
  EXPECT_FALSE(controller->activation) << "the chain holds the title";
  ASSERT_GE(untilActive(summary), 0);
  interact();
  untilGone<obj_popupNotification_verificationSmmary>(summary->id());
  EXPECT_FALSE(rt.exists<obj_popupNotification_verification>()) << "verified already";
  EXPECT_TRUE(controller->activation);
  EXPECT_TRUE(button(1)->clickable) << "Continue, for the account's save";
  // With no save.ssave in the storage folder, this can hold only if the check looks at the
  // account's file.
  EXPECT_TRUE(saveFileExists());
}

TEST_F(LogInTest, PlayAfterALogInStartsFromANewGamesValuesInTheAccountsFile) {
  coreGlobal.Save->setPrefix("save/save_account_Mei01");
  coreGlobal.Save->set("GameDays", fw::Value(5));
  // A new game resets the values (GameDays from 5 to 0) but must keep the prefix, or it would be
  // saved outside the account.
  const std::string file = coreGlobal.Save->fileName();
  title_new_game();
  EXPECT_EQ(coreGlobal.Save->fileName(), file);
  EXPECT_EQ(coreGlobal.Save->get("GameDays").real(), 0);
}

TEST_F(LogInTest, WithoutAnAccountTheSaveIsTheGamesOwnFile) {
  // With no account the prefix is empty, and the file sits directly in the storage folder, not
  // under "save".
  EXPECT_EQ(coreGlobal.Save->fileName(), "save.ssave");
  EXPECT_FALSE(saveFileExists());
  makeSaveFile();
  EXPECT_TRUE(saveFileExists());
}

}  // namespace
}  // namespace compliance_test
