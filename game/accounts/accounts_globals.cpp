/*
 * Binds the log-in state by name: "account" reads and writes the settings document through
 * lambdas, the other two are fields of this struct.
 */
#include "game/accounts/accounts_globals.hpp"

#include "game/accounts/account_table.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game {

AccountsGlobals accountsGlobal;

void AccountsGlobals::bind(VarRegistry& r) {
  r.bindCustom(
      "account", [] { return accounts::table(); },
      [](const Value& v) {
        // Unlike accounts::store, this setter does not call save().
        if (!coreGlobal.Config || !v.isRecord()) return false;
        coreGlobal.Config->set("Account", v);
        return true;
      });
  r.bind("currentAccount", &currentAccount);
  r.bind("age", &age);
}

}  // namespace fw::game
