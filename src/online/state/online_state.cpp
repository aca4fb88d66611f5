/*
 * Holds the run's two state objects, each built when its accessor is first called and destroyed at
 * run end, so the next run begins from defaults.
 */
#include "online/state/online_state.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/base/run_wide.h"

namespace korvane {
namespace {

// Made on first use and dropped when the run ends, with every listener that it held.
std::unique_ptr<OnlineState> state;
std::unique_ptr<OnlinePicks> picks;

ON_RUN_END {
  state.reset();
  picks.reset();
}

}  // namespace

void ServerConfig::TellSeasonEnd(std::int64_t seconds) {
  seasonEnd = seconds;
  sinceSeasonEndCame.Start(0);
}

std::int64_t ServerConfig::SecondsToSeasonEnd() const {
  // The countdown, started at 0, runs below it: told 100, the sum 30 seconds later is 100 - 30 =
  // 70.
  return std::max<std::int64_t>(engine::SaturatingSum(seasonEnd, sinceSeasonEndCame.SecondsLeft()), 0);
}

// Edit() makes the state if there is none, so the references bind to a live object; they dangle
// once the run ends.
Online::Online() : Online(Edit()) {}

Online::Online(const OnlineState& state)
    : account(state.account),
      config(state.config),
      clan(state.clan),
      clanWar(state.clanWar),
      match(state.match),
      coop(state.coop),
      tournament(state.tournament),
      friends(state.friends),
      mail(state.mail),
      offers(state.offers),
      chat(state.chat) {}

OnlineState& Online::Edit() {
  if (!state) state = std::make_unique<OnlineState>();
  return *state;
}

OnlinePicks& Online::Picks() {
  if (!picks) picks = std::make_unique<OnlinePicks>();
  return *picks;
}

}  // namespace korvane
