/*
 * Looks up how many power items a level may drop by how often the player has lost it, and keeps a
 * timed flag for bullet items.
 */
#include "game/scene/data_change_ui.h"

#include <algorithm>

#include "core/not_built.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "kit/delay.h"

namespace korvane {

void DataChangeUI::Describe(Schema<DataChangeUI>& s) {
  s.Base<Component>().Fields(FIELD(numGemRevival), FIELD(numLoseActiveBonusLife),
                             FIELD(numLoseLevelList).Required(), FIELD(numItemPowerMaxList).Required());
}
REGISTER_COMPONENT(DataChangeUI);

void DataChangeUI::OnStarted() {
  GameContext::numItemPowerDrop = 0;
  NotBuilt("special-shot values and the engines' drop bonus");
}

int DataChangeUI::GetNumItemPowerMax() const {
  const int losses =
      CacheGame::GetNumLoseInOneLevel(CacheGame::GetCurrentLevel(), CacheGame::GetDifficultCampaign());
  // Finds the first step not below the losses, so the list must ascend. With steps 2, 5, 8, three
  // losses choose the second entry, and nine go past the end and take the last maximum.
  const auto step = std::ranges::lower_bound(numLoseLevelList, losses);
  if (step == numLoseLevelList.end()) return numItemPowerMaxList.at(numItemPowerMaxList.size() - 1);
  return numItemPowerMaxList.at(step - numLoseLevelList.begin());
}

void DataChangeUI::ResetTimeDropitembullet() {
  isDropItemBullet = true;
  // Real time, so a slowed game does not lengthen the wait.
  Delay(this, timeDropItemBullet, [this] { isDropItemBullet = false; }, TimeKind::Real);
}

}  // namespace korvane
