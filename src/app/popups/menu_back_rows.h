// The stretches of the back key's chain that the home screen and the map have in common. Each is one row of
// the scene's own chain.
#pragma once

#include "core/back_key.h"

namespace korvane::MenuBackRows {

// The shop with what it opens, and the video gifts.
BackKey::Row Shop();
// What the server pushes, and then the settings, the quests and the packs.
BackKey::Row OffersAndServices();
BackKey::Row Hangar();

// For a popup that the world chat's button has made way for. The chat comes back only on the home screen.
BackKey::Row WithChat(BackKey::Row row);

}  // namespace korvane::MenuBackRows
