// Real-name verification in its window: the band stored in the account (and nothing of the
// name or number), the refusal and the way back, and the pause protocol of the windows over
// a running game.
#include <filesystem>

#include "compliance_fixture.hpp"
#include "game/accounts/account_table.hpp"

namespace compliance_test {
namespace {

using Verify = obj_popupNotification_verification;

// Each test starts at the title with one account logged in and its band at -1, so a change of age
// comes from the window under test.
class VerificationTest : public ComplianceWorld {
 protected:
  void SetUp() override {
    ComplianceWorld::SetUp();
    startTitle();
    fw::Value table = fw::Value::record();
    fw::game::AccountRecord a;
    a.salt = std::string(32, '0');
    a.password = std::string(64, '1');
    a.save = "save_account_Mei01";
    // The key has to equal currentAccount below, since the first test reads the band back from
    // this same entry in the saved file.
    table.rec().set("account_Mei01", fw::game::accounts::account_value(a));
    coreGlobal.Config->set("Account", table);
    accountsGlobal.currentAccount = "account_Mei01";
    accountsGlobal.age = -1;
  }
  Verify* open() {
    auto* w = rt.create<Verify>(0, 0, "Instances");
    // The date is pinned so that the age does not depend on the machine's clock: someone born on 1
    // January 1990 is 36 on 15 June 2026.
    w->fixedToday = true;
    w->today = {2026, 6, 15};
    EXPECT_GE(untilActive(w), 0);
    return w;
  }
  void submit(Verify* w, const std::string& name, const std::string& number) {
    type(w->textbox_1, name);
    type(w->textbox_2, number);
    clickOn(w->Button_2);
  }
};

TEST_F(VerificationTest, AnAdultNumberStoresBandThreeAndNothingOfTheNumber) {
  Verify* w = open();
  submit(w, "王小明", "11010519900101123x");
  ASSERT_EQ(w->stateName(), "correct");
  EXPECT_EQ(accountsGlobal.age, 3);
  EXPECT_EQ(configFile().get("Account").get("account_Mei01").get("age").real(), 3);
  // The raw text is searched rather than the account's entry, so a birth date or name saved
  // anywhere in the file fails the test.
  const std::string file = configText();
  EXPECT_EQ(file.find("19900101"), std::string::npos);
  EXPECT_EQ(file.find("王小明"), std::string::npos);
  clickOn(w->Button_2);
  // The buttons go dead at the click, while the window still exists; the controller is checked
  // only once the window is gone.
  EXPECT_FALSE(w->Button_3.activation);
  untilGone<Verify>(w->id());
  EXPECT_TRUE(controller->activation);
}

TEST_F(VerificationTest, ARefusalKeepsTheAccountUnverifiedAndComesBackEmpty) {
  Verify* w = open();
  // The digits are those of the accepted number; only the capital X at the end differs.
  submit(w, "王小明", "11010519900101123X");
  ASSERT_EQ(w->stateName(), "mistake");
  EXPECT_EQ(accountsGlobal.age, -1);
  EXPECT_FALSE(rt.exists<obj_input_textbox>());
  clickOn(w->Button_2);
  EXPECT_EQ(w->stateName(), "activation");
  // The boxes are read through the window again, because those from before the refusal no longer
  // exist.
  EXPECT_EQ(typed(w->textbox_1), "");
  EXPECT_EQ(typed(w->textbox_2), "");
  EXPECT_FALSE(std::filesystem::exists(storage / "config.ssave")) << "nothing written";
}

TEST_F(VerificationTest, TheNumberFieldTakesEighteenCharacters) {
  Verify* w = open();
  // 22 characters are typed and the last four, 5678, are dropped.
  type(w->textbox_2, "1101051990010112345678");
  EXPECT_EQ(typed(w->textbox_2), "110105199001011234");
}

TEST_F(VerificationTest, InteractNeverPressesAndEndGameEndsAtOnce) {
  Verify* w = open();
  pointAt(w->Button_3);
  interact();
  EXPECT_FALSE(rt.ended());
  clickOn(w->Button_3);
  EXPECT_TRUE(rt.ended());
}

}  // namespace
}  // namespace compliance_test
