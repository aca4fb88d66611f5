// Both sides of a match fly the same waves. This holds the wave sets that a player proposes from, one for
// each league, and what the server chose for the coming match.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "online/wave_set.h"

namespace korvane {

class PvPDataHelper {
 public:
  // As the matchmaking records number them.
  enum MatchType { kOneVsOne, kTournament, kTwoVsTwo };

  static PvPDataHelper& Instance();

  static int GetMyWaveCacheIndex(int type);
  // The set that a proposal is drawn from; empty if the family has none.
  Ref<WaveSet> GetMyWaveCache(int type) const;
  // A new random sequence of waves.
  std::string GetMyDataString(int type) const;

  int GetWaveCacheIndexForPvP() const { return waveCacheIndexForPvP; }
  void SetWaveCacheIndexForPvP(int index) { waveCacheIndexForPvP = index; }
  const std::string& GetDataForPvP() const { return dataForPvP; }
  void SetDataForPvP(std::string data);

  std::vector<Ref<WaveSet>> waveCaches;
  std::vector<Ref<WaveSet>> waveCachesTournament;
  std::vector<Ref<WaveSet>> waveCaches2vs2;

 private:
  int waveCacheIndexForPvP = 0;
  std::string dataForPvP;
};

}  // namespace korvane
