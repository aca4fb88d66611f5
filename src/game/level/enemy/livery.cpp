/*
 * Dresses an enemy anew at each restart from the entry for the level's world, or for world 1
 * without a level. The sprite is named afresh, while shot speeds are rescaled from the factor they
 * already carry.
 */
#include "game/level/enemy/livery.h"

#include "engine/content/content_file.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/shot_pattern.h"
#include "game/fight/base_enemy.h"
#include "game/fight/level_manager.h"

namespace korvane {
namespace {

struct WorldLivery {
  static void Describe(Schema<WorldLivery>& s) { s.Fields(FIELD(rank), FIELD(shotSpeed), FIELD(shells)); }

  int rank = 1;
  float shotSpeed = 1;
  std::vector<std::string> shells;
};

ContentFile<std::vector<WorldLivery>> liveries("settings/liveries.yaml");

const WorldLivery& LiveryOf(int world) {
  const std::vector<WorldLivery>& worlds = liveries.Get();
  // Worlds count from 1; one beyond the list takes the last entry.
  return worlds.at(std::clamp<int>(world, 1, worlds.size()) - 1);
}

}  // namespace

void Livery::OnEnemyRestarted() {
  const Ref<LevelManager> level = LevelManager::Current();
  const WorldLivery& livery = LiveryOf(level ? level->world : 1);
  // Shades wrap around: with 3 shells, shade 4 takes shells[1]. An entry needs at least one shell.
  const std::string& shell = livery.shells.at(shade % livery.shells.size());
  GetComponent<SpriteRenderer>()->SetSprite(fmt::format("{}_{}_{}", art, shell, livery.rank));
  SetShotSpeed(livery.shotSpeed);
}

void Livery::SetShotSpeed(float factor) {
  if (factor == shotSpeed) return;
  const Ref<Object> enemy = object->GetComponentInParent<BaseEnemy>()->object;
  // Going from 1.5 to 3 multiplies by 2, so factors do not pile up over lives. A factor must not
  // be 0, as the next change divides by it.
  for (const Ref<ShotPattern>& pattern : enemy->GetComponentsInChildren<ShotPattern>(Inactive::Include))
    pattern->m_bulletSpeed *= factor / shotSpeed;
  shotSpeed = factor;
}

void Livery::Describe(Schema<Livery>& s) {
  s.Base<Component>().Fields(FIELD(art), FIELD(shade));
}
REGISTER_COMPONENT(Livery);

}  // namespace korvane
