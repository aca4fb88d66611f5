/*
 * Walks a wave's tree and adds up the start offsets of the groups listed in its turns, by enemy
 * template. CountBelow handles an object's own turns and then its active children, all adding to
 * one map, so an enemy used by several turns has a single total.
 */
#include "game/level/turns/random_pool_utils.h"

#include "engine/base/log.h"
#include "game/fight/wave_manager.h"
#include "game/level/turns/turn_design_orlenda1.h"

namespace korvane {
namespace {

// Only reports; the group is counted all the same, by whatever StartOffsets gives.
void ReportUnclearStart(const std::string& turn, const MiniTurnLevelInGame& group) {
  if (group.enemyStartByNumber && group.enemyStartByPosition) {
    Log::Error("Turn: {} có cả 2 loại Start By Number và Position, tự động tính theo Number", turn);
  } else if (!group.enemyStartByNumber && !group.enemyStartByPosition) {
    Log::Error("Turn: {} không có Start By Number hay Position", turn);
  }
}

// By each object's own flag, since a wave is counted while it is still a template.
void CountBelow(const Object& object, OrderedMap<Template, int>& counts) {
  for (const Ref<TurnDesignOrlenda1>& turn : object.GetComponents<TurnDesignOrlenda1>()) {
    for (const MiniTurnLevelInGame& group : turn->listMiniTurn) {
      if (!group.enemyPrefab) continue;
      ReportUnclearStart(object.name, group);
      // A linear search that appends at the end keeps the order of first appearance. Two groups of
      // one enemy with 3 and 4 offsets end as one entry of 7.
      auto entry = std::ranges::find(counts, group.enemyPrefab, &std::pair<Template, int>::first);
      if (entry == counts.end()) entry = counts.insert(entry, {group.enemyPrefab, 0});
      entry->second += static_cast<int>(group.StartOffsets().size());
    }
  }
  for (const Object* child : object.ChildList()) {
    if (child->IsActiveSelf()) CountBelow(*child, counts);
  }
}

}  // namespace

OrderedMap<Template, int> RandomPoolUtils::CountEnemy(Ref<WaveManager> wave) {
  OrderedMap<Template, int> counts;
  if (wave) CountBelow(*wave->object, counts);
  return counts;
}

}  // namespace korvane
