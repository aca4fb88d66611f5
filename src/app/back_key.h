// The back key lives in core now, below the battle. This stays for code written before the move: include the
// new path.
#pragma once

#include "core/back_key.h"
