/*
 * Assembles the accounts module as a set of callbacks: object types, bound globals, their reset
 * and one dialogue function. Building the module only stores them; their work happens when the
 * module's user calls them.
 */
#include "game/accounts/accounts_module.hpp"

#include "engine/dialogue/runner.hpp"
#include "engine/runtime/object.hpp"
#include "game/accounts/accounts_globals.hpp"
#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"
#include "game/accounts/obj_popupNotification_ageClassification.hpp"
#include "game/accounts/obj_popupNotification_anti_addiction.hpp"
#include "game/accounts/obj_popupNotification_logIn.hpp"
#include "game/accounts/obj_popupNotification_verification.hpp"
#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"

namespace fw::game {

GameModule accountsModule() {
  GameModule m;
  m.name = "accounts";
  m.registerObjects = [] {
    objects().add<obj_popupNotification_PrivacyAgreement>();
    objects().add<obj_popupNotification_logIn>();
    objects().add<obj_popupNotification_verificationSmmary>();
    objects().add<obj_popupNotification_verification>();
    objects().add<obj_popupNotification_anti_addiction>();
    objects().add<obj_popupNotification_ageClassification>();
    objects().add<obj_button_ageClassification>();
  };
  // The registry keeps the addresses of accountsGlobal's fields. The reset below therefore assigns
  // over the same object, which leaves those bindings valid while clearing the account key and
  // setting the age back to -1.
  m.bindGlobals = [](VarRegistry& r) { accountsGlobal.bind(r); };
  m.resetGlobals = [] { accountsGlobal = AccountsGlobals{}; };
  // Scripts may open the anti-addiction notice; no dialogue of the game does.
  m.registerDialogueFunctions = [](dialogue::Runner& runner) {
    // Arguments from the script are ignored, and the default Value is returned as there is no
    // result to report.
    runner.registerFunction("popup_anti_addiction", [](std::span<const Value>) {
      popup_anti_addiction();
      return Value();
    });
  };
  return m;
}

}  // namespace fw::game
