/*
 * Picks the hit point multiplier for the current mode and sends an enemy from its first path on to
 * a second one.
 */
#include "game/fight/enemy/enemy_data.h"

#include "core/remote/data_remote.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/fight/battle.h"

namespace korvane {

std::optional<float> EnemyData::DifficultyMultiplier() {
  const Ref<DataRemoteEnemy> multipliers = DataRemoteEnemy::Instance();
  if (!multipliers) return std::nullopt;
  if (IsMode(Mode::EndLess)) return multipliers->HP_Noel;
  // A difficulty without a figure of its own gives 1, so the campaign still gets a multiplier once
  // the table is loaded.
  if (IsMode(Mode::Campaign))
    return multipliers->ForDifficulty(CacheGame::GetDifficultCampaign()).value_or(1);
  return std::nullopt;
}

void EnemyData::FollowSecondPath() {
  // Without a template there is no path to spawn, so the enemy keeps the one it has.
  if (!newPath_Loop) return Log::Error("{} has no second path. Was it filled into the turn?", object->name);
  const Ref<PathMover> mover = M_SplineMove();
  mover->moveToPath = true;
  mover->SetPath(SpawnPath(newPath_Loop, posStartPathLoop));
}

void EnemyData::Describe(Schema<EnemyData>& s) {
  s.Base<BaseEnemy>().Fields(FIELD(enemyType), FIELD(newSpeed), FIELD(timeActionPause), FIELD(newPath_Loop),
                             FIELD(posStartPathLoop), FIELD(syncAnimation));
}

}  // namespace korvane
