// The VIP values live in online now, below the battle that reads them. This stays for code written before the
// move: include the new path.
#pragma once

#include "online/vip_bonus_value.h"
