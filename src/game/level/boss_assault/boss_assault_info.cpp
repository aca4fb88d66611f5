/*
 * Looks up a boss's hit points by going down the wave's template: first child, its turn, the
 * turn's first group, that group's enemy template.
 */
#include "game/level/boss_assault/boss_assault_info.h"

#include "engine/content/schema.h"
#include "game/level/turns/squad.h"

namespace korvane {

void BossAssaultInfo::Describe(Schema<BossAssaultInfo>& s) {
  s.Base<Component>().Fields(FIELD(maxHP));
}
REGISTER_COMPONENT(BossAssaultInfo);

Ref<BossAssaultInfo> BossAssaultInfo::OfWave(const Template& wave) {
  if (wave.Root()->ChildCount() == 0) return {};
  const Ref<TurnDesignOrlenda1> turn = wave.Root()->ChildList().front()->GetComponent<TurnDesignOrlenda1>();
  if (!turn) return {};
  const Ref<Squad> squad = turn.As<Squad>();
  // A turn that is also a Squad supplies its groups itself; otherwise the listed ones count.
  const std::vector<MiniTurnLevelInGame> groups = squad ? squad->Groups() : turn->listMiniTurn;
  if (groups.empty()) return {};
  return groups.front().enemyPrefab.GetComponent<BossAssaultInfo>();
}

}  // namespace korvane
