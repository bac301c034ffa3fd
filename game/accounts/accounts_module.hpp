#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// Accounts and compliance: the title's windows (the privacy agreement, log-in and
// registration, the minors' summary, real-name verification, the anti-addiction and
// age-rating notices), the account table and the log-in globals.
GameModule accountsModule();

}  // namespace fw::game
