// The server's copy of the saved game, as after a login by token, another device's upload or a charge.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/value.h"
#include "online/state/player.h"

namespace drive {

// The copy of the saved game as it stands with these saves over it, one after the other; `meanwhile` is
// called while they lie over it. The saved game stays as it stood.
korvane::Pvp::Player CopyWith(const std::vector<engine::Value>& saves,
                              const std::function<void()>& meanwhile = {});
// Throws Failure where the game refuses it.
void Take(const korvane::Pvp::Player& copy);

}  // namespace drive
