// The values that soften a level for a player who keeps losing it: how many power-ups may drop, and what a
// revival costs and gives. It also spaces out the drops of special shots.
#pragma once

#include <vector>

#include "core/singleton.h"

namespace korvane {

class DataChangeUI : public Singleton<DataChangeUI> {
 public:
  static void Describe(Schema<DataChangeUI>& s);
  void OnStarted() override;

  // For the current level, by how often it has been lost.
  int GetNumItemPowerMax() const;
  void ResetTimeDropitembullet();

  int numGemRevival = 500;
  // From this many losses on the highest level, the revival video gives two lives.
  int numLoseActiveBonusLife = 3;
  // Set while special shots may not drop.
  bool isDropItemBullet = false;

 private:
  // Ascending. The limits have an entry for each of these, and one for more losses than the last.
  std::vector<int> numLoseLevelList;
  std::vector<int> numItemPowerMaxList;
};

}  // namespace korvane
