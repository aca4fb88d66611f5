/*
 * Matches a binding's trigger text with its enum value, and sets up the schema checks that reject
 * an unknown trigger text, a template without a BaseEnemy and an action name which that enemy
 * lacks.
 */
#include "game/fight/mini_turn.h"

#include "engine/content/schema.h"
#include "game/fight/base_enemy.h"

namespace korvane {

PointAndAction::Trigger PointAndAction::TriggerOf(std::string_view type) {
  const auto found = std::ranges::find(listType, type);
  // The position found becomes the enum value, so listType and Trigger must keep the same order:
  // "Started" stands at index 1 and gives Trigger::Started.
  return found == listType.end() ? Trigger::AfterMilliseconds
                                 : static_cast<Trigger>(found - listType.begin());
}

void PointAndAction::Describe(Schema<PointAndAction>& s) {
  s.Fields(FIELD(type), FIELD(x), FIELD(actionName).Required());
  s.Check([](PointAndAction& binding) {
    if (std::ranges::find(listType, binding.type) == listType.end())
      throw ContentError("unknown trigger " + binding.type);
  });
}

void MiniTurn::Check() const {
  if (!enemyPrefab) return;
  const Ref<BaseEnemy> enemy = enemyPrefab.GetComponent<BaseEnemy>();
  if (!enemy) throw ContentError(enemyPrefab.Name() + " is no enemy");
  for (const PointAndAction& binding : pointAndAction) {
    if (!enemy->GetActionByName(binding.actionName))
      throw ContentError(enemyPrefab.Name() + " has no action " + binding.actionName);
  }
}

void MiniTurn::Describe(Schema<MiniTurn>& s) {
  s.Fields(FIELD(enemyPrefab).Required(), FIELD(properties), FIELD(pointAndAction));
  s.Check([](MiniTurn& group) { group.Check(); });
}

}  // namespace korvane
