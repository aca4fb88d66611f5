// The main store of the saved game: currencies, daily limits, the campaign, the hangar, quests and purchases.
// Its sisters are SornCacheGame, VellCacheGame and HaskCacheGame. A setter whose name ends in VellQO stores
// without telling the server, for values that come from there.
#pragma once

#include "core/save/cache_game/campaign.h"
#include "core/save/cache_game/currencies.h"
#include "core/save/cache_game/daily_limits.h"
#include "core/save/cache_game/hangar.h"
#include "core/save/cache_game/purchases.h"
#include "core/save/cache_game/quests.h"
#include "core/save/cache_game/settings.h"

namespace korvane {

struct CacheGame : save::Currencies,
                   save::DailyLimits,
                   save::Campaign,
                   save::Hangar,
                   save::Quests,
                   save::Purchases,
                   save::Settings {};

}  // namespace korvane
