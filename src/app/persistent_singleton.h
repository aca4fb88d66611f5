// This lives in core now, below the battle. It stays for code written before the move: include the new path.
#pragma once

#include "core/persistent_singleton.h"
