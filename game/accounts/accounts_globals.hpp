#pragma once
// The accounts' run state: who is logged in. Reset at every start and restart (a restart
// logs out: the save name goes back to "save" with the start-up controller).
//
//   account         the account table: the settings document's "Account" record itself
//                   (account_table.hpp), bound by name, not a copy
//   currentAccount  the logged-in account's key ("account_" + name), "" for none
//   age             its age band, -1 not verified (the bands in account_table.hpp)
#include <string>

#include "engine/vars/registry.hpp"

namespace fw::game {

struct AccountsGlobals {
  std::string currentAccount;
  int age = -1;

  void bind(VarRegistry& r);
};

extern AccountsGlobals accountsGlobal;

}  // namespace fw::game
