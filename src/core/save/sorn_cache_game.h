// The store of the saved game that holds cards, engines, events, offers and timers. A setter whose name ends
// in VellQO stores without telling the server.
#pragma once

#include "core/save/sorn/cards.h"
#include "core/save/sorn/engine_inventory.h"
#include "core/save/sorn/event_progress.h"
#include "core/save/sorn/offers.h"
#include "core/save/sorn/player_flags.h"
#include "core/save/sorn/reward_timers.h"

namespace korvane {

struct SornCacheGame : save::Cards,
                       save::EngineInventory,
                       save::EventProgress,
                       save::Offers,
                       save::RewardTimers,
                       save::PlayerFlags {
  static constexpr std::string_view TimeFormat = engine::DateTime::kDefaultPattern;
};

}  // namespace korvane
