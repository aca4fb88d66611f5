/*
 * Looks up the damage row of the world that the current level belongs to and copies it into static
 * fields. LoadData has to run again when the level changes, because nothing here notices the
 * change.
 */
#include "game/fight/items/damage_bullet_item_config.h"

#include <fmt/core.h>

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/content/assets.h"

namespace korvane {
namespace {

constexpr int kLevelsPerWorld = 7;
constexpr int kLastWorld = 18;
constexpr int kTutorialWorld = 0;

std::string KeyOf(int world) {
  return fmt::format("DamageItemWorld{}", world);
}

}  // namespace

// A world without a row would silently keep the damage of the one played before.
CONTENT_CHECK {
  for (int world = kTutorialWorld; world <= kLastWorld; ++world) {
    if (!DamageBulletItemSheet::GetDictionary().Find(KeyOf(world)))
      engine::Log::Fault("DamageBulletItemSheet lacks the row {}", KeyOf(world));
  }
}

RUN_WIDE(DamageBulletItemConfig::timeCoolDown, DamageBulletItemConfig::damageHommingMissile,
         DamageBulletItemConfig::damageLazerBeam, DamageBulletItemConfig::damageWaveCutter,
         DamageBulletItemConfig::damageSuperBomb);

std::string DamageBulletItemConfig::GetCurrentWorld() {
  // Levels count from 1, so levels 1 to 7 give world 1 and level 8 gives world 2. Level 127 would
  // give world 19, so the cap lets the last world's row serve the levels past 126 too.
  const int world = std::min((CacheGame::GetCurrentLevel() - 1) / kLevelsPerWorld + 1, kLastWorld);
  return KeyOf(GameContext::inSceneTutorial() ? kTutorialWorld : world);
}

void DamageBulletItemConfig::LoadData() {
  const DamageBulletItemRow* row = DamageBulletItemSheet::GetDictionary().Find(GetCurrentWorld());
  if (!row) return;
  timeCoolDown = row->TimeCoolDown;
  damageHommingMissile = row->HomingMissle;
  damageLazerBeam = row->LazerBeam;
  damageWaveCutter = row->WaveCutter;
  damageSuperBomb = row->SuperBomb;
}

}  // namespace korvane
