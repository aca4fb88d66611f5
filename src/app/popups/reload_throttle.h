// Remembers when a leaderboard was last asked of the server, so that its loader can show the list that it
// has instead of asking again.
#pragma once

#include "engine/base/enum_names.h"
#include "engine/time/calendar.h"

namespace korvane {

NAMED_ENUM(Leaderboard, World, Local, Facebook, WorldPVP, LocalPVP, FacebookPVP, World2v2, Local2v2,
           Facebook2v2, WorldClanWar, LocalClanWar);
inline constexpr int kLeaderboardCount = engine::ToInt(Leaderboard::LocalClanWar) + 1;

struct ReloadThrottle {
  void Stamp() { *this = {false, engine::Calendar::Now()}; }
  // Whether the board is asked again, once more than `seconds` have passed since the stamp. A clock set back
  // since then tells nothing of how long ago that was, and would keep the old board until it caught up.
  bool IsDue(double seconds) const {
    const double passed = (engine::Calendar::Now() - dateTimeClick).TotalSeconds();
    return canLoad || passed < 0 || passed > seconds;
  }

  // The board must be fetched however recent its stamp.
  bool canLoad = true;
  engine::DateTime dateTimeClick;
};

}  // namespace korvane
