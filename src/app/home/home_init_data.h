// This lives in core now, below the battle. It stays for code written before the move: include the new path.
#pragma once

#include "core/home_init_data.h"
