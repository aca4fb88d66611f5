// The reward record lives in core now, below the session and the save. This stays for code written before the
// move: include the new path.
#pragma once

#include "core/rewards/reward_item.h"
