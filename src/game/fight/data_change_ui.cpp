/*
 * Resets the count of dropped power-ups and loads the special-shot settings on start, then answers
 * from the saved losses how many power-ups the current level allows.
 */
#include "game/fight/data_change_ui.h"

#include <algorithm>

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "game/fight/items/damage_bullet_item_config.h"
#include "game/fight/items/enemy_drop_item_bonus.h"
#include "kit/delay.h"

namespace korvane {

void DataChangeUI::Describe(Schema<DataChangeUI>& s) {
  s.Base<Component>().Fields(FIELD(numGemRevival), FIELD(numLoseActiveBonusLife),
                             FIELD(numLoseLevelList).Required(), FIELD(numItemPowerMaxList).Required());
}
REGISTER_COMPONENT(DataChangeUI);

void DataChangeUI::OnStarted() {
  GameContext::numItemPowerDrop = 0;
  DamageBulletItemConfig::LoadData();
}

int DataChangeUI::GetNumItemPowerMax() const {
  const int losses =
      CacheGame::GetNumLoseInOneLevel(CacheGame::GetCurrentLevel(), CacheGame::GetDifficultCampaign());
  // Finds the first step that is not below the losses. With steps {2, 5} and limits {4, 6, 8}, 2
  // losses give 4, 3 give 6, and 9 run past the steps to the last limit, 8. The bonus is added on
  // top.
  const auto step = std::ranges::lower_bound(numLoseLevelList, losses);
  const size_t index =
      step == numLoseLevelList.end() ? numItemPowerMaxList.size() - 1 : step - numLoseLevelList.begin();
  return numItemPowerMaxList.at(index) + EnemyDropItemBonus::valueDropItemPower;
}

void DataChangeUI::ResetTimeDropitembullet() {
  isDropItemBullet = true;
  // Counted in real time, so a stopped or slowed game clock does not stretch the gap.
  Delay(this, DamageBulletItemConfig::timeCoolDown, [this] { isDropItemBullet = false; }, TimeKind::Real);
}

}  // namespace korvane
