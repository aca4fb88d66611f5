// The wallet lives in core now, below the battle that pays through it. This stays for code written before the
// move: include the new path.
#pragma once

#include "core/wallet.h"
