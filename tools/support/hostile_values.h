// What a server that cannot be trusted puts where the game expects a value: the hostile monkey's spoils and
// the unit test of every record draw from these.
#pragma once

#include <vector>

#include "engine/base/value.h"

namespace support {

// At and past the bounds of 32 and 64 bits, below nothing, a fraction, and a number spelt as a text.
const std::vector<engine::Value>& HostileNumbers();
// A value of another kind than any field expects.
const std::vector<engine::Value>& WrongKinds();

}  // namespace support
