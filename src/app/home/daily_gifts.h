// What a new day brings to an owner of the infinity pack and to a VIP.
#pragma once

#include <string>

#include "core/save/wallet.h"

namespace korvane {

// Returns the notice of what was granted, a line for each gift. The gold goes through `pay`.
std::string GrantDailyGifts(decltype(Wallet::Add)& pay);

}  // namespace korvane
