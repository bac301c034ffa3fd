/*
 * Adds the privacy agreement to the object registry.
 */
#include "game/accounts/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"

namespace fw::game {

void registerAccountObjects() { objects().add<obj_popupNotification_PrivacyAgreement>(); }

}  // namespace fw::game
