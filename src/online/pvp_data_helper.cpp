/*
 * Picks the wave set that matches the player's league and draws a random sequence from it. The
 * league code becomes a rank, the rank an index into the family of the match type, and the
 * tournament uses its first set whatever the league.
 */
#include "online/pvp_data_helper.h"

#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "online/cache_pvp.h"
#include "online/state/player.h"

namespace korvane {
namespace {

constexpr int kLastWaveSet = 7;

PvPDataHelper instance;
RUN_WIDE(instance);

}  // namespace

PvPDataHelper& PvPDataHelper::Instance() {
  return instance;
}

int PvPDataHelper::GetMyWaveCacheIndex(int type) {
  if (type == kTournament) return 0;
  const Pvp::PlayerLevel& league = type == kTwoVsTwo ? CachePvp::PlayerLevel2vs2() : CachePvp::PlayerLevel();
  // Ranks count from 1 and sets from 0: rank 3 gives index 2, and ranks past 8 stay at 7.
  const auto rank = CachePvp::dictionaryRank.find(league.code);
  return rank == CachePvp::dictionaryRank.end() ? 0 : std::min(rank->second - 1, kLastWaveSet);
}

Ref<WaveSet> PvPDataHelper::GetMyWaveCache(int type) const {
  if (type == kTournament) return waveCachesTournament.empty() ? Ref<WaveSet>() : waveCachesTournament[0];
  const auto& family = type == kTwoVsTwo ? waveCaches2vs2 : waveCaches;
  const size_t index = GetMyWaveCacheIndex(type);
  if (index < family.size() && family[index]) return family[index];
  // A missing set gives way to the family's first one present.
  for (const Ref<WaveSet>& set : family) {
    if (set) return set;
  }
  return {};
}

std::string PvPDataHelper::GetMyDataString(int type) const {
  const Ref<WaveSet> set = GetMyWaveCache(type);
  return set ? set->GetRandomZigZag() : "";
}

void PvPDataHelper::SetDataForPvP(std::string data) {
  dataForPvP = std::move(data);
  Log::Debug("DATA {}", dataForPvP);
}

}  // namespace korvane
