// What hurts a ship, or breaks its ultimate shield.
#pragma once

#include "core/prelude.h"

namespace korvane {

bool HurtsOnEntering(const Collider& other);
// Bodies and lasting shots also hurt a ship whose protection ends while it is inside them.
bool HurtsWhileTouching(const Collider& other);
// Gives back an enemy bullet that shields and some skills wipe out; anything else is left alone.
void EraseIfBullet(const Collider& other);
// The debug log names what cost the player a life or his shield by its tag.
void TellHostileContact(const Collider& other);

}  // namespace korvane
