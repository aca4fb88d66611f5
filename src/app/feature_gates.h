// What stands between a menu's button and its feature. Each gate returns whether it is open, and tells the
// player why if it is not.
#pragma once

#include <string>

#include "online/protocol/config_messages.h"

namespace korvane::Gate {

bool IsOnline();
bool HasWonNormalLevel(int level);
// The server may close a feature to this version of the game, or for maintenance.
bool IsSwitchedOn(bool SCVersionConfig::* can, bool SCVersionConfig::* isMaintained);
// Without one, the registration opens and leads on to the target.
bool HasName(const std::string& target);

}  // namespace korvane::Gate
