#include "game/accounts/accounts_module.hpp"

#include "engine/runtime/object.hpp"
#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"

namespace fw::game {

GameModule accountsModule() {
  GameModule m;
  m.name = "accounts";
  m.registerObjects = [] { objects().add<obj_popupNotification_PrivacyAgreement>(); };
  return m;
}

}  // namespace fw::game
